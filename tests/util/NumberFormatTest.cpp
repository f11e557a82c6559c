// General-format number text in a culture.
#include "util/NumberFormat.h"
#include "platform/device/CultureDatabase.h"

#include <gtest/gtest.h>

namespace {

using Game::Utils::NumberFormat;

// Checks number text in a given culture: a float keeps at most seven significant digits and loses
// trailing zeros. Values stay in fixed form from 0.0001 up to seven whole digits, and beyond that
// they take an exponent of at least two digits, as in 12345678 giving 1.234568E+07. Integers take
// the culture's minus sign but no group separators.
TEST(NumberFormatGeneral, KeepsSevenDigitsAndSwitchesToScientificOutsideTheFixedRange) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0"},
        {1.5f, "1.5"},
        {-2.25f, "-2.25"},
        {100.0f, "100"},
        {123.456787f, "123.4568"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {1e15f, "1E+15"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {0.000123f, "0.000123"},
    };
    const auto& invariant = platform::CultureDatabase::invariant();
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(NumberFormat::FormatGeneral(value, invariant), expected) << value;
}

TEST(NumberFormatGeneral, UsesTheCulturesSymbols) {
    platform::CultureInfo culture;
    culture.decimalSeparator = ",";
    culture.negativeSign = "\xE2\x88\x92"; // U+2212
    // The literal is split because a hex escape takes in every hex digit that follows; joined,
    // \x92 would swallow the 1 after it.
    EXPECT_EQ(NumberFormat::FormatGeneral(-1.5f, culture), "\xE2\x88\x92"
                                                           "1,5");
    // The culture's minus sign is used in the exponent as well as in front of the number.
    EXPECT_EQ(NumberFormat::FormatGeneral(0.00001f, culture), "1E\xE2\x88\x92"
                                                              "05");
    EXPECT_EQ(NumberFormat::FormatInteger(-1234567, culture), "\xE2\x88\x92"
                                                              "1234567");
    EXPECT_EQ(NumberFormat::FormatInteger(1234567, culture), "1234567"); // never grouped
}

} // namespace
