// Haptic feedback: plain vibrations and the impact and notification kinds of phones, played as
// rumble on the first SDL haptic device or game controller that has one; nothing, and no
// error, where there is none. Every request is counted, so tests can check that the game
// asked for a vibration.
#pragma once

#include "platform/device/HapticDevice.h"

#include <memory>
#include <optional>

namespace platform {

enum class HapticImpact { Light, Medium, Heavy };
enum class HapticNotification { Success, Warning, Failure };

struct HapticRequest {
    enum class Kind { Vibrate, Impact, Notification };
    Kind kind = Kind::Vibrate;
    int milliseconds = 0;                      // the rumble's length (as asked for a vibration)
    float strength = 0;                        // 0..1
    HapticImpact impact = HapticImpact::Light; // Kind::Impact
    HapticNotification notification = HapticNotification::Success; // Kind::Notification
};

class Haptics {
public:
    // Longest vibration played; longer requests are cut to it.
    static constexpr int MaxMilliseconds = 5000;

    // `enabled` false never touches SDL (headless runs).
    explicit Haptics(bool enabled = true);
    // Plays on this device and never looks for another (null: no device at all).
    explicit Haptics(std::unique_ptr<HapticDevice> device);
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    // A request of 0 ms or less is no vibration and is not counted.
    void vibrate(int milliseconds);
    void impact(HapticImpact strength);
    void notification(HapticNotification type);

    // True once a rumble device is open (after the first request found one).
    bool hasDevice() const { return m_device != nullptr; }

    // Requests since construction or the last reset, whether a device played them or not.
    int requestCount() const { return m_requestCount; }
    std::optional<HapticRequest> lastRequest() const { return m_last; }
    void resetRequests();

private:
    void request(const HapticRequest& r);
    bool openDevice();

    bool m_enabled;
    bool m_tried = false;
    unsigned m_ownedSubsystems = 0;
    bool m_reportedFailure = false;
    std::unique_ptr<HapticDevice> m_device;
    int m_requestCount = 0;
    std::optional<HapticRequest> m_last;
};

} // namespace platform
