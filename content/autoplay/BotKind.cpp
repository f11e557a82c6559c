/*
 * Turns a bot kind into its word and back, with both directions sharing one set of spellings.
 */
#include "content/autoplay/BotKind.h"

namespace content {

const char* botKindName(BotKind kind) {
    switch (kind) {
    case BotKind::Aimed:
        return "aimed";
    case BotKind::Masher:
        return "masher";
    case BotKind::Idle:
        return "idle";
    }
    return "aimed";
}

// The match is exact, so "Aimed" finds nothing.
std::optional<BotKind> botKindNamed(std::string_view name) {
    for (BotKind kind : BotKinds)
        if (name == botKindName(kind)) return kind;
    return std::nullopt;
}

} // namespace content
