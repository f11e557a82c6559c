// Internal to the cross-promotion kit: the two panel templates, "Prefabs/PanelFullscreen"
// and "Prefabs/PanelFullscreenVideo", authored here so the kit works in any host. They are
// added to the engine's template library unless the host registered its own first.
#pragma once

#include <string>

namespace platform {
class TemplateLibrary;
}

namespace TevKit {

constexpr const char* PanelFullscreenTemplate = "Prefabs/PanelFullscreen";
constexpr const char* PanelFullscreenVideoTemplate = "Prefabs/PanelFullscreenVideo";

// `fontsDirectory` holds the close button's font; empty: the engine's assets' fonts.
void RegisterPanelTemplates(platform::TemplateLibrary& templates, const std::string& fontsDirectory);

} // namespace TevKit
