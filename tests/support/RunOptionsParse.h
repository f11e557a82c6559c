// The game's command line parsed from a list of words, as main() would get them after the
// program's name: true when the run would go on (no usage error, no help or version asked).
#pragma once

#include "content/RunOptions.h"

#include <string>
#include <vector>

namespace corvel::test {

inline bool parseRunWords(std::vector<std::string> words, content::RunOptions& options, std::string& error) {
    words.insert(words.begin(), "corvel-yard");
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    return content::parseRunOptions(static_cast<int>(argv.size()), argv.data(), options, error) ==
           platform::cli::Parsed::Run;
}

} // namespace corvel::test
