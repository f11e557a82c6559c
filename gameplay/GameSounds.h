// The game's sounds: one effect per moment of play (hits, breaks, flippers, the kicker, serves,
// extra balls, the level's end, popups) and the two music loops. Components ask for a cue
// through their engine's service (engine().service<GameSounds>()), so a scene without sound
// simply has none. Contacts (hits, the kicker, breaks) are grouped: of all those asked for
// within a twentieth of a second, one plays, the most telling (a break over a hit), as loud
// and as high as the fastest impact among them. Other cues are limited per cue.
#pragma once

#include "platform/audio/MusicPlayer.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>

namespace platform {
class AudioDevice;
}

namespace Game {

class GameSounds {
public:
    enum class Cue {
        HitWall,
        HitFlipper,
        HitBlock,
        Break,
        FlipperUp,
        FlipperDown,
        Kicker,
        Serve,
        ExtraBall,
        Win,
        BallLost,
        Lose,
        PopupOpen,
        PopupClose,
    };
    static constexpr std::size_t CueCount = static_cast<std::size_t>(Cue::PopupClose) + 1;
    enum class Music { None = -1, Play = 0, Popup = 1 };

    // Cross-fade length of the music, in milliseconds.
    static constexpr int MusicFadeMilliseconds = 1200;
    // Impact speed (world units per second) heard at full loudness; slower hits are softer and
    // touches under MinHitSpeed make no sound (a ball resting on a flipper).
    static constexpr float FullHitSpeed = 24.0f;
    static constexpr float MinHitSpeed = 0.6f;
    // Impact speed heard at a contact's highest pitch: balls in play hit at up to about twice
    // the full-loudness speed, and the pitch spreads over all of it.
    static constexpr float TopPitchSpeed = 48.0f;
    // Every effect plays at most this loud: a shower of breaks over the music summed near full
    // scale when measured at full level, so the effects keep 6 dB of headroom.
    static constexpr float EffectsHeadroom = 0.5f;
    // Contact sounds play at most once per interval: about twenty a second, however many balls.
    static constexpr double ContactInterval = 0.05;

    // Reads the effects and loops from `soundsDirectory`; the device may be null. The limits
    // read the unscaled time of `clock` (the engine's); without a clock, pass play() the time.
    GameSounds(platform::AudioDevice* device, const std::filesystem::path& soundsDirectory,
               const platform::Time* clock = nullptr);

    // Plays the cue at `strength` (0..1); `now` is the engine's unscaled time, for the limits.
    void play(Cue cue, float strength, double now);
    void play(Cue cue, float strength = 1.0f) { play(cue, strength, now()); }
    void playMusic(Music music);
    // A contact into the current group; impactSpeed in world units per second (0: unknown).
    void requestContact(Cue cue, float impactSpeed);
    // A contact heard only when hard enough (see MinHitSpeed); a break is always heard.
    void playHit(Cue cue, float impactSpeed);
    // Plays the group gathered so far once the interval since the last one has passed; the
    // frame loop calls it after each frame's updates.
    void flushContacts(double now);

    const platform::SoundSource& source(Cue cue) const { return *m_sources[index(cue)]; }
    // Requests of a cue that passed its limit.
    int heardCount(Cue cue) const { return source(cue).playCount() - source(cue).limitedCount(); }
    Music music() const { return static_cast<Music>(m_music.current()); }
    const platform::MusicPlayer& musicPlayer() const { return m_music; }
    static const char* fileName(Cue cue);

private:
    static std::size_t index(Cue cue) { return static_cast<std::size_t>(cue); }
    double now() const { return m_clock ? m_clock->unscaledTime : 0; }

    const platform::Time* m_clock;

    std::array<std::unique_ptr<platform::SoundSource>, CueCount> m_sources;
    platform::MusicPlayer m_music;
    struct Contact {
        Cue cue;
        float speed;
    };
    std::optional<Contact> m_pendingContact;
    double m_lastContact = -ContactInterval;
};

// Calls GameSounds::flushContacts after each frame's updates.
class ContactSoundFlush : public platform::EngineSystem {
public:
    ContactSoundFlush(platform::Engine& engine, GameSounds& sounds) : m_engine(engine), m_sounds(sounds) {}
    void afterUpdate() override;

private:
    platform::Engine& m_engine;
    GameSounds& m_sounds;
};

} // namespace Game
