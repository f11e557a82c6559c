// The object graph decoded from an [MS-NRBF] stream: every object that carries an id (class
// instances, strings, UInt32 arrays) by that id, with member values that are primitives, null,
// or references to other objects of the document.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/storage/NrbfFormat.h"

namespace platform {

struct NrbfNull {
    bool operator==(const NrbfNull&) const = default;
};
struct NrbfReference {
    std::int32_t id = 0;
    bool operator==(const NrbfReference&) const = default;
};

// Member values keep their exact wire type, so a reader can insist on Int32 versus UInt32.
using NrbfValue =
    std::variant<NrbfNull, NrbfReference, bool, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t,
                 std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float, double>;

struct NrbfObject {
    enum class Kind { Class, String, UInt32Array };

    Kind kind = Kind::Class;
    // Class instances: the shared description (ClassWithId records reuse an earlier one), the
    // name of its library ("" for a system class) and one value per member, in member order.
    std::shared_ptr<const NrbfClassInfo> classInfo;
    std::string libraryName;
    std::vector<NrbfValue> members;
    // Kind::String
    std::string text;
    // Kind::UInt32Array
    std::vector<std::uint32_t> uint32s;

    const std::string& className() const;
    // The value of the member with this name, or nullptr.
    const NrbfValue* member(std::string_view name) const;
};

class NrbfDocument {
public:
    std::int32_t rootId = 0;
    std::map<std::int32_t, NrbfObject> objects;
    std::map<std::int32_t, std::string> libraries;

    const NrbfObject* object(std::int32_t id) const;
    const NrbfObject* root() const { return object(rootId); }
    // The object a member value refers to; nullptr for null, primitives and dangling references.
    const NrbfObject* resolve(const NrbfValue& value) const;
};

} // namespace platform
