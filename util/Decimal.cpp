// Decimal construction from scaled integers and floats.
#include "util/Decimal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace Game::Helpers {

using platform::BigInteger;

Decimal Decimal::FromScaled(const BigInteger& unscaled, int scale) {
    if (scale < 0 || scale > MaxScale)
        throw std::out_of_range("Decimal - scale " + std::to_string(scale) + " is outside 0..28");
    // The words are cut from the absolute value, with the sign kept apart; zero is never negative
    // here.
    BigInteger magnitude = abs(unscaled);
    if ((magnitude >> 96) != 0) throw std::out_of_range("Decimal - magnitude does not fit 96 bits");
    Decimal d;
    d.lo = static_cast<std::uint32_t>(magnitude & 0xFFFFFFFFu);
    d.mid = static_cast<std::uint32_t>((magnitude >> 32) & 0xFFFFFFFFu);
    d.hi = static_cast<std::uint32_t>((magnitude >> 64) & 0xFFFFFFFFu);
    d.negative = unscaled < 0;
    d.scale = scale;
    // Trailing zeros stay: 150 at scale 2 and 15 at scale 1 are the same number but compare
    // unequal, because the comparison goes field by field.
    return d;
}

Decimal Decimal::FromFloat(float value) {
    if (!std::isfinite(value))
        throw std::invalid_argument("Decimal - cannot convert a NaN or infinite float");
    if (value == 0) return {};

    // "%.6e" gives the 7 significant digits, correctly rounded, and the decimal exponent.
    char text[32];
    // For 1.1f the text is "1.100000e+00": the digits give 1100000, the exponent 0 and the scale
    // 6, which the stripping loop below reduces to 11 at scale 1.
    std::snprintf(text, sizeof text, "%.6e", std::fabs(static_cast<double>(value)));
    BigInteger unscaled = 0;
    const char* p = text;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') unscaled = unscaled * 10 + (*p - '0');
    int exponent = *p == 'e' ? std::atoi(p + 1) : 0;

    int scale = 6 - exponent;
    // A large float has no fraction digits left: 1.5e10 starts as 1500000 at scale -4 and becomes
    // 15000000000 at scale 0.
    if (scale < 0) {
        unscaled *= pow(BigInteger(10), static_cast<unsigned>(-scale));
        scale = 0;
    }
    if (scale > MaxScale) {
        // Drop the digits the scale cannot hold in one step, rounding half to even (stepwise
        // rounding would round twice).
        BigInteger divisor = pow(BigInteger(10), static_cast<unsigned>(scale - MaxScale));
        // For 1.234567e-25 the scale is 31, so the divisor is 1000: 1234 remains with remainder
        // 567, and as 1134 exceeds 1000 it rounds up to 1235 at scale 28.
        BigInteger remainder = unscaled % divisor;
        unscaled /= divisor;
        BigInteger twice = remainder * 2;
        if (twice > divisor || (twice == divisor && (unscaled & 1) != 0)) ++unscaled;
        scale = MaxScale;
    }
    while (scale > 0 && unscaled != 0 && unscaled % 10 == 0) {
        unscaled /= 10;
        --scale;
    }
    // A value rounded away to nothing returns plain zero, without sign or scale.
    if (unscaled == 0) return {};
    if ((unscaled >> 96) != 0)
        throw std::overflow_error("Decimal - float " + std::string(text) + " is too large for a decimal");
    return FromScaled(value < 0 ? BigInteger(-unscaled) : unscaled, scale);
}

BigInteger Decimal::Magnitude() const {
    return (BigInteger(hi) << 64) | (BigInteger(mid) << 32) | BigInteger(lo);
}

std::string Decimal::ToString() const {
    std::string digits = Magnitude().str();
    // Pads so that a digit stands before the point: 5 at scale 3 becomes "0005", then "0.005".
    if (static_cast<int>(digits.size()) <= scale)
        digits.insert(0, static_cast<size_t>(scale) - digits.size() + 1, '0');
    if (scale > 0) digits.insert(digits.size() - static_cast<size_t>(scale), ".");
    return negative ? "-" + digits : digits;
}

} // namespace Game::Helpers
