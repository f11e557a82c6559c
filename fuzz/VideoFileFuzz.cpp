// Fuzz target: a downloaded video file opened and prepared by the engine's video player, as
// the displayer does before a video show. It must end prepared or failed, within the size limit.
#include "fuzz/KitFuzzTargets.h"

#include "platform/video/VideoPlayer.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kitfuzz {

int VideoFile(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("corvel-fuzz-video-" + std::to_string(getpid()) + ".mp4");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        platform::VideoPlayer player;
        player.setUrl(file);
        player.prepare();
        if (player.isPrepared() == player.hasFailed()) std::abort();
        if (player.isPrepared() &&
            (player.width() <= 0 || player.width() > platform::VideoPlayer::MaxFrameSide ||
             player.height() <= 0 || player.height() > platform::VideoPlayer::MaxFrameSide))
            std::abort();
    }
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return 0;
}

} // namespace kitfuzz

#ifndef CORVEL_FUZZ_NO_ENTRY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return kitfuzz::Quietly(kitfuzz::VideoFile, data, size);
}
#endif
