// Replays the seed corpora of the kit's fuzz targets, and every prefix of each seed, through
// the targets' bodies in the normal build, so the parsers meet damaged text without Clang.
#include "tests/support/KitHarness.h"

#include "fuzz/KitFuzzTargets.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::vector<std::string> corpus(const std::string& target) {
    std::vector<std::string> inputs;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(CORVEL_SOURCE_DIR) + "/fuzz/corpus/" + target)) {
        std::ifstream in(entry.path(), std::ios::binary);
        inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return inputs;
}

template <class Body> void replay(const std::string& target, Body body) {
    std::vector<std::string> inputs = corpus(target);
    ASSERT_GE(inputs.size(), 3u) << target;
    platform::Log::setConsoleEnabled(false);
    for (const std::string& input : inputs) {
        // Each seed whole, then cut short at a spread of lengths.
        size_t step = std::max<size_t>(1, input.size() / 64);
        for (size_t length = input.size() + step; length-- > 0;) {
            size_t cut = std::min(length, input.size());
            EXPECT_EQ(body(reinterpret_cast<const std::uint8_t*>(input.data()), cut), 0);
            if (length < step) break;
            length -= step - 1;
        }
    }
    platform::Log::setConsoleEnabled(true);
}

} // namespace

TEST(FuzzCorpus, ConfigDocument) {
    corvel::test::KitState state;
    replay("config_document", kitfuzz::ConfigDocument);
}

TEST(FuzzCorpus, ConfigCache) {
    corvel::test::KitHarness kit; // the engine and preference store the body uses
    replay("config_cache", kitfuzz::ConfigCache);
}

TEST(FuzzCorpus, CreativePicture) {
    replay("creative_picture", kitfuzz::CreativePicture);
}

TEST(FuzzCorpus, VideoFile) {
    replay("video_file", kitfuzz::VideoFile);
}

TEST(FuzzCorpus, VideoPlayback) {
    replay("video_playback", kitfuzz::VideoPlayback);
}
