// The advertising content as an editor would author it: the ten simulated-ad templates,
// the agent chosen in the settings ("adAgent": "none" or "simulated"; CORVEL_AD_AGENT
// overrides it), and the ad test overlay with the main scene's key that shows it.
#pragma once

#include <filesystem>
#include <string>

class Camera2DResizer;

namespace platform {
class Engine;
}

namespace content {

// The key that shows or hides the ad test overlay in the main scene.
constexpr int AdOverlayKey = 'a';

// "none" or "simulated" from the settings file and the environment; anything else is none.
std::string adAgentSetting(const std::filesystem::path& settingsFile);
// Registers the templates, installs the chosen agent and creates the overlay (hidden) on an
// object that survives scene loads.
void installAds(platform::Engine& engine);
void setAdOverlayShown(platform::Engine& engine, bool shown);
// The main scene's object that turns the overlay on and off with AdOverlayKey.
void buildAdOverlayKey(platform::Engine& engine);
// The main scene's object that stops game time and mutes the game behind every full-screen ad.
void holdGameBehindAds(platform::Engine& engine);
// The main scene's object that fits the field's view above a banner shown at the bottom.
void keepFieldAboveBanner(platform::Engine& engine, Camera2DResizer& framing);

} // namespace content
