// Conversions between cpp_int and the two-member form of System.Numerics.BigInteger.
#include "platform/storage/NrbfBigInteger.h"

#include <iterator>
#include <limits>

namespace platform {

// Splits a value into a sign and 32-bit magnitude words, and joins such parts back. classInfo()
// describes the two members for a stream, while read() goes the other way: it resolves the object
// in the document, checks its class and member types, and hands the parts to join().
NrbfBigInteger::Parts NrbfBigInteger::split(const BigInteger& value) {
    Parts parts;
    // int.MinValue is the one 32-bit value that BigInteger keeps in _bits: its magnitude has no
    // Int32 form.
    if (value > std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max()) {
        parts.sign = value.convert_to<std::int32_t>();
        return parts;
    }
    // From here the sign gives only the direction: -2147483648 becomes -1 with {0x80000000}, and
    // 4294967296 becomes 1 with {0, 1}.
    parts.sign = value < 0 ? -1 : 1;
    BigInteger magnitude = boost::multiprecision::abs(value);
    boost::multiprecision::export_bits(magnitude, std::back_inserter(parts.bits), 32, /*msv_first=*/false);
    // High zero words are dropped, but one word stays, since an empty list would mean a null
    // _bits.
    while (parts.bits.size() > 1 && parts.bits.back() == 0)
        parts.bits.pop_back();
    return parts;
}

std::optional<BigInteger> NrbfBigInteger::join(std::int32_t sign, const std::vector<std::uint32_t>* bits) {
    // Without words the sign is the value itself, so 5 means five.
    if (!bits) return BigInteger(sign);
    // The form need not be the one split() would choose: -1 with {5} is accepted and gives -5.
    if (sign != 1 && sign != -1) return std::nullopt;
    BigInteger magnitude;
    boost::multiprecision::import_bits(magnitude, bits->begin(), bits->end(), 32, /*msv_first=*/false);
    // Negation may yield an expression template, so the explicit BigInteger gives both branches
    // one type.
    return sign < 0 ? BigInteger(-magnitude) : magnitude;
}

NrbfClassInfo NrbfBigInteger::classInfo(std::int32_t libraryId) {
    return NrbfClassInfo{ClassName,
                         libraryId,
                         {"_sign", "_bits"},
                         {NrbfMemberType::primitive(NrbfPrimitiveType::Int32),
                          NrbfMemberType::primitiveArray(NrbfPrimitiveType::UInt32)}};
}

std::optional<BigInteger> NrbfBigInteger::read(const NrbfDocument& document, const NrbfValue& value,
                                               std::string* error) {
    auto failWith = [&](const char* message) -> std::optional<BigInteger> {
        if (error) *error = message;
        return std::nullopt;
    };
    const NrbfObject* object = document.resolve(value);
    if (!object || object->kind != NrbfObject::Kind::Class || object->className() != ClassName)
        return failWith("not a System.Numerics.BigInteger object");
    const NrbfValue* sign = object->member("_sign");
    const NrbfValue* bits = object->member("_bits");
    // The exact Int32 check is what lets std::get below run without throwing.
    if (!sign || !std::holds_alternative<std::int32_t>(*sign) || !bits)
        return failWith("malformed BigInteger");
    // Stays null for a null _bits, which tells join() to take the sign as the value; otherwise it
    // points into the document without copying.
    const std::vector<std::uint32_t>* words = nullptr;
    if (!std::holds_alternative<NrbfNull>(*bits)) {
        const NrbfObject* array = document.resolve(*bits);
        if (!array || array->kind != NrbfObject::Kind::UInt32Array)
            return failWith("BigInteger _bits is not a UInt32 array");
        words = &array->uint32s;
    }
    auto result = join(std::get<std::int32_t>(*sign), words);
    if (!result) return failWith("BigInteger with _bits has a sign other than 1 or -1");
    return result;
}

} // namespace platform
