// The signed arbitrary-precision integer of coins and experience.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>

namespace platform {

using BigInteger = boost::multiprecision::cpp_int;

} // namespace platform
