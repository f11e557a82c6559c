// Timing rules and answers of the store-rating prompt. Every change is saved at once: the
// answers are rare and must survive a crash, and the game only saves preferences when its own
// data changed.
#include "platform/services/RatingPrompt.h"

#include "platform/core/CheckedNumber.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>

namespace platform {

namespace {

// Keeps four values as text, in the preference store when one was given and otherwise in m_memory,
// and works out each decision from them anew. initialize() must have run before shouldShow() can
// return true. showIfDue() then leads to show(), and the dialog's outcome comes back through
// onPositive(), onNegative() or onNeutral(), which clear m_showing and write the answer or
// postponement time that later shouldShow() calls read.
constexpr const char* Positive = "positive";
constexpr const char* Negative = "negative";

// Hours of a setting as whole seconds; a negative or NaN setting means no wait.
std::int64_t hoursToSeconds(float hours) {
    if (!(hours > 0)) return 0;
    // The cap of 1e7 hours keeps the product at 3.6e10 or less, so even an infinite setting stays
    // in range for llround. The default delay of 0.033333335 h gives 120 s.
    return std::llround(std::min(static_cast<double>(hours), 1e7) * 3600.0);
}

} // namespace

// The store is borrowed, not owned, so it must outlive this object.
RatingPrompt::RatingPrompt(PreferenceStore* store) : m_store(store) {}

std::int64_t RatingPrompt::systemNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::optional<std::string> RatingPrompt::value(const char* key) const {
    if (m_store) {
        // Asking hasKey() first keeps an absent key apart from one that holds an empty text.
        if (!m_store->hasKey(key)) return std::nullopt;
        return m_store->getString(key);
    }
    auto it = m_memory.find(key);
    if (it == m_memory.end()) return std::nullopt;
    return it->second;
}

std::optional<std::int64_t> RatingPrompt::number(const char* key) const {
    std::optional<std::string> text = value(key);
    if (!text) return std::nullopt;
    std::int64_t result = 0;
    const char* end = text->data() + text->size();
    auto [ptr, ec] = std::from_chars(text->data(), end, result);
    // The whole text must be one number in range: "12x", "" and an overflowing value all read as
    // absent, and callers fall back to their defaults.
    if (ec != std::errc() || ptr != end) {
        Log::warning("RatingPrompt - unreadable value \"" + *text + "\" under " + key + ", ignored");
        return std::nullopt;
    }
    return result;
}

void RatingPrompt::setValue(const char* key, const std::string& text) {
    if (!m_store) {
        m_memory[key] = text;
        return;
    }
    m_store->setString(key, text);
    m_store->save();
}

void RatingPrompt::initialize(std::int64_t nowUnixSeconds) {
    // A readable time is kept, so later runs do not restart the delay; an unreadable one counts as
    // absent and is replaced by the current time.
    if (!number(FirstLaunchKey)) setValue(FirstLaunchKey, std::to_string(nowUnixSeconds));
    m_initialized = true;
    Log::info("RatingPrompt - initialised (events " + std::to_string(settings.minCustomEventsCount) +
              ", delay " + std::to_string(settings.delayAfterLaunchInHours) + " h, cool-down " +
              std::to_string(settings.postponeCooldownInHours) + " h)" +
              (m_store ? "" : "; no preference store, state kept in memory only"));
}

void RatingPrompt::initialize() {
    initialize(systemNow());
}

void RatingPrompt::logCustomEvent() {
    const int count = customEventsCount();
    setValue(EventsCountKey, std::to_string(count == INT_MAX ? count : count + 1));
}

int RatingPrompt::customEventsCount() const {
    const std::int64_t count = number(EventsCountKey).value_or(0);
    // The clamp makes a stored -5 read as 0 and 3000000000 as INT_MAX, so the narrowing cast
    // cannot change the value.
    return static_cast<int>(std::clamp<std::int64_t>(count, 0, INT_MAX));
}

bool RatingPrompt::shouldShow(std::int64_t nowUnixSeconds) const {
    if (!m_initialized || hasAnswered()) return false;
    if (customEventsCount() < settings.minCustomEventsCount) return false;
    // A clock set back before a recorded time reads as "not yet".
    const std::int64_t firstLaunch = number(FirstLaunchKey).value_or(nowUnixSeconds);
    // Stored times come from a file anyone can edit: the differences saturate, never overflow.
    if (saturatingSubtract(nowUnixSeconds, firstLaunch) < hoursToSeconds(settings.delayAfterLaunchInHours))
        return false;
    if (std::optional<std::int64_t> postponed = number(PostponedKey))
        if (saturatingSubtract(nowUnixSeconds, *postponed) < hoursToSeconds(settings.postponeCooldownInHours))
            return false;
    return true;
}

bool RatingPrompt::show() {
    if (!m_display) {
        Log::warning("RatingPrompt - no alert display registered, the rating dialog is not shown");
        return false;
    }
    // Set before the call, because a display may answer from inside showRatingAlert(); setting it
    // afterwards would leave the flag true with no dialog open.
    m_showing = true;
    m_display->showRatingAlert();
    return true;
}

bool RatingPrompt::showIfDue(std::int64_t nowUnixSeconds) {
    return shouldShow(nowUnixSeconds) && show();
}

void RatingPrompt::answer(const char* text) {
    m_showing = false;
    setValue(AnswerKey, text);
}

void RatingPrompt::onPositive() {
    // The answer is stored before the event is raised, so a listener that calls wasRated() already
    // gets true.
    answer(Positive);
    onRated.raise();
}

void RatingPrompt::onNegative() {
    answer(Negative);
}

void RatingPrompt::onNeutral(std::int64_t nowUnixSeconds) {
    m_showing = false;
    // AnswerKey is left alone, so the prompt can come back. With the default 8 h, a time of 1000
    // blocks it until 29800.
    setValue(PostponedKey, std::to_string(nowUnixSeconds));
}

void RatingPrompt::onNeutral() {
    onNeutral(systemNow());
}

bool RatingPrompt::hasAnswered() const {
    std::optional<std::string> text = value(AnswerKey);
    // Another text under the key does not count as an answer and leaves the prompt enabled.
    return text && (*text == Positive || *text == Negative);
}

bool RatingPrompt::wasRated() const {
    // An absent answer is an empty optional, which compares unequal to "positive" and gives false.
    return value(AnswerKey) == std::optional<std::string>(Positive);
}

} // namespace platform
