// Public header of the cross-promotion kit: the description of a promoted app that the kit
// hands to the host game (natives) and takes back when the player taps it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class Texture;
}

namespace TevKit {

struct AppInfos {
    std::string title;
    std::string link;            // the campaign's click tracking link
    std::string impression_link; // the campaign's impression tracking link
    // The icon ready for display: the whole texture, pivot at its lower-left corner. Null
    // unless the description was asked for with its picture.
    std::shared_ptr<platform::Texture> icon;
    std::string storeId; // empty: the app has no store identifier and matches no placement
    std::string developer;
    std::string version;
    float rating = 0;
    std::int32_t ratingCount = 0;
    std::string description;

    AppInfos() = default;
    AppInfos(const AppInfos&) = default;
    AppInfos& operator=(const AppInfos&) = default;
};

} // namespace TevKit
