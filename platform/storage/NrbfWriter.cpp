// Little-endian record encoding; strings are UTF-8 with a 7-bit encoded byte length.
#include "platform/storage/NrbfWriter.h"

namespace platform {

// Takes 17 bytes: the record type and four 32-bit numbers. rootId must match an object written
// later, and the reader accepts no version but 1.0.
void NrbfWriter::writeHeader(std::int32_t rootId, std::int32_t headerId) {
    writeRecordType(NrbfRecordType::SerializedStreamHeader);
    writeInt32(rootId);
    writeInt32(headerId);
    writeInt32(1); // major version
    writeInt32(0); // minor version
}

void NrbfWriter::writeLibrary(std::int32_t libraryId, std::string_view name) {
    writeRecordType(NrbfRecordType::BinaryLibrary);
    writeInt32(libraryId);
    writeString(name);
}

// memberNames and memberTypes must be the same length: only the number of names is written, and a
// reader expects that many types. The column order matches readClassInfo().
void NrbfWriter::writeClassWithMembersAndTypes(std::int32_t objectId, const NrbfClassInfo& info) {
    writeRecordType(info.libraryId != 0 ? NrbfRecordType::ClassWithMembersAndTypes
                                        : NrbfRecordType::SystemClassWithMembersAndTypes);
    writeInt32(objectId);
    writeString(info.name);
    writeInt32(static_cast<std::int32_t>(info.memberNames.size()));
    for (const auto& name : info.memberNames)
        writeString(name);
    for (const auto& type : info.memberTypes)
        writeByte(static_cast<std::uint8_t>(type.binaryType));
    // Extra type data follows only after all the codes, so it needs a second pass over the same
    // list.
    for (const auto& type : info.memberTypes) {
        switch (type.binaryType) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray:
            writeByte(static_cast<std::uint8_t>(type.primitiveType));
            break;
        case NrbfBinaryType::SystemClass:
            writeString(type.className);
            break;
        case NrbfBinaryType::Class:
            writeString(type.className);
            writeInt32(type.libraryId);
            break;
        default:
            break;
        }
    }
    // Must use the same test as the record type above, since only ClassWithMembersAndTypes ends
    // with a library id.
    if (info.libraryId != 0) writeInt32(info.libraryId);
}

// metadataId is the object id of a class record already written. The member values follow in that
// class's member order.
void NrbfWriter::writeClassWithId(std::int32_t objectId, std::int32_t metadataId) {
    writeRecordType(NrbfRecordType::ClassWithId);
    writeInt32(objectId);
    writeInt32(metadataId);
}

// Written bare, with no record type, as an inline primitive member is stored.
void NrbfWriter::writeBoolean(bool value) {
    writeByte(value ? 1 : 0);
}

void NrbfWriter::writeInt32(std::int32_t value) {
    writeUInt32(static_cast<std::uint32_t>(value));
}

// Shifting out the low byte first gives little-endian order on any host: 0x01020304 becomes 04 03
// 02 01.
void NrbfWriter::writeUInt32(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        writeByte(static_cast<std::uint8_t>(value >> shift));
}

void NrbfWriter::writeMemberReference(std::int32_t id) {
    writeRecordType(NrbfRecordType::MemberReference);
    writeInt32(id);
}

void NrbfWriter::writeObjectNull() {
    writeRecordType(NrbfRecordType::ObjectNull);
}

// The element type comes after the length, and the words follow without any record bytes between
// them.
void NrbfWriter::writeUInt32Array(std::int32_t objectId, std::span<const std::uint32_t> words) {
    writeRecordType(NrbfRecordType::ArraySinglePrimitive);
    writeInt32(objectId);
    writeInt32(static_cast<std::int32_t>(words.size()));
    writeByte(static_cast<std::uint8_t>(NrbfPrimitiveType::UInt32));
    for (std::uint32_t word : words)
        writeUInt32(word);
}

void NrbfWriter::writeObjectString(std::int32_t objectId, std::string_view text) {
    writeRecordType(NrbfRecordType::BinaryObjectString);
    writeInt32(objectId);
    writeString(text);
}

void NrbfWriter::writeMessageEnd() {
    writeRecordType(NrbfRecordType::MessageEnd);
}

// The prefix counts bytes, not characters. A length of 300 is written as AC 02. The do-while makes
// an empty string still write its single zero byte.
void NrbfWriter::writeString(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    do {
        std::uint8_t b = length & 0x7f;
        length >>= 7;
        writeByte(length ? (b | 0x80) : b);
    } while (length);
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
}

std::vector<std::uint8_t> writeStringDocument(std::string_view text) {
    NrbfWriter writer;
    // The root id here must equal the object id of the string below, or the reader reports a
    // missing root.
    writer.writeHeader(1);
    writer.writeObjectString(1, text);
    writer.writeMessageEnd();
    return writer.take();
}

} // namespace platform
