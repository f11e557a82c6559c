// Encoder for the [MS-NRBF] records this program writes. The caller emits the records in stream
// order and chooses the object ids; the writer only gets the bytes right.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/NrbfFormat.h"

namespace platform {

class NrbfWriter {
public:
    void writeHeader(std::int32_t rootId, std::int32_t headerId = -1);
    void writeLibrary(std::int32_t libraryId, std::string_view name);
    // ClassWithMembersAndTypes, or SystemClassWithMembersAndTypes when info.libraryId is 0.
    // The member values follow, written by the caller in member order.
    void writeClassWithMembersAndTypes(std::int32_t objectId, const NrbfClassInfo& info);
    void writeClassWithId(std::int32_t objectId, std::int32_t metadataId);
    void writeBoolean(bool value);
    void writeInt32(std::int32_t value);
    void writeUInt32(std::uint32_t value);
    void writeMemberReference(std::int32_t id);
    void writeObjectNull();
    void writeUInt32Array(std::int32_t objectId, std::span<const std::uint32_t> words);
    void writeObjectString(std::int32_t objectId, std::string_view text);
    void writeMessageEnd();

    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
    std::vector<std::uint8_t> take() { return std::move(m_bytes); }

private:
    void writeByte(std::uint8_t value) { m_bytes.push_back(value); }
    void writeRecordType(NrbfRecordType type) { writeByte(static_cast<std::uint8_t>(type)); }
    void writeString(std::string_view text);

    std::vector<std::uint8_t> m_bytes;
};

// A stream whose root is the single string `text`, as BinaryFormatter writes a System.String.
std::vector<std::uint8_t> writeStringDocument(std::string_view text);

} // namespace platform
