// Reads the configuration's colour gradients: a JSON list whose entries hold "colorKeys"
// ([{"color": "#RRGGBB", "time": 0..1}, ...], at least one), optional "alphaKeys"
// ([{"alpha": 0..1, "time": 0..1}, ...], opaque when absent) and an optional "mode" ("Blend"
// or "Fixed"). A broken entry is logged and left out; the rest keep their order.
#pragma once

#include "platform/core/Math.h"
#include "platform/render/Gradient.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Game {

class GradientList {
public:
    static std::vector<platform::Gradient> parse(const nlohmann::json& list);
    // "#RRGGBB", opaque; nothing for anything else.
    static std::optional<platform::Color> parseColor(const std::string& text);
};

} // namespace Game
