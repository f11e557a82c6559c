// The kit's level filter in front of the engine log. Kit messages carry text from the
// campaign server (URLs, titles, answers): every control character is escaped on the way
// out, so no server text can start a line of its own or send a terminal sequence.
#include "crosspromo/TevLogs.h"

#include "platform/core/Log.h"

namespace TevKit {

std::string TevLogs::Escape(std::string_view text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            if (c < 0x20 || c == 0x7f) {
                out += "\\x";
                out += hex[c >> 4];
                out += hex[c & 0xF];
            } else {
                out += ch; // UTF-8 sequences pass whole
            }
        }
    }
    return out;
}

void TevLogs::Log(std::string_view log, LogLevel eventLevel) {
    if (levelToDisplay == LogLevel::NONE) return;
    if (static_cast<std::int32_t>(eventLevel) < static_cast<std::int32_t>(levelToDisplay)) return;
    platform::Log::info(Escape(log));
}

void TevLogs::LogWarning(std::string_view log) {
    if (levelToDisplay == LogLevel::SOME_EVENTS || levelToDisplay == LogLevel::FEW_EVENTS)
        platform::Log::warning(Escape(log));
}

void TevLogs::LogError(std::string_view log) {
    if (levelToDisplay != LogLevel::NONE) platform::Log::error(Escape(log));
}

} // namespace TevKit
