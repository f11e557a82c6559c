// Culture-aware number text in the general format the game's displays use:
// ASCII digits with the culture's decimal separator and minus sign, no group separators.
#pragma once

#include "platform/device/CultureInfo.h"
#include "platform/storage/BigInteger.h"

#include <string>

namespace Game::Utils {

class NumberFormat {
public:
    // Plain digits: 1234567 gives "1234567", -5 gives the culture's minus sign and "5".
    static std::string FormatInteger(const platform::BigInteger& value, const platform::CultureInfo& culture);

    // At most 7 significant digits, trailing zeros dropped; fixed notation for decimal exponents
    // from -4 to 6, else scientific ("1.234568E+15", "1E-05").
    static std::string FormatGeneral(float value, const platform::CultureInfo& culture);
};

} // namespace Game::Utils
