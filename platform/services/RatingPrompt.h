// The store-rating prompt: display-timing settings and an alert-display interface.
// The dialog itself arrives with the user-interface toolkit; until then initialise
// only records its settings.
#pragma once

#include <string>

namespace platform {

class RatingAlertDisplay {
public:
    virtual ~RatingAlertDisplay() = default;
    virtual void showRatingAlert() = 0;
};

struct RatingPromptSettings {
    int minCustomEventsCount = 11;
    float delayAfterLaunchInHours = 8;
    float postponeCooldownInHours = 0.033333335f;
};

class RatingPrompt {
public:
    RatingPromptSettings settings;
    void initialize();
    bool isInitialized() const { return m_initialized; }
    void setAlertDisplay(RatingAlertDisplay* display) { m_display = display; }
    RatingAlertDisplay* alertDisplay() const { return m_display; }

private:
    bool m_initialized = false;
    RatingAlertDisplay* m_display = nullptr;
};

} // namespace platform
