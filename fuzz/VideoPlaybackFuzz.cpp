// Fuzz target: a downloaded video file played to its end by the engine's video player, frame
// after frame through the frame loop, as a video show plays it. It must end (stopped or
// failed) with every frame shown at the size it was prepared at.
#include "fuzz/KitFuzzTargets.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Texture.h"
#include "platform/video/VideoPlayer.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kitfuzz {

int VideoPlayback(const std::uint8_t* data, std::size_t size) {
    platform::Engine engine;
    const std::filesystem::path file = engine.dataDirectory() / "creative.mp4";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto& player = engine.createObject("Video").addComponent<platform::VideoPlayer>();
    player.setUrl(file);
    player.prepare();
    if (player.isPrepared() == player.hasFailed()) std::abort();
    if (!player.isPrepared()) return 0;
    const int width = player.width(), height = player.height();
    player.play();
    // A minute of video at most: the corpus's files are seconds long.
    for (int frame = 0; frame < 3600 && player.isPlaying(); ++frame) {
        engine.runFrame();
        const auto& texture = player.texture();
        if (!texture || texture->width() != width || texture->height() != height) std::abort();
    }
    if (!player.isPlaying() && !player.hasFailed() &&
        player.frameCount() != static_cast<std::uint64_t>(player.frame() + 1))
        std::abort();
    return 0;
}

} // namespace kitfuzz

#ifndef CORVEL_FUZZ_NO_ENTRY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return kitfuzz::Quietly(kitfuzz::VideoPlayback, data, size);
}
#endif
