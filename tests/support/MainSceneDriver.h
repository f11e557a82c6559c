// A player's hands on a whole game run's main scene: frames, taps on a button where it
// shows, and the back key, all through the frame loop's input.
#pragma once

#include "tests/support/GameRun.h"

#include "platform/ui/RectTransform.h"
#include "ui/framework/PushButton.h"

namespace corvel::test {

struct MainSceneDriver {
    GameRun& run;

    // Until the main scene is ready and the loading overlay, which takes the touches, has gone.
    bool waitForPlay() {
        return run.runUntil(
            [&] {
                const platform::SceneObject* overlay = run.engine->find("LoadingScreen");
                return run.mainSceneReady() && !(overlay && overlay->activeInHierarchy());
            },
            900);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            run.engine->runFrame();
    }
    void tap(Game::UI::PushButton& button) {
        const platform::Vector2 at = platform::RectTransform::of(button.sceneObject()).screenRect().center();
        run.engine->queuePointer({0, platform::PointerPhase::Down, at});
        run.engine->runFrame();
        run.engine->queuePointer({0, platform::PointerPhase::Up, at});
        run.engine->runFrame();
    }
    void pressBack() {
        run.engine->queueKey({platform::KeyCode::Escape, true});
        run.engine->runFrame();
        run.engine->queueKey({platform::KeyCode::Escape, false});
        run.engine->runFrame();
    }
};

} // namespace corvel::test
