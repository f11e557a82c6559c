// Big-integer display form and arithmetic helpers.
#include "util/MathHelper.h"

#include "platform/core/ParseNumber.h"
#include "util/CurrentCulture.h"
#include "util/NumberFormat.h"

#include <algorithm>

namespace Game::Helpers {

using Game::Utils::NumberFormat;

std::string MathHelper::ConvertToEngineeringNotation(const platform::BigInteger& value,
                                                     int significantNumbers, int decimalCount) {
    return ConvertToEngineeringNotation(value, significantNumbers, decimalCount,
                                        Game::Utils::CurrentCulture::forFormatting());
}

std::string MathHelper::ConvertToEngineeringNotation(const platform::BigInteger& value,
                                                     int significantNumbers, int decimalCount,
                                                     const platform::CultureInfo& culture) {
    const std::string digits = platform::BigInteger(abs(value)).str();
    const auto length = static_cast<int>(digits.size());
    // Subtracting 1 keeps full groups together: 6 digits give index 1 (K), 7 digits give 2 (M).
    // The range check comes before the short return, so a value too large throws whatever
    // significantNumbers is.
    const auto suffix = static_cast<size_t>((length - 1) / 3);
    if (suffix >= EndLetters.size())
        throw std::out_of_range("MathHelper.ConvertToEngineeringNotation: " + std::to_string(length) +
                                "-digit value has no magnitude suffix");
    if (length <= significantNumbers) return NumberFormat::FormatInteger(value, culture);
    // The sign goes in front of the magnitude's form, so -1234 reads like 1234.
    const std::string sign = value < 0 ? culture.negativeSign : "";

    // The leading group has one to three digits. With 3 significant numbers and 2 decimals,
    // 1234567 gives lead 1, then "1.23" and "1.23M"; 123456 gives lead 3, which leaves no room for
    // decimals, so "123K".
    const int lead = length % 3 == 0 ? 3 : length % 3;
    std::string shortened = digits.substr(0, static_cast<size_t>(lead));
    if (significantNumbers - lead >= 1) {
        const int decimals = std::clamp(std::min(significantNumbers - lead, decimalCount), 0, length - lead);
        shortened += "." + digits.substr(static_cast<size_t>(lead), static_cast<size_t>(decimals));
    }
    // Through a float on purpose: the display form keeps the float's 7 significant digits.
    const float number = platform::parseFloat(shortened).value_or(0.0f);
    return sign + NumberFormat::FormatGeneral(number, culture) + std::string(EndLetters[suffix]);
}

platform::BigInteger MathHelper::MultiplyWithFloat(const platform::BigInteger& b, float f) {
    auto [numerator, denominator] = Fraction(Decimal::FromFloat(f));
    // Multiplying first keeps the precision: 25 times 1.1 is 25 * 11 / 10 = 27, while dividing
    // first would give 22.
    return b * numerator / denominator;
}

std::pair<platform::BigInteger, platform::BigInteger> MathHelper::Fraction(const Decimal& d) {
    platform::BigInteger numerator = d.Magnitude();
    if (d.negative) numerator = -numerator;
    // The sign sits on the numerator and the denominator is at least 1, so callers can divide by
    // it. Decimal's fields are public, and a negative scale cast to unsigned would become a huge
    // exponent; it is taken as 0.
    return {numerator, pow(platform::BigInteger(10), static_cast<unsigned>(std::max(d.scale, 0)))};
}

platform::BigInteger MathHelper::Fibonnaci(int lv) {
    if (lv < 0) return 0;
    // The loop would return 0 for lv 0, so this case is answered apart.
    if (lv == 0) return 1;
    platform::BigInteger current = 0;
    platform::BigInteger next = 1;
    for (int i = 0; i < lv; ++i) {
        // The sum must be taken before either value is moved from. For lv 5, current runs through
        // 1, 1, 2, 3, 5.
        platform::BigInteger sum = next + current;
        current = std::move(next);
        next = std::move(sum);
    }
    return current;
}

} // namespace Game::Helpers
