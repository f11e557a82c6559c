// Member-by-member overlay of the remote defaults.
#include "remote/DefaultValues.h"

#include "platform/core/CheckedNumber.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace Game {

namespace {
// Assigns only after the conversion has succeeded, so a bad member throws with its own field still
// unchanged.
void overwrite(const nlohmann::ordered_json& values, const char* name, std::int32_t& field) {
    auto it = values.find(name);
    if (it == values.end() || it->is_null()) return;
    std::optional<std::int32_t> number = DefaultValues::asInt32(*it);
    if (!number) throw std::runtime_error(std::string(name) + " is not a 32-bit integer: " + it->dump());
    field = *number;
}
} // namespace

std::optional<std::int32_t> DefaultValues::asInt32(const nlohmann::ordered_json& value) {
    // Whole numbers written as floats (11.0, 1e3) count, as everywhere else; 2.5 does not.
    return platform::checkedNumber<std::int32_t>(value);
}

// Applying remote data calls this twice on one object, first with the defaults and then with the
// player's test, so the test's members win.
void DefaultValues::overwriteFrom(const nlohmann::ordered_json& values) {
    if (!values.is_object())
        throw std::runtime_error("expected an object of default values, got " + values.dump());
    // The order decides what a failure leaves behind: a bad interstitials_time_after_start throws
    // after the first two fields were written and before InABTestsFilter is looked at.
    overwrite(values, "interstitials_lifetime_collect", interstitials_lifetime_collect);
    overwrite(values, "interstitials_frequecy", interstitials_frequecy);
    overwrite(values, "interstitials_time_after_start", interstitials_time_after_start);
    overwrite(values, "InABTestsFilter", InABTestsFilter);
}

} // namespace Game
