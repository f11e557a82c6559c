// Internal to the cross-promotion kit: the two panel templates, "Prefabs/PanelFullscreen"
// and "Prefabs/PanelFullscreenVideo", authored here so the kit works in any host. They are
// added to the engine's template library unless the host registered its own first.
#pragma once

namespace platform {
class TemplateLibrary;
}

namespace TevKit {

constexpr const char* PanelFullscreenTemplate = "Prefabs/PanelFullscreen";
constexpr const char* PanelFullscreenVideoTemplate = "Prefabs/PanelFullscreenVideo";

void RegisterPanelTemplates(platform::TemplateLibrary& templates);

} // namespace TevKit
