/*
 * Turns the authored JSON list into gradients. parse() hands each entry to parseEntry(), which
 * either builds a complete gradient or gives a reason for refusing it; a refused entry is logged
 * and the rest still load. The result can therefore be shorter than the list, and positions in it
 * need not match the authored ones.
 */
#include "shared/GradientList.h"

#include "platform/core/CheckedNumber.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <cctype>

namespace Game {

namespace {
// A time or an alpha: a number, clamped to 0..1.
std::optional<float> unitNumber(const nlohmann::json& key, const char* name) {
    // An absent member and a value that is no usable number look the same to the caller, which
    // then refuses the whole entry. A number outside the range is accepted and clamped: 1.5
    // becomes 1.
    if (!key.contains(name)) return std::nullopt;
    std::optional<float> v = platform::checkedNumber<float>(key.at(name));
    if (!v) return std::nullopt;
    return platform::math::clamp01(*v);
}

// The entry's gradient, or the reason it is refused.
std::optional<platform::Gradient> parseEntry(const nlohmann::json& entry, std::string& why) {
    if (!entry.is_object()) {
        why = "not an object";
        return std::nullopt;
    }
    const auto colors = entry.find("colorKeys");
    if (colors == entry.end() || !colors->is_array() || colors->empty()) {
        why = "no colorKeys";
        return std::nullopt;
    }
    std::vector<platform::GradientColorKey> colorKeys;
    for (const nlohmann::json& key : *colors) {
        // For a key that is not an object, end() is just a placeholder; the is_object() test below
        // runs first, so text is read only when it points at a real member. Otherwise the colour
        // stays empty and the entry is refused.
        const auto text = key.is_object() ? key.find("color") : key.end();
        std::optional<platform::Color> color;
        if (key.is_object() && text != key.end() && text->is_string())
            color = GradientList::parseColor(text->get<std::string>());
        const std::optional<float> time = key.is_object() ? unitNumber(key, "time") : std::nullopt;
        if (!color || !time) {
            why = "a colour key needs \"color\": \"#RRGGBB\" and a numeric \"time\"";
            return std::nullopt;
        }
        colorKeys.push_back({*color, *time});
    }
    // Each pair is alpha, then time: without alphaKeys the gradient is fully opaque from time 0 to
    // time 1.
    std::vector<platform::GradientAlphaKey> alphaKeys{{1, 0}, {1, 1}};
    if (const auto alphas = entry.find("alphaKeys"); alphas != entry.end()) {
        if (!alphas->is_array()) {
            why = "alphaKeys is not a list";
            return std::nullopt;
        }
        // The opaque defaults must go first, or they would mix with the authored keys.
        alphaKeys.clear();
        for (const nlohmann::json& key : *alphas) {
            const std::optional<float> alpha = key.is_object() ? unitNumber(key, "alpha") : std::nullopt;
            const std::optional<float> time = key.is_object() ? unitNumber(key, "time") : std::nullopt;
            if (!alpha || !time) {
                why = "an alpha key needs numeric \"alpha\" and \"time\"";
                return std::nullopt;
            }
            alphaKeys.push_back({*alpha, *time});
        }
    }
    platform::GradientMode mode = platform::GradientMode::Blend;
    if (const auto m = entry.find("mode"); m != entry.end()) {
        // The JSON value is compared directly, so a mode that is not a string, such as 1, equals
        // neither name and is refused rather than throwing. An absent mode means Blend.
        if (*m == "Fixed")
            mode = platform::GradientMode::Fixed;
        else if (*m != "Blend") {
            why = "mode is neither \"Blend\" nor \"Fixed\"";
            return std::nullopt;
        }
    }
    return platform::Gradient(std::move(colorKeys), std::move(alphaKeys), mode);
}
} // namespace

// Accepts exactly seven characters, "#" and six hex digits in either case: "#FF8000" gives red 1,
// green 128/255 (about 0.502) and blue 0. Alpha is set to 1 here, as transparency comes from the
// alpha keys.
std::optional<platform::Color> GradientList::parseColor(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    float channels[3];
    for (int i = 0; i < 3; ++i) {
        int value = 0;
        // Channel i takes the two digits at 1 + 2i, that is at 1, 3 and 5.
        for (char c : text.substr(1 + 2 * static_cast<size_t>(i), 2)) {
            // The cast matters because isxdigit is undefined for negative char values. Past this
            // test c is a hex digit, which the arithmetic below relies on.
            if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
            // For "80" the value goes 0, 8, then 8 * 16 + 0 = 128; a letter counts from 10, so "F"
            // is 15.
            value = value * 16 +
                    (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10);
        }
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return platform::Color{channels[0], channels[1], channels[2], 1};
}

std::vector<platform::Gradient> GradientList::parse(const nlohmann::json& list) {
    std::vector<platform::Gradient> gradients;
    if (!list.is_array()) {
        platform::Log::warning("GameConfig - gradients is not a list; no gradients");
        return gradients;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        // Declared inside the loop so that a reason never carries over to a later entry.
        std::string why;
        if (std::optional<platform::Gradient> gradient = parseEntry(list[i], why))
            gradients.push_back(std::move(*gradient));
        else
            platform::Log::warning("GameConfig - gradient " + std::to_string(i) + " left out: " + why);
    }
    return gradients;
}

} // namespace Game
