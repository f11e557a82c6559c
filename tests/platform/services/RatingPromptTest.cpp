// The rating prompt's timing rules, its state across preference-store instances, and the
// dialog round trip through an alert display.
#include "platform/services/RatingPrompt.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>

using platform::RatingPrompt;

namespace {

// The tests pass the current time in as a number of seconds built from T0, so no result depends on
// the machine's clock.
constexpr std::int64_t T0 = 1'700'000'000;
constexpr std::int64_t Hour = 3600;

// Small limits that put the edges at round times: the delay ends at T0 + 2 h, and a postponement
// at T0 + 3 h holds until T0 + 11 h.
void useTestSettings(RatingPrompt& prompt) {
    prompt.settings.minCustomEventsCount = 3;
    prompt.settings.delayAfterLaunchInHours = 2;
    prompt.settings.postponeCooldownInHours = 8;
}

// The final answer given before the question; None means the dialog was not answered for good.
enum class Answer { None, Positive, Negative };

// One history of the prompt and whether it may show at the time now. An empty postponedAt means it
// was not postponed, and initialized set to false skips the call to initialize.
struct TimingCase {
    const char* name;
    bool initialized;
    int events;
    std::optional<std::int64_t> postponedAt;
    Answer answer;
    std::int64_t now;
    bool expected;
};

// Settings: 3 events, 2 h after the first launch (T0), 8 h cool-down.
const TimingCase kTimingCases[] = {
    {"all conditions met", true, 3, std::nullopt, Answer::None, T0 + 3 * Hour, true},
    {"more events than needed", true, 9, std::nullopt, Answer::None, T0 + 3 * Hour, true},
    {"too few events", true, 2, std::nullopt, Answer::None, T0 + 3 * Hour, false},
    {"too early", true, 3, std::nullopt, Answer::None, T0 + 2 * Hour - 1, false},
    {"delay just passed", true, 3, std::nullopt, Answer::None, T0 + 2 * Hour, true},
    {"clock set back before the first launch", true, 3, std::nullopt, Answer::None, T0 - 5 * Hour, false},
    {"in cool-down", true, 3, T0 + 3 * Hour, Answer::None, T0 + 11 * Hour - 1, false},
    {"cool-down over", true, 3, T0 + 3 * Hour, Answer::None, T0 + 11 * Hour, true},
    {"after a positive answer never again", true, 3, std::nullopt, Answer::Positive, T0 + 1000 * Hour, false},
    {"after a negative answer never again", true, 3, std::nullopt, Answer::Negative, T0 + 1000 * Hour, false},
    {"not initialised", false, 3, std::nullopt, Answer::None, T0 + 3 * Hour, false},
    {"postponed at the earliest time there is", true, 3, std::numeric_limits<std::int64_t>::min(),
     Answer::None, T0 + 3 * Hour, true},
    {"postponed at the latest time there is", true, 3, std::numeric_limits<std::int64_t>::max(), Answer::None,
     T0 + 3 * Hour, false},
};

} // namespace

TEST(RatingPrompt, TimingRules) {
    // The rules must come out the same with a store and with a null one, where the state lives
    // only in the prompt.
    for (bool withStore : {true, false}) {
        for (const TimingCase& c : kTimingCases) {
            SCOPED_TRACE(std::string(c.name) + (withStore ? " (preference store)" : " (in memory)"));
            // A new directory for each case, so no count or answer leaks from one case into the
            // next.
            corvel::test::TempDir dir;
            // Declared before the prompt, which is given its raw pointer, so the store is
            // destroyed after it.
            std::unique_ptr<platform::PreferenceStore> store;
            if (withStore) store = std::make_unique<platform::PreferenceStore>(dir.path());
            RatingPrompt prompt(store.get());
            useTestSettings(prompt);
            if (c.initialized) prompt.initialize(T0);
            for (int i = 0; i < c.events; ++i)
                prompt.logCustomEvent();
            // Events are counted even when the prompt was not initialised; that case also logs
            // three and still may not show.
            EXPECT_EQ(prompt.customEventsCount(), c.events);
            // The history is replayed in the order of a real run: launch, events, postponement,
            // final answer, and only then the question.
            if (c.postponedAt) prompt.onNeutral(*c.postponedAt);
            if (c.answer == Answer::Positive) prompt.onPositive();
            if (c.answer == Answer::Negative) prompt.onNegative();
            EXPECT_EQ(prompt.shouldShow(c.now), c.expected);
        }
    }
}

TEST(RatingPrompt, TwoMinuteDelayInFloatHoursCountsWholeSeconds) {
    RatingPrompt prompt;
    // With no events required, the delay alone decides the result.
    prompt.settings.minCustomEventsCount = 0;
    // As a fraction, 0.033333335 h is about 120.000006 s, so comparing it unrounded would still
    // refuse at 120 s. The delay has to be cut to whole seconds for the second check to hold.
    prompt.settings.delayAfterLaunchInHours = 0.033333335f; // 2 minutes, as the remote fallback sets it
    prompt.initialize(T0);
    EXPECT_FALSE(prompt.shouldShow(T0 + 119));
    EXPECT_TRUE(prompt.shouldShow(T0 + 120));
}

TEST(RatingPrompt, StateSurvivesANewStoreOnTheSameDirectory) {
    corvel::test::TempDir dir;
    {
        // Each block stands for one run of the game. Its prompt and store are destroyed at the
        // closing brace, before the next store opens the same directory.
        platform::PreferenceStore store(dir.path());
        RatingPrompt prompt(&store);
        useTestSettings(prompt);
        prompt.initialize(T0);
        for (int i = 0; i < 3; ++i)
            prompt.logCustomEvent();
        prompt.onNeutral(T0 + 3 * Hour);
    }
    {
        platform::PreferenceStore store(dir.path());
        RatingPrompt prompt(&store);
        useTestSettings(prompt);
        // A later launch keeps the first launch's time: the delay is already over at T0 + 11 h.
        prompt.initialize(T0 + 10 * Hour);
        // No event was logged in this run, so the three come from the directory.
        EXPECT_EQ(prompt.customEventsCount(), 3);
        EXPECT_FALSE(prompt.shouldShow(T0 + 11 * Hour - 1)); // still in the cool-down
        // The postponement at T0 + 3 h was stored as well: 3 + 8 gives the 11 h edge tested here
        // and one second before.
        EXPECT_TRUE(prompt.shouldShow(T0 + 11 * Hour));
        prompt.onPositive();
    }
    platform::PreferenceStore store(dir.path());
    RatingPrompt prompt(&store);
    useTestSettings(prompt);
    prompt.initialize(T0 + 20 * Hour);
    // The answer and its kind are both restored, so the prompt stays closed although the delay and
    // the cool-down are long over.
    EXPECT_TRUE(prompt.hasAnswered());
    EXPECT_TRUE(prompt.wasRated());
    EXPECT_FALSE(prompt.shouldShow(T0 + 2000 * Hour));
}

TEST(RatingPrompt, UnreadableStoredValuesAreLoggedAndStartOver) {
    corvel::test::TempDir dir;
    platform::PreferenceStore store(dir.path());
    // Neither this text nor the next can be read as a number. They are stored before the prompt
    // exists, as if left by an earlier run.
    store.setString(RatingPrompt::EventsCountKey, "many");
    store.setString(RatingPrompt::FirstLaunchKey, "yesterday");
    store.setInt(RatingPrompt::PostponedKey, 5); // another type than the prompt writes
    // Started before the prompt is built, so the warning is caught whether the constructor or
    // initialize reads the values.
    platform::LogCapture log;
    RatingPrompt prompt(&store);
    useTestSettings(prompt);
    prompt.initialize(T0);
    EXPECT_EQ(prompt.customEventsCount(), 0);
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "RatingPrompt - unreadable value \"many\""));
    for (int i = 0; i < 3; ++i)
        prompt.logCustomEvent();
    // Counting works again from zero after the bad value was given up.
    EXPECT_EQ(prompt.customEventsCount(), 3);
    EXPECT_FALSE(prompt.shouldShow(T0 + 2 * Hour - 1)); // the first launch was recorded anew at T0
    EXPECT_TRUE(prompt.shouldShow(T0 + 2 * Hour));
}

namespace {

// Stands in for the game's rating popup; may answer the dialog while it is being shown.
struct FakeAlertDisplay : platform::RatingAlertDisplay {
    // Not owned. It must be set before an alert is shown with postponeAtOnce, since the pointer is
    // then used unchecked.
    RatingPrompt* prompt = nullptr;
    int shown = 0;
    bool postponeAtOnce = false;
    // Without postponeAtOnce the call returns with the dialog unanswered, so the prompt remains in
    // its showing state.
    void showRatingAlert() override {
        ++shown;
        if (postponeAtOnce) prompt->onNeutral(T0 + 3 * Hour);
    }
};

} // namespace

TEST(RatingPrompt, ShowReachesTheAlertDisplayAndTheAnswersComeBack) {
    RatingPrompt prompt;
    useTestSettings(prompt);
    prompt.initialize(T0);
    for (int i = 0; i < 3; ++i)
        prompt.logCustomEvent();
    int rated = 0;
    platform::Subscription subscription = prompt.onRated.subscribe([&] { ++rated; });

    {
        platform::LogCapture log;
        // With nobody to show the dialog, show() reports failure and warns instead of marking the
        // prompt as showing it.
        EXPECT_FALSE(prompt.show());
        EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "no alert display"));
    }

    FakeAlertDisplay display;
    display.prompt = &prompt;
    prompt.setAlertDisplay(&display);
    EXPECT_EQ(prompt.alertDisplay(), &display);

    EXPECT_FALSE(prompt.showIfDue(T0 + Hour)); // too early: the display is not asked
    EXPECT_EQ(display.shown, 0);

    // The popup postpones from inside the call, as its back key does.
    display.postponeAtOnce = true;
    // The result tells that the display was asked, not that the dialog is still open: it was
    // already postponed when this call returned.
    EXPECT_TRUE(prompt.showIfDue(T0 + 3 * Hour));
    EXPECT_EQ(display.shown, 1);
    // The answer came from inside showRatingAlert, so the prompt must not set its showing state
    // after that call returns, or it would stay stuck here.
    EXPECT_FALSE(prompt.isShowing());
    // The postponement was at T0 + 3 h, so T0 + 4 h lies within the cool-down, and the display is
    // not asked.
    EXPECT_FALSE(prompt.showIfDue(T0 + 4 * Hour));
    display.postponeAtOnce = false;

    EXPECT_TRUE(prompt.showIfDue(T0 + 11 * Hour));
    EXPECT_EQ(display.shown, 2);
    // This time the display gives no answer, so the dialog counts as open until onPositive below.
    EXPECT_TRUE(prompt.isShowing());
    // Being shown twice and postponed once raised no onRated; only the positive answer does.
    EXPECT_EQ(rated, 0);
    prompt.onPositive();
    EXPECT_EQ(rated, 1);
    EXPECT_FALSE(prompt.isShowing());
    EXPECT_FALSE(prompt.showIfDue(T0 + 100 * Hour));
    EXPECT_EQ(display.shown, 2);
}

TEST(RatingPrompt, NegativeAnswerEndsThePromptWithoutRating) {
    RatingPrompt prompt;
    prompt.settings.minCustomEventsCount = 0;
    // With no delay and no events needed the prompt is due from T0 on, so the refusal at the end
    // can come only from the negative answer.
    prompt.settings.delayAfterLaunchInHours = 0;
    prompt.initialize(T0);
    int rated = 0;
    platform::Subscription subscription = prompt.onRated.subscribe([&] { ++rated; });
    prompt.onNegative();
    EXPECT_TRUE(prompt.hasAnswered());
    // Having answered and having rated are separate: a negative answer sets the first alone.
    EXPECT_FALSE(prompt.wasRated());
    EXPECT_EQ(rated, 0);
    EXPECT_FALSE(prompt.shouldShow(T0 + 1000 * Hour));
}

// The stored values are the lowest and highest 64-bit times. Plain subtraction from now overflows
// for the lowest, and adding the delay overflows for the highest. The lowest must count as long
// ago, so the prompt is due; the highest lies in the future, so it is not.
TEST(RatingPrompt, StoredFirstLaunchTimesAtTheEndsOfTheRangeDoNotOverflow) {
    const struct {
        const char* stored;
        bool expected;
    } cases[] = {{"-9223372036854775808", true}, {"9223372036854775807", false}};
    for (const auto& c : cases) {
        corvel::test::TempDir dir;
        platform::PreferenceStore store(dir.path());
        store.setString(RatingPrompt::FirstLaunchKey, c.stored);
        RatingPrompt prompt(&store);
        useTestSettings(prompt);
        prompt.initialize(T0); // keeps the stored first launch
        for (int i = 0; i < 3; ++i)
            prompt.logCustomEvent();
        EXPECT_EQ(prompt.shouldShow(T0 + 3 * Hour), c.expected) << c.stored;
    }
}
