/*
 * Drives a UI manager's panel and popup navigation through its own calls, button clicks and the
 * back key, then checks which objects are active, what the history holds and when the scene
 * manager is asked to quit. Each test starts from the fixture's freshly built scene with nothing
 * open, so most of them open PanelA first, which makes it the root that back steps return to.
 * Opening and closing take effect within the call; frames are run only to deliver the back key and
 * to turn the processing spinner.
 */
#include "tests/ui/framework/UIFrameworkSupport.h"

#include "platform/core/Log.h"

#include <stdexcept>

using namespace corvel::test;
using Game::UI::AUIManager;

TEST_F(UIFrameworkTest, RegistersPanelsAndPopupsByClassAndHidesThem) {
    // The fixture lists four panel entries, one of them null, so a size of 3 shows that the null
    // was dropped and not kept as a gap.
    EXPECT_EQ(manager->panels().size(), 3u) << "empty entries are skipped";
    EXPECT_EQ(manager->popups().size(), 3u);
    for (platform::Component* part :
         std::initializer_list<platform::Component*>{a, b, c, plain, closable, other})
        EXPECT_FALSE(shown(*part)) << part->name();
    EXPECT_EQ(a->UIManager.get(), manager);
    EXPECT_EQ(closable->UIManager.get(), manager);
    EXPECT_EQ(manager->GetPanel<PanelB>(), b);
    EXPECT_EQ(manager->GetPopup<ClosablePopup>(), closable);
    EXPECT_NE(manager->canvas(), nullptr);
    EXPECT_EQ(manager->currentPanel(), nullptr);
}

TEST_F(UIFrameworkTest, UnregisteredClassesFailWithTheirNamesAndChangeNothing) {
    // An open panel gives the failing calls below some state to disturb; the checks at the end
    // show that PanelA is still current and visible.
    manager->OpenPanel<PanelA>();
    // Turns the outcome of a call into text that can be compared. A call that does not throw
    // yields "no error" and so fails the comparison, while an exception of another type escapes
    // and fails the test.
    auto message = [](auto&& action) {
        try {
            action();
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    const std::string panel = "TestUIManager - Do not have panel [Unregistered].";
    EXPECT_EQ(message([&] { manager->OpenPanel<Unregistered>(); }), panel);
    EXPECT_EQ(message([&] { manager->ClosePanel<Unregistered>(); }), panel);
    EXPECT_EQ(message([&] { manager->OpenPanelAllTime<Unregistered>(); }), panel);
    EXPECT_EQ(message([&] { manager->GetPanel<Unregistered>(); }), panel);
    const std::string popup = "TestUIManager - Do not have popup [Unregistered].";
    EXPECT_EQ(message([&] { manager->OpenPopup(typeid(Unregistered)); }), popup);
    EXPECT_EQ(message([&] { manager->ClosePopup(typeid(Unregistered)); }), popup);
    EXPECT_EQ(message([&] { manager->GetPopup<Unregistered>(); }), popup);
    EXPECT_EQ(manager->currentPanel(), a);
    EXPECT_TRUE(shown(*a));
}

TEST_F(UIFrameworkTest, BackReturnsThroughTheHistoryAndQuitsAtTheRoot) {
    manager->OpenPanel<PanelA>();
    EXPECT_EQ(manager->rootPanel(), a);
    // Opening B with the default arguments hides A and puts it in the history, which is why the
    // count becomes 1.
    manager->OpenPanel<PanelB>();
    EXPECT_FALSE(shown(*a));
    EXPECT_TRUE(shown(*b));
    EXPECT_EQ(manager->previousPanels().Count(), 1);

    pressBack(engine);
    EXPECT_FALSE(shown(*b));
    EXPECT_TRUE(shown(*a));
    EXPECT_EQ(manager->currentPanel(), a);
    EXPECT_EQ(manager->previousPanels().Count(), 0);
    EXPECT_EQ(scene->quits, 0);

    // With an empty history there is no panel to return to, so the manager passes the request on
    // and leaves A visible. The recorder only counts the request, so the engine keeps running.
    pressBack(engine);
    EXPECT_EQ(scene->quits, 1) << "leaving the root asks the scene manager to quit";
    EXPECT_TRUE(shown(*a));
}

TEST_F(UIFrameworkTest, OpeningModesDecideWhatStaysVisible) {
    manager->OpenPanel<PanelA>();
    manager->OpenPanel<PanelB>(true, true); // additive: A stays under B
    EXPECT_TRUE(shown(*a));
    EXPECT_TRUE(shown(*b));
    manager->Back();
    EXPECT_TRUE(shown(*a));
    EXPECT_FALSE(shown(*b));
    EXPECT_EQ(manager->currentPanel(), a);

    manager->OpenPanel<PanelC>(false); // no history: A stays, nothing to go back to
    EXPECT_TRUE(shown(*a));
    EXPECT_EQ(manager->currentPanel(), c);
    EXPECT_EQ(manager->previousPanels().Count(), 0);

    // PanelA has been the root until now. Moving the root to C works although C was opened without
    // history.
    manager->SetCurrentPanelAsRoot();
    EXPECT_EQ(manager->rootPanel(), c);
    manager->OpenPanelAllTime<PanelB>();
    EXPECT_TRUE(shown(*b));
    EXPECT_EQ(manager->currentPanel(), c) << "an overlay panel leaves the navigation alone";
}

TEST_F(UIFrameworkTest, ClosingPanelsByHand) {
    manager->OpenPanel<PanelA>();
    {
        // Closing the root is refused with a log message and not an exception, so the capture has
        // to exist before the call.
        platform::LogCapture log;
        manager->ClosePanel<PanelA>();
        EXPECT_TRUE(log.contains("TestUIManager - You attempting to close manually the root panel"));
    }
    EXPECT_TRUE(shown(*a)) << "the root panel stays";

    manager->OpenPanel<PanelB>();
    manager->OpenPanel<PanelC>(); // history: A, B
    // B is neither current nor on top of an otherwise empty history: it sits between A and the
    // open C. Taking it out leaves only A, so the next step back goes from C straight to A.
    manager->ClosePanel<PanelB>();
    EXPECT_EQ(manager->previousPanels().Count(), 1);
    manager->Back();
    EXPECT_EQ(manager->currentPanel(), a) << "B left the history wherever it stood";
}

TEST_F(UIFrameworkTest, APanelMayRefuseToBeLeft) {
    manager->OpenPanel<PanelA>();
    manager->OpenPanel<PanelC>();
    // OnBackAction of PanelC returns this flag. While it is false, a back press must leave both C
    // and the history alone; the second press proves the latter by landing on A.
    c->allowBack = false;
    pressBack(engine);
    EXPECT_EQ(manager->currentPanel(), c);
    EXPECT_TRUE(shown(*c));
    c->allowBack = true;
    pressBack(engine);
    EXPECT_EQ(manager->currentPanel(), a);
}

TEST_F(UIFrameworkTest, OnePopupAtATimeAndTheBackKeyClosesTheUppermostThing) {
    manager->OpenPanel<PanelA>();
    manager->OpenPopup<ClosablePopup>();
    EXPECT_EQ(manager->activePopup(), closable);
    manager->OpenPopup<OtherClosablePopup>();
    EXPECT_FALSE(shown(*closable)) << "opening a popup closes the one below";
    EXPECT_EQ(manager->activePopup(), other);

    // The processing popup lies over the active popup without replacing it, so three layers are
    // open: the wait, the other popup and PanelA. Each of the next two presses removes just the
    // top one.
    manager->OpenProcessingPopup("Please wait");
    EXPECT_TRUE(shown(*processing));
    EXPECT_EQ(processing->message(), "Please wait");
    pressBack(engine);
    EXPECT_FALSE(shown(*processing));
    EXPECT_TRUE(shown(*other)) << "the back key only hid the wait";

    pressBack(engine);
    EXPECT_FALSE(shown(*other));
    EXPECT_EQ(manager->activePopup(), nullptr);
    EXPECT_TRUE(shown(*a));

    // PlainPopup does not derive from AClosablePopup. It swallows the back key, so A, although it
    // is the root, does not trigger a quit; closing it takes a call from code.
    manager->OpenPopup(*plain);
    pressBack(engine);
    EXPECT_TRUE(shown(*plain)) << "a plain popup is not closable by the back key";
    EXPECT_EQ(scene->quits, 0) << "nor does the key reach the panels";
    manager->CloseActivePopup(true);
    EXPECT_FALSE(shown(*plain));
    EXPECT_EQ(manager->activePopup(), nullptr);
}

TEST_F(UIFrameworkTest, AClosedPopupShowsTheCurrentPanelAgain) {
    manager->OpenPanel<PanelA>();
    // The object is switched off directly, behind the manager's back, so A is still its current
    // panel and closing the popup can bring it back.
    a->sceneObject().setActive(false); // a popup that covers everything hid the panel
    manager->OpenPopup<ClosablePopup>();
    manager->ClosePopup<ClosablePopup>();
    EXPECT_TRUE(shown(*a));
    EXPECT_EQ(manager->activePopup(), nullptr);
}

TEST_F(UIFrameworkTest, ClosedCallbackFiresOncePerRegistration) {
    manager->OpenPanel<PanelA>();
    int closes = 0;
    closable->onClosed = [&] { ++closes; };
    manager->OpenPopup<ClosablePopup>();
    closeButton->InvokeOnClick(); // the close button closes it
    EXPECT_FALSE(shown(*closable));
    EXPECT_EQ(closes, 1);
    manager->OpenPopup<ClosablePopup>();
    manager->CloseActivePopup();
    EXPECT_EQ(closes, 1) << "the registration was used up";

    // The count stands at 1 here. The first close adds 1 and the second adds 10, which gives 12.
    // This needs the callback to be taken out of onClosed before it runs: clearing the field
    // afterwards would wipe the new registration and leave 2.
    closable->onClosed = [&] {
        ++closes;
        closable->onClosed = [&] { closes += 10; }; // registered again from inside
    };
    manager->OpenPopup<ClosablePopup>();
    closable->Close();
    manager->OpenPopup<ClosablePopup>();
    closable->Close();
    EXPECT_EQ(closes, 12);
}

TEST_F(UIFrameworkTest, APanelsBackButtonStepsBack) {
    manager->OpenPanel<PanelA>();
    manager->OpenPanel<PanelB>();
    backButton->InvokeOnClick();
    EXPECT_EQ(manager->currentPanel(), a);
    EXPECT_FALSE(shown(*b));
}

TEST_F(UIFrameworkTest, TheProcessingPopupSpinsItsIndicatorWhileShown) {
    manager->OpenProcessingPopup("Loading");
    platform::SceneObject& spinner = *processing->m_processIndicator;
    engine.time().timeScale = 0; // the wait keeps turning while the game is stopped
    for (int i = 0; i < 15; ++i)
        engine.runFrame();
    EXPECT_LT(spinner.transform().localRotation(), -45);
    manager->CloseProcessingPopup();
    // Read after closing, then compared exactly: an animation still running would change the angle
    // within the next five frames.
    const float stopped = spinner.transform().localRotation();
    for (int i = 0; i < 5; ++i)
        engine.runFrame();
    EXPECT_EQ(spinner.transform().localRotation(), stopped);
}
