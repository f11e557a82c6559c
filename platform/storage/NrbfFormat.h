// Vocabulary of the [MS-NRBF] binary object stream (the .NET BinaryFormatter format): record,
// binary and primitive type codes, and the class description shared by the reader and writer.
// Only the subset the saved game and the string cache need is supported.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class NrbfRecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class NrbfBinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectUrt = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class NrbfPrimitiveType : std::uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// The declared type of one member: its binary type plus, depending on it, a primitive type
// (Primitive, PrimitiveArray) or a class name (SystemClass, Class; Class also names a library).
struct NrbfMemberType {
    NrbfBinaryType binaryType = NrbfBinaryType::Object;
    NrbfPrimitiveType primitiveType = NrbfPrimitiveType::None;
    std::string className;
    std::int32_t libraryId = 0;

    static NrbfMemberType primitive(NrbfPrimitiveType type) {
        return {NrbfBinaryType::Primitive, type, {}, 0};
    }
    static NrbfMemberType primitiveArray(NrbfPrimitiveType type) {
        return {NrbfBinaryType::PrimitiveArray, type, {}, 0};
    }
    static NrbfMemberType string() { return {NrbfBinaryType::String, NrbfPrimitiveType::None, {}, 0}; }
    static NrbfMemberType object() { return {NrbfBinaryType::Object, NrbfPrimitiveType::None, {}, 0}; }
    static NrbfMemberType classType(std::string name, std::int32_t libraryId) {
        return {NrbfBinaryType::Class, NrbfPrimitiveType::None, std::move(name), libraryId};
    }
    bool operator==(const NrbfMemberType&) const = default;
};

// A class as a ClassWithMembersAndTypes record describes it. libraryId 0 marks a system class
// (SystemClassWithMembersAndTypes, no library record).
struct NrbfClassInfo {
    std::string name;
    std::int32_t libraryId = 0;
    std::vector<std::string> memberNames;
    std::vector<NrbfMemberType> memberTypes;
};

} // namespace platform
