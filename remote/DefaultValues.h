// The interstitial timing values and the A/B-test join percentage that the remote-data
// document sets, with the built-in defaults. The JSON member names are the field names.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace Game {

struct DefaultValues {
    std::int32_t interstitials_lifetime_collect = 1;
    std::int32_t interstitials_frequecy = 30;
    std::int32_t interstitials_time_after_start = 60;
    std::int32_t InABTestsFilter = 20; // percent of new players drawn into a test

    // Overwrites the fields whose members `values` holds; absent and null members leave a
    // field as it is. Throws std::runtime_error when `values` is not an object or a member
    // is not a 32-bit integer; fields overwritten before the bad member keep their values.
    void overwriteFrom(const nlohmann::ordered_json& values);

    // The value when it is a whole number (written 11 or 11.0) that fits 32 signed bits.
    static std::optional<std::int32_t> asInt32(const nlohmann::ordered_json& value);

    bool operator==(const DefaultValues&) const = default;
};

} // namespace Game
