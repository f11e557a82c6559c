// A whole game run in one test: a fresh headless engine with the game installed and
// every class-wide state of the previous run cleared.
#pragma once

#include "app/ApplicationManager.h"
#include "app/LoadingScreen.h"
#include "content/GameContent.h"
#include "data/GameDatas.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "shared/IntVariable.h"

#include <functional>
#include <memory>

namespace corvel::test {

struct GameRun {
    platform::LogCapture log;
    std::unique_ptr<platform::Engine> engine;
    std::shared_ptr<content::GameData> data;

    // `configure` may change the engine's options (a screen size) before the engine is made.
    explicit GameRun(bool start = true, std::filesystem::path dataDirectory = {},
                     const std::function<void(platform::EngineOptions&)>& configure = {}) {
        Game::ApplicationManager::resetClassState();
        platform::EngineOptions options;
        options.dataDirectory = std::move(dataDirectory);
        options.assetsDirectory = CORVEL_SOURCE_DIR "/assets";
        if (configure) configure(options);
        engine = std::make_unique<platform::Engine>(options);
        data = content::installGame(*engine);
        if (start) engine->loadScene(0);
    }
    ~GameRun() {
        engine.reset();
        Game::ApplicationManager::resetClassState();
    }

    // Runs frames until the condition holds; false when maxFrames ran out first.
    template <class F> bool runUntil(F condition, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            engine->runFrame();
        }
        return condition();
    }
    bool mainSceneReady() { return log.contains("MainSceneManager - scene ready"); }
    // Ready, and the loading overlay (with the splash), which takes every touch, has gone.
    bool mainSceneInteractive() {
        const platform::SceneObject* overlay = engine->find("LoadingScreen");
        return mainSceneReady() && !(overlay && overlay->activeInHierarchy());
    }
    double time() const { return engine->time().time; }
    bool winPopupShown() {
        const platform::SceneObject* popup = engine->find("WinPopup");
        return popup && popup->activeSelf();
    }
    // Scores the whole picture at once, then runs on until the win popup has opened (it waits
    // for the win's burst and zoom); false when it did not come.
    bool winLevel(int maxFrames = 180) {
        data->score->Set(data->levelPoints->runtimeValue);
        return runUntil([&] { return winPopupShown(); }, maxFrames);
    }
};

} // namespace corvel::test
