// A whole file as a string (empty when it cannot be read): a child process's output, a
// written picture, a document to compare.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace corvel::test {

inline std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace corvel::test
