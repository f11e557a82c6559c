// The game's servers as the settings file (assets/settings.json) and the environment name
// them; the engine's network settings know none of these names.
#pragma once

#include "platform/net/NetSettings.h"

#include <filesystem>

namespace content {

const platform::NetSettingsSchema& netSettingsSchema();

// The authored file, the CORVEL_* environment over it, and the game's user agent.
platform::NetSettings loadNetSettings(const std::filesystem::path& file);

} // namespace content
