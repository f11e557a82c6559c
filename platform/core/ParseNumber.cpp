/*
 * Turns a whole text into a double or float, or into nothing when any character is left over or
 * the value is out of range. The build picks one path: from_chars on the caller's characters where
 * the library has it for floating point, otherwise strtod on a copy, which parseFloat then
 * narrows.
 */
#include "platform/core/ParseNumber.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#if defined(__cpp_lib_to_chars) || (defined(_GLIBCXX_RELEASE) && _GLIBCXX_RELEASE >= 11)
#include <charconv>
#define CORVEL_FLOAT_FROM_CHARS 1
#endif

namespace platform {

std::optional<double> parseDoubleWithStrtod(std::string_view text) {
    // strtod also takes what from_chars refuses: leading space, a '+', hexadecimal.
    if (text.empty() || text.front() == '+' || text.find_first_of("xX \t\n\v\f\r") != std::string_view::npos)
        return std::nullopt;
    const std::string copy(text); // strtod needs the terminating zero
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an older ERANGE would reject a
    // good number.
    errno = 0;
    // musl's strtod, the one this form serves, reads '.' whatever the locale.
    const double value = std::strtod(copy.c_str(), &end);
    // "1.5abc" stops strtod after 3 of 6 characters; a zero byte inside the text also stops it
    // short of size().
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return std::nullopt;
    return value;
}

std::optional<double> parseDouble(std::string_view text) {
#ifdef CORVEL_FLOAT_FROM_CHARS
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
#else
    return parseDoubleWithStrtod(text);
#endif
}

std::optional<float> parseFloat(std::string_view text) {
#ifdef CORVEL_FLOAT_FROM_CHARS
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
#else
    const std::optional<double> value = parseDoubleWithStrtod(text);
    // "1e39" fits a double but not a float, so it is refused before the cast; infinity and NaN
    // pass through.
    if (!value || (std::isfinite(*value) && std::fabs(*value) > std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(*value);
#endif
}

} // namespace platform
