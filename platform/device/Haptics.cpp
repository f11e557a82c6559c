// Phones have distinct impact and notification patterns; a rumble motor has strength and
// length only, so each kind maps to one of those pairs. The device is looked for once, at the
// first request, so a machine without one costs one information line.
#include "platform/device/Haptics.h"

#include "platform/core/Log.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

namespace platform {

namespace {

struct Rumble {
    float strength;
    int milliseconds;
};

// Indexed by the enumerations, weakest first.
constexpr std::array<Rumble, 3> ImpactRumbles{{{0.35f, 15}, {0.6f, 30}, {1.0f, 50}}};
constexpr std::array<Rumble, 3> NotificationRumbles{{{0.5f, 60}, {0.75f, 90}, {1.0f, 140}}};

template <class E> Rumble rumbleOf(const std::array<Rumble, 3>& table, E value) {
    return table[std::min<std::size_t>(static_cast<std::size_t>(value), table.size() - 1)];
}

HapticRequest requestOf(HapticRequest::Kind kind, Rumble rumble) {
    HapticRequest r;
    r.kind = kind;
    r.strength = rumble.strength;
    r.milliseconds = rumble.milliseconds;
    return r;
}

} // namespace

Haptics::Haptics(bool enabled) : m_enabled(enabled) {}

Haptics::Haptics(std::unique_ptr<HapticDevice> device)
    : m_enabled(true), m_tried(true), m_device(std::move(device)) {}

Haptics::~Haptics() {
    m_device.reset(); // closed before its subsystem stops
    if (m_ownedSubsystems) SDL_QuitSubSystem(m_ownedSubsystems);
}

bool Haptics::openDevice() {
    if (m_tried) return m_device != nullptr;
    m_tried = true;
    if (!m_enabled) {
        Log::info("Haptics - off for this run; vibrations are not felt");
        return false;
    }
    // Either subsystem alone is enough: a machine may have controllers and no force feedback.
    std::string missing;
    for (Uint32 subsystem : {SDL_INIT_HAPTIC, SDL_INIT_GAMECONTROLLER}) {
        if (SDL_InitSubSystem(subsystem) == 0)
            m_ownedSubsystems |= subsystem;
        else
            missing += std::string(missing.empty() ? "" : "; ") + SDL_GetError();
    }
    m_device = m_ownedSubsystems ? HapticDevice::openFirst() : nullptr;
    if (!m_device) {
        Log::info("Haptics - no rumble device" + (missing.empty() ? std::string() : " (" + missing + ")") +
                  "; vibrations are not felt");
        return false;
    }
    Log::info("Haptics - rumble on " + m_device->name());
    return true;
}

void Haptics::request(const HapticRequest& r) {
    ++m_requestCount;
    m_last = r;
    if (!openDevice()) return;
    if (!m_device->rumble(r.strength, r.milliseconds) && !m_reportedFailure) {
        m_reportedFailure = true;
        Log::warning("Haptics - rumble failed on " + m_device->name() + ": " + SDL_GetError());
    }
}

void Haptics::vibrate(int milliseconds) {
    if (milliseconds <= 0) return;
    request(requestOf(HapticRequest::Kind::Vibrate, {1.0f, std::min(milliseconds, MaxMilliseconds)}));
}

void Haptics::impact(HapticImpact strength) {
    HapticRequest r = requestOf(HapticRequest::Kind::Impact, rumbleOf(ImpactRumbles, strength));
    r.impact = strength;
    request(r);
}

void Haptics::notification(HapticNotification type) {
    HapticRequest r = requestOf(HapticRequest::Kind::Notification, rumbleOf(NotificationRumbles, type));
    r.notification = type;
    request(r);
}

void Haptics::resetRequests() {
    m_requestCount = 0;
    m_last.reset();
}

} // namespace platform
