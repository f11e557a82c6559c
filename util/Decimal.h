// A decimal number as the saved data and the float helpers see it: a 96-bit unsigned
// magnitude in three 32-bit words, a sign and a power-of-ten scale from 0 to 28.
#pragma once

#include "platform/storage/BigInteger.h"

#include <cstdint>
#include <string>

namespace Game::Helpers {

struct Decimal {
    static constexpr int MaxScale = 28;

    std::uint32_t lo = 0;
    std::uint32_t mid = 0;
    std::uint32_t hi = 0;
    bool negative = false;
    int scale = 0; // the value is ±magnitude / 10^scale

    // ±unscaled / 10^scale; throws std::out_of_range when the magnitude needs more than 96 bits
    // or the scale is outside 0..28.
    static Decimal FromScaled(const platform::BigInteger& unscaled, int scale);

    // The float rounded to 7 significant digits (so 1.1f is exactly 1.1), trailing zeros dropped;
    // values below the smallest scale round to it. Throws std::invalid_argument for NaN and
    // infinities and std::overflow_error for magnitudes beyond 96 bits.
    static Decimal FromFloat(float value);

    platform::BigInteger Magnitude() const;
    // Invariant text, scale kept: "-1.50".
    std::string ToString() const;

    bool operator==(const Decimal&) const = default;
};

} // namespace Game::Helpers
