// The store-rating prompt: decides when the platform may ask the player for a store rating
// (enough custom events, long enough after the first launch, not inside a postponement's
// cool-down, never after an answer), shows it through an alert display and takes the answers.
// Its state lives in the preference store under "RatingPrompt." keys (numbers as decimal text);
// times are Unix seconds passed in by the caller, so the rules are deterministic.
#pragma once

#include "platform/core/Event.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace platform {

class PreferenceStore;

// The dialog itself: the game's rating popup implements it.
class RatingAlertDisplay {
public:
    virtual ~RatingAlertDisplay() = default;
    virtual void showRatingAlert() = 0;
};

// Authored values; the remote-data document overrides them before initialize().
struct RatingPromptSettings {
    int minCustomEventsCount = 11;
    float delayAfterLaunchInHours = 0.033333335f;
    float postponeCooldownInHours = 8;
};

class RatingPrompt {
public:
    static constexpr const char* FirstLaunchKey = "RatingPrompt.FirstLaunchTime";
    static constexpr const char* EventsCountKey = "RatingPrompt.CustomEventsCount";
    static constexpr const char* PostponedKey = "RatingPrompt.PostponedTime";
    static constexpr const char* AnswerKey = "RatingPrompt.Answer"; // "positive" or "negative"

    // Without a store the state lives only in memory (and a line says so at initialize()).
    explicit RatingPrompt(PreferenceStore* store = nullptr);

    RatingPromptSettings settings;

    // Raised by onPositive(): the player agreed to rate, so the game opens the store page.
    Event<> onRated;

    // Records the first launch (once per installation) and enables the prompt.
    void initialize(std::int64_t nowUnixSeconds);
    void initialize(); // with the system clock
    bool isInitialized() const { return m_initialized; }

    void setAlertDisplay(RatingAlertDisplay* display) { m_display = display; }
    RatingAlertDisplay* alertDisplay() const { return m_display; }

    // Counts one custom event (a level reached, ...) towards minCustomEventsCount.
    void logCustomEvent();
    int customEventsCount() const;

    // True when initialised, never answered, enough events were logged, the delay after the
    // first launch has passed and no postponement's cool-down is running.
    bool shouldShow(std::int64_t nowUnixSeconds) const;
    // Asks the alert display to show the dialog, whatever the timing rules say. False (and a
    // log line) when no display is registered.
    bool show();
    // show() when shouldShow(now).
    bool showIfDue(std::int64_t nowUnixSeconds);
    // True from show() until the dialog is answered.
    bool isShowing() const { return m_showing; }

    // The dialog's buttons. Positive and negative end the prompt for good; neutral postpones
    // it for postponeCooldownInHours from now.
    void onPositive();
    void onNegative();
    void onNeutral(std::int64_t nowUnixSeconds);
    void onNeutral(); // with the system clock

    bool hasAnswered() const;
    bool wasRated() const;

    static std::int64_t systemNow();

private:
    std::optional<std::string> value(const char* key) const;
    std::optional<std::int64_t> number(const char* key) const;
    void setValue(const char* key, const std::string& value);
    void answer(const char* value);

    PreferenceStore* m_store;
    std::map<std::string, std::string> m_memory; // stands in for the store when there is none
    RatingAlertDisplay* m_display = nullptr;
    bool m_initialized = false;
    bool m_showing = false;
};

} // namespace platform
