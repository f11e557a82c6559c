// A scene's interface built the way authored scenes are: a canvas carrying the manager,
// three panels, three popups and the processing popup under it, and a scene manager
// that records quits.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/support/UITestSupport.h"
#include "ui/framework/AClosablePopup.h"
#include "ui/framework/AUIManager.h"
#include "ui/framework/PushButton.h"
#include "ui/framework/SceneManagerLink.h"

#include <gtest/gtest.h>

namespace corvel::test {

// The manager looks panels and popups up by class, so each one in the scene needs its own type
// even when it adds nothing.
class PanelA : public Game::UI::AUIPanel {};
class PanelB : public Game::UI::AUIPanel {};
// The panel that can refuse to be left: clearing allowBack makes a back step stay on it.
class PanelC : public Game::UI::AUIPanel {
public:
    bool allowBack = true;
    bool OnBackAction() override { return allowBack; }
};
// Not added to the scene, so looking it up has to fail. The expected error texts contain its name.
class Unregistered : public Game::UI::AUIPanel {};
class PlainPopup : public Game::UI::AUIPopup {};
class ClosablePopup : public Game::UI::AClosablePopup {};
class OtherClosablePopup : public Game::UI::AClosablePopup {};

// The manager's error and log texts start with this class name, so the tests that compare them
// depend on it.
class TestUIManager : public Game::UI::AUIManager {};

// Takes the scene manager's place and only counts quit requests, so a test can go on after one.
class QuitRecorder : public platform::Component, public Game::UI::SceneManagerLink {
public:
    int quits = 0;
    void OnQuit() override { ++quits; }
};

// Builds the scene anew for each test. The engine has to be declared before the two systems,
// because members are initialised in declaration order and both are created from it. The pointers
// do not own anything; they refer to components on the engine's objects.
class UIFrameworkTest : public ::testing::Test {
protected:
    platform::Engine engine{quietEngine()};
    platform::TweenSystem& tweens = engine.addSystem<platform::TweenSystem>(engine);
    platform::UISystem& ui = engine.addSystem<platform::UISystem>(engine);
    TestUIManager* manager = nullptr;
    QuitRecorder* scene = nullptr;
    PanelA* a = nullptr;
    PanelB* b = nullptr;
    PanelC* c = nullptr;
    PlainPopup* plain = nullptr;
    ClosablePopup* closable = nullptr;
    OtherClosablePopup* other = nullptr;
    Game::UI::ProcessingPopup* processing = nullptr;
    Game::UI::PushButton* backButton = nullptr;
    Game::UI::PushButton* closeButton = nullptr;

    void SetUp() override {
        platform::Engine::BuildScope build(engine);
        platform::SceneObject& root = engine.createObject("Canvas");
        root.addComponent<platform::Canvas>();
        manager = &root.addComponent<TestUIManager>();
        a = &root.createChild("PanelA").addComponent<PanelA>();
        b = &root.createChild("PanelB").addComponent<PanelB>();
        c = &root.createChild("PanelC").addComponent<PanelC>();
        backButton = &b->sceneObject().createChild("Back").addComponent<Game::UI::PushButton>();
        b->m_backButton = backButton;
        plain = &root.createChild("Plain").addComponent<PlainPopup>();
        closable = &root.createChild("Closable").addComponent<ClosablePopup>();
        closeButton = &closable->sceneObject().createChild("Close").addComponent<Game::UI::PushButton>();
        closable->m_closeButton = closeButton;
        other = &root.createChild("Other").addComponent<OtherClosablePopup>();
        platform::SceneObject& wait = root.createChild("Processing");
        processing = &wait.addComponent<Game::UI::ProcessingPopup>();
        processing->m_message = &wait.createChild("Message").addComponent<platform::Text>();
        processing->m_processIndicator = &wait.createChild("Spinner");
        // The processing popup is not in m_popups, so hiding the registered popups does not cover
        // it and it is switched off by hand.
        wait.setActive(false);
        // The null entry is deliberate: it stands for an empty slot in an authored list, which
        // registration has to skip.
        manager->m_panels = {a, b, nullptr, c};
        manager->m_popups = {plain, closable, other};
        manager->m_processingPopup = processing;
        scene = &engine.createObject("SceneManager").addComponent<QuitRecorder>();
        manager->SetSceneManager(scene);
    }

    // Reads the object's own flag and ignores its parents, so a panel under an inactive canvas
    // would still count as shown.
    static bool shown(const platform::Component& c) { return c.sceneObject().activeSelf(); }
};

} // namespace corvel::test

using corvel::test::UIFrameworkTest;
