// Which bot plays under --autoplay: the aimed one plays like a quick human, the masher
// alternates the flippers blindly, the idle one never touches them. All three press the
// popups' buttons, so a run goes on from level to level and from loss to retry.
#pragma once

#include <optional>
#include <string_view>

namespace content {

enum class BotKind { Aimed, Masher, Idle };

inline constexpr BotKind BotKinds[] = {BotKind::Aimed, BotKind::Masher, BotKind::Idle};

// "aimed", "masher", "idle".
const char* botKindName(BotKind kind);
// The kind of that name, or none.
std::optional<BotKind> botKindNamed(std::string_view name);

} // namespace content
