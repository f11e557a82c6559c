// Stops game time while anything holds the pause: a popup that asks the player something,
// the pause popup, or the application going into the background. Balls, flippers, the
// serve's grace and every scaled wait stand still and go on from where they were; the
// interface keeps running on unscaled time. One per scene, the live instance of its engine.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace Game {

class GamePause : public platform::Component {
public:
    // The engine's live pause, or null.
    static GamePause* of(const platform::Engine& engine);

    // Each holder holds once; time runs again when the last one lets go.
    void Hold(const void* holder);
    void Release(const void* holder);
    bool paused() const { return !m_holders.empty(); }
    // Holds or lets go through the engine's live pause, if there is one.
    static void HoldWhile(platform::Engine& engine, const void* holder, bool hold);

    void onApplicationPause(bool paused) override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    void apply();
    std::vector<const void*> m_holders;
    float m_runningScale = 1; // the time scale to go back to
};

} // namespace Game
