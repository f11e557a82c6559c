// Internal to the cross-promotion kit: the configuration document as the server sends it and
// the cache keeps it, read by key name into these records (unknown keys ignored) and written
// back with the keys in declaration order. A value of the wrong JSON type, or a number
// outside its width, reads as absent, so damaged or hostile text never throws past here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TevKit {

struct InterstitialMedia {
    std::optional<std::string> url_portrait;
    std::optional<std::string> url_landscape;
    std::optional<std::string> url_video;
};

struct InterstitialPlacement {
    std::optional<std::int32_t> id;
    std::optional<std::string> type;   // the placement's name
    std::optional<std::string> layout; // the placement type's name, any letter case
    std::optional<InterstitialMedia> media;
};

struct NativePlacement {
    std::optional<std::string> type;
    std::optional<std::int32_t> id;
};

// The app description every campaign carries.
struct CampaignApp {
    std::optional<std::string> title;
    std::optional<std::string> link;
    std::optional<std::string> impression_link;
    std::optional<std::string> icon;
    std::optional<std::string> storeId;
    std::optional<std::string> developer;
    std::optional<std::string> version;
    std::optional<float> rating;
    std::optional<std::int32_t> ratingCount;
    std::optional<std::string> description;
};

struct Interstitial : CampaignApp {
    std::optional<std::vector<InterstitialPlacement>> placements;
};

struct Native : CampaignApp {
    std::optional<std::vector<NativePlacement>> placements;
};

struct Square : CampaignApp {
    std::optional<std::string> call_to_action;
    std::optional<std::string> video_title;
    std::optional<std::string> video_app_name;
    std::optional<std::int32_t> urgent;
    std::optional<std::vector<InterstitialPlacement>> placements;
};

struct MyConfig {
    std::optional<std::string> link_click;
    std::optional<std::string> link_redirect;
    std::optional<std::string> link_impression;
    std::optional<std::vector<Square>> square_videos;
    std::optional<std::vector<Native>> natives;
    std::optional<std::vector<Interstitial>> interstitials;
};

struct ConfigBody {
    std::optional<bool> success;
    std::optional<MyConfig> results;
};

// Longest document text the kit reads; longer text is refused unread.
constexpr std::size_t MaxConfigTextBytes = 4u << 20;

// None, with the reason in `error`, when the text is not a JSON object within the limits.
std::optional<ConfigBody> ReadConfigBody(std::string_view text, std::string* error = nullptr);
std::optional<MyConfig> ReadMyConfig(std::string_view text, std::string* error = nullptr);
// Keys in declaration order, absent values left out; ReadMyConfig gives the same record back.
std::string WriteMyConfig(const MyConfig& config);

} // namespace TevKit
