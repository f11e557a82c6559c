// Inspector markers for authored fields. Only an editor reads them; the game never does,
// so they carry their values and nothing else.
#pragma once

namespace Game {

struct MaxAttribute {
    float max;
    explicit MaxAttribute(float max_) : max(max_) {}
};

struct MinAttribute {
    float min;
    explicit MinAttribute(float min_) : min(min_) {}
};

// Shown read-only; with onlyRuntime, only while the game runs.
struct ShowOnlyAttribute {
    bool onlyRuntime = false;
    ShowOnlyAttribute() = default;
    explicit ShowOnlyAttribute(bool isOnlyRuntime) : onlyRuntime(isOnlyRuntime) {}
};

} // namespace Game
