/*
 * Checks how a confirm popup reports its answers, and how the back key on the root panel leads
 * through a leave popup to quitting. In both popups declining alone leaves the popup open; it goes
 * away through the close button or the back key.
 */
#include "tests/ui/mainscene/ScreensSupport.h"

using namespace corvel::test;

TEST_F(ScreensTest, ConfirmPopupReportsAnswersAndClosingCountsAsDeclining) {
    manager->OpenPanel<RootPanel>();
    int confirms = 0, declines = 0, closes = 0;
    manager->OpenPopup<AskPopup>();
    ask->onConfirm = [&] { ++confirms; };
    ask->onDecline = [&] { ++declines; };
    ask->onClosed = [&] { ++closes; };

    accept->InvokeOnClick();
    accept->InvokeOnClick();
    EXPECT_EQ(confirms, 2) << "accepting keeps the callback";
    decline->InvokeOnClick();
    decline->InvokeOnClick();
    EXPECT_EQ(declines, 1) << "declining forgets it";
    EXPECT_TRUE(shown(*ask)) << "neither answer closes the popup";

    // Declining used up the earlier callback, so it is set again to make the decline that comes
    // with closing countable: 1 becomes 2.
    ask->onDecline = [&] { ++declines; };
    close->InvokeOnClick();
    EXPECT_FALSE(shown(*ask));
    EXPECT_EQ(declines, 2) << "closing declines first";
    EXPECT_EQ(closes, 1);

    // A closed popup forgets what its last opener asked for.
    manager->OpenPopup<AskPopup>();
    accept->InvokeOnClick();
    EXPECT_EQ(confirms, 2);
}

TEST_F(ScreensTest, TheBackKeyOnTheMainPanelAsksBeforeLeaving) {
    manager->OpenPanel<RootPanel>();
    pressBack(engine);
    EXPECT_TRUE(shown(*leave)) << "leaving the root panel opens the leave popup";
    EXPECT_EQ(manager->activePopup(), leave);
    EXPECT_FALSE(engine.quitRequested());

    leave->m_declineButton->InvokeOnClick();
    EXPECT_TRUE(shown(*leave)) << "the decline button alone leaves it open";
    pressBack(engine);
    EXPECT_FALSE(shown(*leave)) << "the back key closes it";
    EXPECT_TRUE(shown(*panel));
    EXPECT_FALSE(engine.quitRequested());

    // The last press only closed the popup, so this one reaches the root panel and asks again.
    pressBack(engine);
    ASSERT_TRUE(shown(*leave));
    leave->m_acceptButton->InvokeOnClick();
    EXPECT_TRUE(engine.quitRequested()) << "accepting quits the application";
}
