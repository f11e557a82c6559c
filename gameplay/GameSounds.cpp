// Limits are per cue: a second's shower of breaks plays about twenty of them, which reads as a
// patter; rare cues (a win) have none. Pitch spreads are small, enough that repeats do not drone.
// Contacts share one group on top: a dozen balls at once made over a hundred contact sounds a
// second, a ticking that drowned the game's other sounds.
#include "gameplay/GameSounds.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace Game {

namespace {

struct CueRecipe {
    const char* file;
    double minInterval; // seconds
    int pitchVariants;
    float pitchSemitones;
};

constexpr std::array<CueRecipe, GameSounds::CueCount> Recipes{{
    {"hit-wall.wav", 0.06, 5, 2.0f},
    {"hit-flipper.wav", 0.06, 5, 1.5f},
    {"hit-block.wav", 0.04, 7, 3.0f},
    {"break.wav", 0.045, 7, 3.0f},
    {"flipper-up.wav", 0.03, 3, 1.0f},
    {"flipper-down.wav", 0.03, 3, 1.0f},
    {"kicker.wav", 0.1, 3, 1.0f},
    {"serve.wav", 0.1, 1, 0.0f},
    {"extra-ball.wav", 0.15, 3, 2.0f},
    {"win.wav", 0, 1, 0.0f},
    {"ball-lost.wav", 0.15, 1, 0.0f},
    {"lose.wav", 0, 1, 0.0f},
    {"popup-open.wav", 0.05, 1, 0.0f},
    {"popup-close.wav", 0.05, 1, 0.0f},
}};

} // namespace

const char* GameSounds::fileName(Cue cue) {
    return Recipes[index(cue)].file;
}

GameSounds::GameSounds(platform::AudioDevice* device, const std::filesystem::path& soundsDirectory,
                       const platform::Time* clock)
    : m_clock(clock),
      m_music(device, {soundsDirectory / "music-play.ogg", soundsDirectory / "music-popup.ogg"}) {
    for (std::size_t i = 0; i < CueCount; ++i) {
        m_sources[i] = std::make_unique<platform::SoundSource>(device, soundsDirectory / Recipes[i].file);
        m_sources[i]->setMinInterval(Recipes[i].minInterval);
        m_sources[i]->setPitchVariants(Recipes[i].pitchVariants, Recipes[i].pitchSemitones);
    }
}

void GameSounds::play(Cue cue, float strength, double time) {
    m_sources[index(cue)]->play(EffectsHeadroom * std::clamp(strength, 0.0f, 1.0f), time);
}

void GameSounds::playMusic(Music music) {
    m_music.crossFadeTo(static_cast<int>(music), MusicFadeMilliseconds);
}

namespace {
// Which contact a group plays: the kicker, then a break, then a hit on a block, a flipper, a wall.
int telling(GameSounds::Cue cue) {
    switch (cue) {
    case GameSounds::Cue::Kicker:
        return 4;
    case GameSounds::Cue::Break:
        return 3;
    case GameSounds::Cue::HitBlock:
        return 2;
    case GameSounds::Cue::HitFlipper:
        return 1;
    default:
        return 0;
    }
}
} // namespace

void GameSounds::requestContact(Cue cue, float impactSpeed) {
    const float speed = std::max(impactSpeed, 0.0f);
    if (!m_pendingContact) {
        m_pendingContact = Contact{cue, speed};
        return;
    }
    if (telling(cue) > telling(m_pendingContact->cue)) m_pendingContact->cue = cue;
    m_pendingContact->speed = std::max(m_pendingContact->speed, speed);
}

void GameSounds::flushContacts(double now) {
    // A tenth of a millisecond's slack: frame clocks round, and three 60 Hz frames are the interval.
    if (!m_pendingContact || now - m_lastContact < ContactInterval - 1e-4) return;
    const Contact contact = *m_pendingContact;
    m_pendingContact.reset();
    m_lastContact = now;
    const float fast = std::clamp(contact.speed / FullHitSpeed, 0.0f, 1.0f);
    // Loudness rises with speed, with a floor so that a soft hit is still heard; a break and the
    // kicker are always full.
    const bool full = contact.cue == Cue::Break || contact.cue == Cue::Kicker;
    const float strength = full ? 1.0f : 0.2f + 0.8f * fast;
    const float pitch = std::clamp(contact.speed / TopPitchSpeed, 0.0f, 1.0f);
    m_sources[index(contact.cue)]->playPitched(EffectsHeadroom * strength, now, pitch);
}

void ContactSoundFlush::afterUpdate() {
    m_sounds.flushContacts(m_engine.time().unscaledTime);
}

void GameSounds::playHit(Cue cue, float impactSpeed) {
    // A touch too soft to hear (a ball resting on a flipper); a break's speed is its hit's.
    if (cue != Cue::Break && impactSpeed < MinHitSpeed) return;
    requestContact(cue, impactSpeed);
}

} // namespace Game
