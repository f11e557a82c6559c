// Decimal numbers read from text the same way in every build and every locale: "1.5", "-2e3",
// "inf". The whole text must be the number: no space, no leading '+', no hexadecimal.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

// None for an empty or partly numeric text, and for a value outside the type's range.
std::optional<double> parseDouble(std::string_view text);
std::optional<float> parseFloat(std::string_view text);

// The strtod form of parseDouble, for a standard library without floating-point from_chars
// (the browser's libc++); exposed so that both forms can be checked against one table.
std::optional<double> parseDoubleWithStrtod(std::string_view text);

} // namespace platform
