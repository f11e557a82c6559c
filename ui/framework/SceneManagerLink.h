// What an interface manager asks of its scene's manager. The scene managers live in a higher
// layer and implement it; the interface framework knows them only through this.
#pragma once

namespace Game::UI {

class SceneManagerLink {
public:
    // The player left the root panel: the scene decides what leaving means.
    virtual void OnQuit() = 0;

protected:
    ~SceneManagerLink() = default;
};

} // namespace Game::UI
