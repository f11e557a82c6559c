// Internal to the cross-promotion kit: puts a chosen placement on screen and keeps the
// downloaded pictures. Until the presentation panels exist it is a narrow stand-in: a show
// marks the placement seen and reports it on screen at once; Click and Close stand for the
// panel's click areas.
#pragma once

#include "crosspromo/TevPlacement.h"

#include "platform/core/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {
class Texture;
}

namespace TevKit {

class TevDisplayer : public platform::Component {
public:
    std::shared_ptr<TevPlacement> currentPlacement;
    std::map<std::string, std::shared_ptr<platform::Texture>> buffer;

    // Keeps the first texture stored under a name; a null texture stores nothing.
    void PutInCache(const std::string& filename, std::shared_ptr<platform::Texture> toCache);
    // False only for a missing placement.
    bool ShowPlacement(const std::shared_ptr<TevPlacement>& placement, std::function<void()> didShowCallback);

    // What the panel's ad area and its close area do.
    void Click();
    void Close();

protected:
    void onEnable() override { buffer.clear(); }
};

} // namespace TevKit
