// Where a drawn text broke into lines: a checker shared by the text tests of the engine and of
// the game's screens.
#pragma once

#include <string>
#include <vector>

namespace corvel::test {

// True when the lines, in order, are the text with each break at a space (the space dropped)
// or right after a Japanese comma or full stop: no word was cut.
inline bool breaksOnlyBetweenWords(const std::string& text, const std::vector<std::string>& lines) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (text.compare(at, lines[i].size(), lines[i]) != 0) return false;
        at += lines[i].size();
        if (i + 1 == lines.size()) break;
        if (at < text.size() && text[at] == ' ')
            ++at;
        else if (!(lines[i].ends_with("\u3001") || lines[i].ends_with("\u3002")))
            return false;
    }
    return at == text.size();
}

inline std::string joinedLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += (out.empty() ? "" : "|") + line;
    return out;
}

} // namespace corvel::test
