// Phones have distinct impact and notification patterns; a rumble motor has strength and
// length only, so each kind maps to one of those pairs. The device is looked for once, at the
// first request, so a machine without one costs one log line.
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

Haptics::~Haptics() {
    if (m_haptic) SDL_HapticClose(m_haptic);
    if (m_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool Haptics::openDevice() {
    if (m_tried) return m_haptic != nullptr;
    m_tried = true;
    if (!m_enabled) {
        Log::info("Haptics - off for this run; vibrations are not felt");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        Log::info(std::string("Haptics - no haptic support (") + SDL_GetError() +
                  "); vibrations are not felt");
        return false;
    }
    m_ownsSubsystem = true;
    if (SDL_NumHaptics() < 1) {
        Log::info("Haptics - no haptic device; vibrations are not felt");
        return false;
    }
    m_haptic = SDL_HapticOpen(0);
    if (m_haptic &&
        (SDL_HapticRumbleSupported(m_haptic) != SDL_TRUE || SDL_HapticRumbleInit(m_haptic) != 0)) {
        SDL_HapticClose(m_haptic);
        m_haptic = nullptr;
    }
    if (!m_haptic) {
        Log::info("Haptics - the haptic device has no rumble; vibrations are not felt");
        return false;
    }
    const char* name = SDL_HapticName(0);
    Log::info(std::string("Haptics - rumble on ") + (name ? name : "haptic device 0"));
    return true;
}

void Haptics::request(const HapticRequest& r) {
    ++m_requestCount;
    m_last = r;
    if (!openDevice()) return;
    if (SDL_HapticRumblePlay(m_haptic, r.strength, static_cast<Uint32>(r.milliseconds)) != 0 &&
        !m_reportedFailure) {
        m_reportedFailure = true;
        Log::warning(std::string("Haptics - rumble failed: ") + SDL_GetError());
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
