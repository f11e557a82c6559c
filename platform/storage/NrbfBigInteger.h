// System.Numerics.BigInteger as BinaryFormatter stores it: "_sign" (Int32) and "_bits" (UInt32
// array or null). Small values live in _sign alone; larger ones keep the magnitude in _bits,
// least significant word first, and _sign is 1 or -1.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/BigInteger.h"
#include "platform/storage/NrbfDocument.h"
#include "platform/storage/NrbfFormat.h"

namespace platform {

class NrbfBigInteger {
public:
    static constexpr const char* ClassName = "System.Numerics.BigInteger";
    static constexpr const char* LibraryName =
        "System.Numerics, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

    struct Parts {
        std::int32_t sign = 0;
        std::vector<std::uint32_t> bits; // empty: _bits is null
    };

    static Parts split(const BigInteger& value);
    // Nothing when the parts are not a valid value (bits given with a sign other than ±1).
    static std::optional<BigInteger> join(std::int32_t sign, const std::vector<std::uint32_t>* bits);

    // The class description, in the library with this id.
    static NrbfClassInfo classInfo(std::int32_t libraryId);

    // Decodes the BigInteger object a member value refers to.
    static std::optional<BigInteger> read(const NrbfDocument& document, const NrbfValue& value,
                                          std::string* error);
};

} // namespace platform
