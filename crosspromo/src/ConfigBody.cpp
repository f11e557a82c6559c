// Reading and writing of the configuration records with nlohmann/json, with type and range
// checks on every value and a nesting limit on the text.
#include "crosspromo/src/ConfigBody.h"

#include "platform/core/CheckedNumber.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace TevKit {

namespace {

using Json = nlohmann::ordered_json;

// Deeper than any document of the server; stops hostile nesting before it costs anything.
constexpr int kMaxDepth = 32;

// A null pointer means the key is missing; a key whose value is JSON null still gives a pointer,
// and the callers' type checks sort that out. The pointer leads into `object`, so it is good only
// while that object lives unchanged.
const Json* member(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A missing key and a value of another type look the same to the caller: a "title" of 5 reads as
// absent. An empty string counts as present.
std::optional<std::string> readString(const Json& object, const char* key) {
    const Json* value = member(object, key);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

// Whole numbers, whether written 3 or 3.0; 2.5 is not a count.
std::optional<std::int32_t> readInt32(const Json& object, const char* key) {
    const Json* value = member(object, key);
    if (!value) return std::nullopt;
    return platform::checkedNumber<std::int32_t>(*value);
}

std::optional<float> readFloat(const Json& object, const char* key) {
    const Json* value = member(object, key);
    if (!value) return std::nullopt;
    return platform::checkedNumber<float>(*value);
}

// Only JSON true and false pass; 1 or "true" reads as absent.
std::optional<bool> readBool(const Json& object, const char* key) {
    const Json* value = member(object, key);
    if (!value || !value->is_boolean()) return std::nullopt;
    return value->get<bool>();
}

// Elements that are not objects are left out; an array of another type reads as absent.
template <class T, class Read>
std::optional<std::vector<T>> readArray(const Json& object, const char* key, Read read) {
    // Absent and empty stay distinct: a missing key gives no vector, [] gives an empty one. From
    // [1, {}] comes one item, with whatever `read` makes of an empty object.
    const Json* value = member(object, key);
    if (!value || !value->is_array()) return std::nullopt;
    std::vector<T> items;
    for (const Json& element : *value)
        if (element.is_object()) items.push_back(read(element));
    return items;
}

InterstitialMedia readMedia(const Json& object) {
    // The values go in by position and all have the same type, so a swapped pair would still
    // compile and put one URL in another's place.
    return {readString(object, "url_portrait"), readString(object, "url_landscape"),
            readString(object, "url_video")};
}

InterstitialPlacement readInterstitialPlacement(const Json& object) {
    InterstitialPlacement entry;
    entry.id = readInt32(object, "id");
    entry.type = readString(object, "type");
    entry.layout = readString(object, "layout");
    // A media value that is not an object leaves the field absent, while an empty object gives a
    // media record with no URLs.
    if (const Json* media = member(object, "media"); media && media->is_object())
        entry.media = readMedia(*media);
    return entry;
}

NativePlacement readNativePlacement(const Json& object) {
    return {readString(object, "type"), readInt32(object, "id")};
}

// Fills the part that all three campaign kinds share; each campaign reader calls it first, then
// adds its own fields and placements.
void readApp(const Json& object, CampaignApp& app) {
    app.title = readString(object, "title");
    app.link = readString(object, "link");
    app.impression_link = readString(object, "impression_link");
    app.icon = readString(object, "icon");
    app.storeId = readString(object, "storeId");
    app.developer = readString(object, "developer");
    app.version = readString(object, "version");
    app.rating = readFloat(object, "rating");
    app.ratingCount = readInt32(object, "ratingCount");
    app.description = readString(object, "description");
}

Interstitial readInterstitial(const Json& object) {
    Interstitial campaign;
    readApp(object, campaign);
    campaign.placements = readArray<InterstitialPlacement>(object, "placements", readInterstitialPlacement);
    return campaign;
}

Native readNative(const Json& object) {
    Native campaign;
    readApp(object, campaign);
    campaign.placements = readArray<NativePlacement>(object, "placements", readNativePlacement);
    return campaign;
}

Square readSquare(const Json& object) {
    Square campaign;
    readApp(object, campaign);
    campaign.call_to_action = readString(object, "call_to_action");
    campaign.video_title = readString(object, "video_title");
    campaign.video_app_name = readString(object, "video_app_name");
    campaign.urgent = readInt32(object, "urgent");
    campaign.placements = readArray<InterstitialPlacement>(object, "placements", readInterstitialPlacement);
    return campaign;
}

// No field is required here: whatever is missing or of the wrong type stays absent, and the
// reading itself never fails for it. Both public readers end up here.
MyConfig readConfig(const Json& object) {
    MyConfig config;
    config.link_click = readString(object, "link_click");
    config.link_redirect = readString(object, "link_redirect");
    config.link_impression = readString(object, "link_impression");
    config.square_videos = readArray<Square>(object, "square_videos", readSquare);
    config.natives = readArray<Native>(object, "natives", readNative);
    config.interstitials = readArray<Interstitial>(object, "interstitials", readInterstitial);
    return config;
}

// The gate both public readers pass through: it yields a JSON object or nothing. `error` may be
// null and is written only on failure, so a successful call leaves the caller's string as it was.
std::optional<Json> parseObject(std::string_view text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Json> {
        if (error) *error = why;
        return std::nullopt;
    };
    // Checked before parsing, so an oversized text costs no parsing work; a text of exactly the
    // limit is let through.
    if (text.size() > MaxConfigTextBytes) return fail("the text is longer than the limit");
    Json::parser_callback_t limitDepth = [](int depth, Json::parse_event_t, Json&) {
        // Throwing stops the parse at once, whereas returning false would only drop the element
        // and read on. The outermost object starts at depth 0 and its keys are at depth 1, so an
        // object starting at depth 32 passes and the first key inside it, at 33, ends the parse.
        if (depth > kMaxDepth) throw std::length_error("nested too deeply");
        return true;
    };
    try {
        Json document = Json::parse(text.begin(), text.end(), limitDepth);
        // An array or a bare number is valid JSON too, but the readers look up their fields by
        // key.
        if (!document.is_object()) return fail("the text is not a JSON object");
        return document;
    } catch (const std::exception& e) {
        // Malformed text and the depth limit both arrive here as exceptions, so neither gets out
        // to the caller.
        return fail(std::string("the text is not JSON: ") + e.what());
    }
}

// An absent value leaves its key out instead of writing null, so it reads back as absent.
template <class T> void put(Json& object, const char* key, const std::optional<T>& value) {
    if (value) object[key] = *value;
}

Json writeMedia(const InterstitialMedia& media) {
    // Started as an object explicitly: a default value is null, and media without any URL would
    // then read back as absent instead of empty.
    Json object = Json::object();
    put(object, "url_portrait", media.url_portrait);
    put(object, "url_landscape", media.url_landscape);
    put(object, "url_video", media.url_video);
    return object;
}

Json writeEntries(const std::vector<InterstitialPlacement>& entries) {
    // An empty list must come out as [], because null would be read back as no list at all.
    Json array = Json::array();
    for (const auto& entry : entries) {
        Json object = Json::object();
        put(object, "id", entry.id);
        put(object, "type", entry.type);
        put(object, "layout", entry.layout);
        if (entry.media) object["media"] = writeMedia(*entry.media);
        array.push_back(std::move(object));
    }
    return array;
}

Json writeEntries(const std::vector<NativePlacement>& entries) {
    Json array = Json::array();
    for (const auto& entry : entries) {
        Json object = Json::object();
        put(object, "type", entry.type);
        put(object, "id", entry.id);
        array.push_back(std::move(object));
    }
    return array;
}

// The shared fields are written in two halves because the JSON type keeps insertion order: a
// square campaign's own fields go between the icon and the store identifier.
void writeAppHead(Json& object, const CampaignApp& app) {
    put(object, "title", app.title);
    put(object, "link", app.link);
    put(object, "impression_link", app.impression_link);
    put(object, "icon", app.icon);
}

void writeAppTail(Json& object, const CampaignApp& app) {
    put(object, "storeId", app.storeId);
    put(object, "developer", app.developer);
    put(object, "version", app.version);
    put(object, "rating", app.rating);
    put(object, "ratingCount", app.ratingCount);
    put(object, "description", app.description);
}

template <class Campaign> Json writeCampaigns(const std::vector<Campaign>& campaigns) {
    Json array = Json::array();
    for (const Campaign& campaign : campaigns) {
        Json object = Json::object();
        writeAppHead(object, campaign);
        // Settled at compile time, so the other campaign types need not have these members.
        if constexpr (std::is_same_v<Campaign, Square>) {
            put(object, "call_to_action", campaign.call_to_action);
            put(object, "video_title", campaign.video_title);
            put(object, "video_app_name", campaign.video_app_name);
            put(object, "urgent", campaign.urgent);
        }
        writeAppTail(object, campaign);
        // The entry type picks the overload: native campaigns write type and id, the others also
        // layout and media.
        if (campaign.placements) object["placements"] = writeEntries(*campaign.placements);
        array.push_back(std::move(object));
    }
    return array;
}

} // namespace

// Fails only when the text is no JSON object within the limits. An answer without "success" or
// "results" still gives a body, with those fields absent, so the caller has to check them.
std::optional<ConfigBody> ReadConfigBody(std::string_view text, std::string* error) {
    std::optional<Json> document = parseObject(text, error);
    if (!document) return std::nullopt;
    ConfigBody body;
    body.success = readBool(*document, "success");
    if (const Json* results = member(*document, "results"); results && results->is_object())
        body.results = readConfig(*results);
    return body;
}

// Takes the configuration at the top level, without the "results" wrapper, which is the form
// WriteMyConfig produces. An empty object gives a configuration with every field absent, not a
// failure.
std::optional<MyConfig> ReadMyConfig(std::string_view text, std::string* error) {
    std::optional<Json> document = parseObject(text, error);
    if (!document) return std::nullopt;
    return readConfig(*document);
}

std::string WriteMyConfig(const MyConfig& config) {
    Json object = Json::object();
    put(object, "link_click", config.link_click);
    put(object, "link_redirect", config.link_redirect);
    put(object, "link_impression", config.link_impression);
    if (config.square_videos) object["square_videos"] = writeCampaigns(*config.square_videos);
    if (config.natives) object["natives"] = writeCampaigns(*config.natives);
    if (config.interstitials) object["interstitials"] = writeCampaigns(*config.interstitials);
    // -1 puts everything on one line, and false leaves non-ASCII text as UTF-8. With `replace`,
    // invalid UTF-8 in a string becomes the replacement character; the default handler would
    // throw.
    return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace TevKit
