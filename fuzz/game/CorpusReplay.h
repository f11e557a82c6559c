// Replays a game fuzz target's seed corpus, and every seed cut short at a spread of lengths,
// through the target's body in the normal build, so the parsers meet damaged input without
// Clang.
#pragma once

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace gamefuzz {

inline std::vector<std::string> corpus(const std::string& target) {
    std::vector<std::string> inputs;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(CORVEL_SOURCE_DIR) +
                                                                 "/fuzz/game/corpus/" + target)) {
        std::ifstream in(entry.path(), std::ios::binary);
        inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return inputs;
}

inline void replay(const std::string& target, int (*body)(const std::uint8_t*, std::size_t)) {
    std::vector<std::string> inputs = corpus(target);
    ASSERT_GE(inputs.size(), 3u) << target;
    platform::Log::setConsoleEnabled(false);
    for (const std::string& input : inputs) {
        const size_t step = std::max<size_t>(1, input.size() / 64);
        for (size_t cut = input.size();; cut -= std::min(cut, step)) {
            EXPECT_EQ(body(reinterpret_cast<const std::uint8_t*>(input.data()), cut), 0) << target;
            if (cut == 0) break;
        }
    }
    platform::Log::setConsoleEnabled(true);
}

} // namespace gamefuzz
