// The main scene's interface manager with stand-in panels and the leave popup, built the
// way authored scenes are, on a fresh headless engine.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"
#include "tests/support/EngineTestSupport.h"
#include "ui/framework/AConfirmPopup.h"
#include "ui/framework/PushButton.h"
#include "ui/mainscene/LeaveGamePopup.h"
#include "ui/mainscene/MainSceneUIManager.h"

#include <gtest/gtest.h>

namespace test {

// Before each test, builds one engine with a canvas root that carries the manager, and puts a bare
// panel and two popups under it, with buttons and lists wired by hand. Tests derive from the
// fixture, reach the objects through its pointers and send key events, which are queued first and
// then handled by running a frame.
class RootPanel : public Game::UI::AUIPanel {};
class AskPopup : public Game::UI::AConfirmPopup {};

class ScreensTest : public ::testing::Test {
protected:
    // Declared first because the two systems below are added to it while the members are
    // initialised, in declaration order.
    platform::Engine engine{quietEngine()};
    platform::TweenSystem& tweens = engine.addSystem<platform::TweenSystem>(engine);
    platform::UISystem& ui = engine.addSystem<platform::UISystem>(engine);
    // This and the pointers below own nothing; they are null until SetUp fills them from the
    // objects it creates.
    Game::Scene::MainScene::UI::MainSceneUIManager* manager = nullptr;
    RootPanel* panel = nullptr;
    Game::Scene::MainScene::UI::LeaveGamePopup* leave = nullptr;
    AskPopup* ask = nullptr;
    Game::UI::PushButton* accept = nullptr;
    Game::UI::PushButton* decline = nullptr;
    Game::UI::PushButton* close = nullptr;

    void SetUp() override {
        // Stays open until SetUp returns, so the button fields and the manager's lists are filled
        // while the scope is still alive.
        platform::Engine::BuildScope build(engine);
        platform::SceneObject& root = engine.createObject("Canvas");
        root.addComponent<platform::Canvas>();
        manager = &root.addComponent<Game::Scene::MainScene::UI::MainSceneUIManager>();
        panel = &root.createChild("Panel").addComponent<RootPanel>();
        leave = &root.createChild("Leave").addComponent<Game::Scene::MainScene::UI::LeaveGamePopup>();
        leave->m_acceptButton = &button(leave->sceneObject(), "Accept");
        leave->m_declineButton = &button(leave->sceneObject(), "Decline");
        ask = &root.createChild("Ask").addComponent<AskPopup>();
        ask->m_acceptButton = accept = &button(ask->sceneObject(), "Accept");
        ask->m_declineButton = decline = &button(ask->sceneObject(), "Decline");
        ask->m_closeButton = close = &button(ask->sceneObject(), "Close");
        manager->m_panels = {panel};
        manager->m_popups = {leave, ask};
    }

    static Game::UI::PushButton& button(platform::SceneObject& parent, const char* name) {
        return parent.createChild(name).addComponent<Game::UI::PushButton>();
    }
    // Runs one frame with the key down and one with it up, so Escape is not left held and the next
    // call counts as a new press.
    void pressBack() {
        engine.queueKey({platform::KeyCode::Escape, true});
        engine.runFrame();
        engine.queueKey({platform::KeyCode::Escape, false});
        engine.runFrame();
    }
    // Reads the object's own flag, so a hidden parent does not change the answer.
    static bool shown(const platform::Component& c) { return c.sceneObject().activeSelf(); }
};

} // namespace test

using test::ScreensTest;
