// Both forms of the number parser against one table: the browser build uses the strtod form, so
// it must refuse what from_chars refuses, or a setting read fine on one build fails on the other.
#include "platform/core/ParseNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>

namespace {

struct Case {
    std::string_view text;
    std::optional<double> expected;
};

constexpr double inf = std::numeric_limits<double>::infinity();

const Case kCases[] = {
    {"1.5", 1.5},
    {"-2e3", -2000.0},
    {"0", 0.0},
    {"1e-7", 1e-7},
    {".5", 0.5},
    {"inf", inf},
    {"", std::nullopt},
    {"1.5x", std::nullopt},
    {" 1", std::nullopt},
    {"1 ", std::nullopt},
    {"+1", std::nullopt},
    {"0x10", std::nullopt},
    {"1e999", std::nullopt},
    {"-", std::nullopt},
    {"1,5", std::nullopt},
};

TEST(ParseNumber, BothFormsReadTheSameTable) {
    const std::pair<const char*, std::function<std::optional<double>(std::string_view)>> forms[] = {
        {"parseDouble", platform::parseDouble}, {"strtod form", platform::parseDoubleWithStrtod}};
    for (const auto& [name, parse] : forms)
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(name) + " \"" + std::string(c.text) + "\"");
            EXPECT_EQ(parse(c.text), c.expected);
        }
}

TEST(ParseNumber, FloatRefusesWhatAFloatCannotHold) {
    EXPECT_EQ(platform::parseFloat("2.5"), 2.5f);
    EXPECT_EQ(platform::parseFloat("1e39"), std::nullopt);
    EXPECT_EQ(platform::parseFloat("1.5 "), std::nullopt);
    // The display form of big numbers keeps a float's digits: "123.456" is the float's value.
    EXPECT_EQ(platform::parseFloat("123.456"), 123.456f);
}

} // namespace
