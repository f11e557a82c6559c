// Numbers read from outside documents, converted only when they fit: a JSON number that is out
// of the target's range (or not whole, for an integer) gives nothing rather than the undefined
// behaviour of a plain conversion. Callers log and keep their default.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

namespace platform {

// `value` as a T when it is a number that T holds (floats: finite and within T's range;
// integers: whole and within range); nothing otherwise. `Json` is any nlohmann::basic_json.
template <class T, class Json> std::optional<T> checkedNumber(const Json& value) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    if (value.is_number_unsigned()) {
        const auto v = value.template get<std::uint64_t>();
        if constexpr (std::is_integral_v<T>) {
            if (!std::in_range<T>(v)) return std::nullopt;
        }
        return static_cast<T>(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.template get<std::int64_t>();
        if constexpr (std::is_integral_v<T>) {
            if (!std::in_range<T>(v)) return std::nullopt;
        }
        return static_cast<T>(v);
    }
    if (!value.is_number_float()) return std::nullopt;
    const double v = value.template get<double>();
    if (!std::isfinite(v)) return std::nullopt;
    if constexpr (std::is_integral_v<T>) {
        // Both bounds are powers of two (or 0), so they are exact as doubles.
        const double low = static_cast<double>(std::numeric_limits<T>::min());
        const double high = std::ldexp(1.0, std::numeric_limits<T>::digits);
        if (v != std::trunc(v) || v < low || v >= high) return std::nullopt;
    } else {
        if (std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max())) return std::nullopt;
    }
    return static_cast<T>(v);
}

// a - b, held at the int64 limits instead of overflowing.
inline std::int64_t saturatingSubtract(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    if (!__builtin_sub_overflow(a, b, &out)) return out;
    return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

} // namespace platform
