// Look-ups over a decoded [MS-NRBF] object graph.
#include "platform/storage/NrbfDocument.h"

namespace platform {

// Finds members by name and objects by id; a failed look-up gives nullptr or an empty name, and
// the pointers returned lead into the graph itself.
const std::string& NrbfObject::className() const {
    static const std::string none;
    return classInfo ? classInfo->name : none;
}

const NrbfValue* NrbfObject::member(std::string_view name) const {
    if (!classInfo) return nullptr;
    // Names and values pair by position, and checking both sizes keeps a short value list from
    // being overrun.
    for (std::size_t i = 0; i < classInfo->memberNames.size() && i < members.size(); ++i)
        if (classInfo->memberNames[i] == name) return &members[i];
    return nullptr;
}

const NrbfObject* NrbfDocument::object(std::int32_t id) const {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : &it->second;
}

const NrbfObject* NrbfDocument::resolve(const NrbfValue& value) const {
    const auto* reference = std::get_if<NrbfReference>(&value);
    return reference ? object(reference->id) : nullptr;
}

} // namespace platform
