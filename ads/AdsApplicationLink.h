// What the game ad policy asks of the application object. The application object lives in
// a higher layer and implements this; the policy knows it only through this interface.
#pragma once

namespace Game {

class GameConfig;

class AdsApplicationLink {
public:
    // The master mute around an ad, and its restore from the player's sound preference.
    virtual void MuteSound() = 0;
    virtual void UnMuteSound() = 0;
    // The configuration whose ad settings the policy reads and writes.
    virtual GameConfig& config() = 0;

protected:
    ~AdsApplicationLink() = default;
};

} // namespace Game
