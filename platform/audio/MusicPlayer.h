// Music loops played on the device's two music channels, one at a time, cross-faded: the loop
// that takes over fades in on one channel while the one before fades out on the other. The
// channels carry the mixer's "Music" level. Without an open device it only keeps track of
// which loop would play, so headless runs and tests behave alike.
#pragma once

#include <filesystem>
#include <vector>

struct Mix_Chunk;

namespace platform {

class AudioDevice;

class MusicPlayer {
public:
    static constexpr int NoLoop = -1;

    // The device may be null; it must outlive the player. Files are read on first play.
    MusicPlayer(AudioDevice* device, std::vector<std::filesystem::path> loopFiles);
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Cross-fades to loop `index` (NoLoop: fades the music out) over `fadeMilliseconds`.
    // Asking for the loop already playing changes nothing.
    void crossFadeTo(int index, int fadeMilliseconds);
    int current() const { return m_current; }
    // Changes of loop so far, heard or not.
    int changeCount() const { return m_changeCount; }
    // True when the current loop reached a music channel.
    bool isAudible() const { return m_audible; }

private:
    Mix_Chunk* loop(int index);

    AudioDevice* m_device;
    std::vector<std::filesystem::path> m_files;
    std::vector<Mix_Chunk*> m_chunks;
    std::vector<bool> m_failed;
    int m_current = NoLoop;
    int m_channelSlot = 0; // which of the two music channels the current loop plays on
    int m_changeCount = 0;
    bool m_audible = false;
};

} // namespace platform
