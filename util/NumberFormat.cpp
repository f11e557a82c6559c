// General-format number text.
#include "util/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Game::Utils {

std::string NumberFormat::FormatInteger(const platform::BigInteger& value,
                                        const platform::CultureInfo& culture) {
    if (value < 0) return culture.negativeSign + platform::BigInteger(-value).str();
    return value.str();
}

std::string NumberFormat::FormatGeneral(float value, const platform::CultureInfo& culture) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? culture.negativeSign + "Infinity" : "Infinity";
    if (value == 0) return "0";

    char text[32];
    std::snprintf(text, sizeof text, "%.6e", std::fabs(static_cast<double>(value)));
    std::string digits;
    const char* p = text;
    // Keeping only digit characters skips the decimal point, whichever character the C locale
    // prints for it.
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = value < 0 ? culture.negativeSign : "";
    if (exponent > -5 && exponent < 7) {
        if (exponent >= 0) {
            auto whole = static_cast<size_t>(exponent) + 1;
            // Puts back zeros stripped above that belong to the whole part: 1200 leaves "12" with
            // exponent 3, so it is padded to four digits.
            if (digits.size() < whole) digits.append(whole - digits.size(), '0');
            out += digits.substr(0, whole);
            if (digits.size() > whole) out += culture.decimalSeparator + digits.substr(whole);
        } else {
            // For 0.05 the exponent is -2, so one zero goes between separator and digits.
            out += "0" + culture.decimalSeparator + std::string(static_cast<size_t>(-exponent - 1), '0') +
                   digits;
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += culture.decimalSeparator + digits.substr(1);
    int magnitude = std::abs(exponent);
    out += "E";
    out += exponent < 0 ? culture.negativeSign : "+";
    if (magnitude < 10) out += "0";
    out += std::to_string(magnitude);
    return out;
}

} // namespace Game::Utils
