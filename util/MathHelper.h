// Number helpers for big integers (coins, experience): the short display form with a
// magnitude suffix (1234 as "1.23K"), exact big-integer-times-float, Fibonacci numbers,
// a weighted random pick and a linear range map.
#pragma once

#include "platform/device/CultureInfo.h"
#include "platform/storage/BigInteger.h"
#include "util/Decimal.h"

#include <array>
#include <cstdint>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Game::Helpers {

class MathHelper {
public:
    // Suffix per group of three digits: index k stands for 10^(3k).
    static constexpr std::array<std::string_view, 23> EndLetters = {
        "",   "K",  "M",  "B",   "T",   "Qa",  "Qi",  "Sx",  "Sp",  "Oc", "No",  "Dc",
        "Ud", "Dd", "Td", "Qad", "Qid", "Sxd", "Spd", "Ocd", "Nod", "Vg", "Uvg",
    };

    // Short form in the current culture (Game::Utils::CurrentCulture): values with at most
    // significantNumbers digits print whole; larger ones show their leading group of three digits,
    // then up to decimalCount more digits (cut, never rounded) while the total stays within
    // significantNumbers, then the suffix. Negative values print as their magnitude after the
    // culture's minus sign. Throws std::out_of_range for magnitudes of 10^69 and above.
    static std::string ConvertToEngineeringNotation(const platform::BigInteger& value, int significantNumbers,
                                                    int decimalCount);
    static std::string ConvertToEngineeringNotation(const platform::BigInteger& value, int significantNumbers,
                                                    int decimalCount, const platform::CultureInfo& culture);

    // b × f with f taken as the decimal of its 7 significant digits, truncated towards zero.
    // Throws like Decimal::FromFloat for NaN, infinities and floats beyond the decimal range.
    static platform::BigInteger MultiplyWithFloat(const platform::BigInteger& b, float f);

    // (±magnitude, 10^scale), not reduced: 1.50 gives (150, 100).
    static std::pair<platform::BigInteger, platform::BigInteger> Fraction(const Decimal& d);

    // 1 for lv = 0, the lv-th Fibonacci number (F(1) = F(2) = 1) for lv ≥ 1, 0 for lv < 0.
    static platform::BigInteger Fibonnaci(int lv);

    // An index drawn with probability proportional to its weight; 0 when every weight is 0.
    // Throws std::invalid_argument for an empty list.
    template <std::uniform_random_bit_generator Engine>
    static int GetRandomWeighted(std::span<const int> weights, Engine& engine);

    // The straight line through (valueMin, resultMin) and (valueMax, resultMax), not clamped.
    static float MapBetween(float value, float valueMin, float valueMax, float resultMin, float resultMax) {
        return (value - valueMax) * ((resultMax - resultMin) / (valueMax - valueMin)) + resultMax;
    }
};

template <std::uniform_random_bit_generator Engine>
int MathHelper::GetRandomWeighted(std::span<const int> weights, Engine& engine) {
    if (weights.empty())
        throw std::invalid_argument("MathHelper.GetRandomWeighted needs at least one weight");
    // 64-bit sums so that large weights cannot overflow.
    std::vector<std::int64_t> sums(weights.size());
    std::int64_t total = 0;
    for (size_t i = 0; i < weights.size(); ++i)
        sums[i] = total += weights[i];
    std::int64_t r = total <= 0 ? 0 : std::uniform_int_distribution<std::int64_t>(0, total - 1)(engine);
    for (size_t i = 0; i < sums.size(); ++i)
        if (r < sums[i]) return static_cast<int>(i);
    return 0;
}

} // namespace Game::Helpers
