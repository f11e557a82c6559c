// Recursive-descent decoder over a bounds-checked cursor. Failures travel as a private
// exception type and come out of read() as an error text.
#include "platform/storage/NrbfReader.h"

#include <cstring>
#include <stdexcept>

namespace platform {

namespace {

// Derives only from runtime_error, so read() can catch decoding failures by type. Apart from
// std::bad_alloc, any other exception passes through to the caller.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn lets functions that return a value end a switch in a default branch that calls
// this, with no dummy return after it.
[[noreturn]] void fail(const std::string& message) {
    throw FormatError(message);
}

// Forward-only view of bytes owned by the caller. m_pos never exceeds the size, because take() is
// the one place that moves it, so remaining() cannot wrap below zero.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::size_t remaining() const { return m_bytes.size() - m_pos; }
    std::size_t position() const { return m_pos; }

    // The count is compared with what remains instead of being added to m_pos, so a huge count
    // cannot overflow the check. On failure the position stays put, and the message reports it.
    // The returned pointer aims into the caller's buffer.
    const std::uint8_t* take(std::size_t count) {
        if (count > remaining())
            fail("unexpected end of stream at byte " + std::to_string(m_pos) + " (need " +
                 std::to_string(count) + ", have " + std::to_string(remaining()) + ")");
        const std::uint8_t* p = m_bytes.data() + m_pos;
        m_pos += count;
        return p;
    }
    // Records are packed with no alignment, so the value is copied out with memcpy instead of
    // being read through a cast pointer. T must be trivially copyable.
    template <class T> T fixed() {
        T value;
        std::memcpy(&value, take(sizeof(T)), sizeof(T)); // the format is little-endian, as is this host
        return value;
    }
    std::uint8_t u8() { return *take(1); }
    std::int32_t i32() { return fixed<std::int32_t>(); }

    // A count of items that each occupy at least `minItemBytes` of what remains.
    std::size_t count(const char* what, std::size_t minItemBytes) {
        std::int32_t n = i32();
        if (n < 0) fail(std::string("negative ") + what + " " + std::to_string(n));
        // Dividing what remains, rather than multiplying n, avoids overflow. With 9 bytes left and
        // 2 per item the limit is 4, so a count of 5 fails. minItemBytes must not be 0.
        if (static_cast<std::size_t>(n) > remaining() / minItemBytes)
            fail(std::string(what) + " " + std::to_string(n) + " exceeds the bytes that remain");
        return static_cast<std::size_t>(n);
    }

    // LengthPrefixedString: a 7-bit encoded byte length (at most five bytes) then UTF-8.
    std::string string() {
        std::uint32_t length = 0;
        // Each byte gives seven bits, lowest group first, and its top bit says another follows.
        // Bytes AC 02 give 0x2C | (2 << 7) = 300.
        for (int shift = 0;; shift += 7) {
            // Shifts 0, 7, 14, 21 and 28 cover the five permitted bytes. The test comes before the
            // read, so a sixth byte is never consumed or shifted out of range.
            if (shift > 28) fail("string length prefix is too long");
            std::uint8_t b = u8();
            length |= static_cast<std::uint32_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        // A fifth byte can set bit 31, which would be negative as the signed 32-bit length the
        // format uses.
        if (length > 0x7fffffffu) fail("string length out of range");
        // take() checks the length before the string is built, so a false prefix fails here
        // instead of causing a large allocation.
        const std::uint8_t* p = take(length);
        return std::string(reinterpret_cast<const char*>(p), length);
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
};

// Holds the state of a single decode. parse() moves the document out at the end, so a Parser is
// good for one call.
class Parser {
public:
    explicit Parser(std::span<const std::uint8_t> bytes) : m_in(bytes) {}

    NrbfDocument parse() {
        if (m_in.remaining() == 0) fail("empty stream");
        if (m_in.u8() != static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader))
            fail("missing serialization header");
        m_document.rootId = m_in.i32();
        m_in.i32(); // header id: meaningful only for remoting messages
        std::int32_t major = m_in.i32(), minor = m_in.i32();
        if (major != 1 || minor != 0)
            fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));

        for (;;) { // every record consumes at least one byte, so this ends
            // At this level a record is the end mark, a library or an object. Nulls and member
            // references are valid only as member values, and here they reach the default branch
            // of readObject() and fail.
            auto type = static_cast<NrbfRecordType>(m_in.u8());
            if (type == NrbfRecordType::MessageEnd) break;
            if (type == NrbfRecordType::BinaryLibrary)
                readLibrary();
            else
                readObject(type);
        }
        if (m_in.remaining() != 0) fail("unexpected bytes after the message end");
        // This can be checked only now, since the header names the root before any object is read.
        // readStringDocument() relies on it when it uses root() without a null test.
        if (!m_document.root()) fail("root object " + std::to_string(m_document.rootId) + " is missing");
        // m_document is a member, not a local, so without the explicit move the whole document
        // would be copied.
        return std::move(m_document);
    }

private:
    void readLibrary() {
        std::int32_t id = m_in.i32();
        std::string name = m_in.string();
        if (!m_document.libraries.emplace(id, std::move(name)).second)
            fail("library id " + std::to_string(id) + " defined twice");
    }

    // Claims an object id; ids are unique within a stream and never 0.
    NrbfObject& newObject(std::int32_t id) {
        if (id == 0) fail("object id 0");
        // try_emplace leaves an existing object untouched and reports it, so a repeated id is
        // caught before anything is overwritten.
        auto [it, inserted] = m_document.objects.try_emplace(id);
        if (!inserted) fail("object id " + std::to_string(id) + " defined twice");
        return it->second;
    }

    // Expects the record type byte to be consumed already. Returns the new object's id, which
    // readMemberValue() turns into a reference; the object itself lives in the document.
    std::int32_t readObject(NrbfRecordType type) {
        switch (type) {
        case NrbfRecordType::ClassWithMembersAndTypes:
        case NrbfRecordType::SystemClassWithMembersAndTypes:
        case NrbfRecordType::ClassWithId:
            return readClass(type);
        case NrbfRecordType::BinaryObjectString: {
            std::int32_t id = m_in.i32();
            NrbfObject& object = newObject(id);
            object.kind = NrbfObject::Kind::String;
            object.text = m_in.string();
            return id;
        }
        case NrbfRecordType::ArraySinglePrimitive: {
            std::int32_t id = m_in.i32();
            std::int32_t length = m_in.i32();
            auto element = static_cast<NrbfPrimitiveType>(m_in.u8());
            if (element != NrbfPrimitiveType::UInt32) fail("unsupported primitive array element type");
            return readUInt32Array(id, length);
        }
        case NrbfRecordType::BinaryArray:
            return readBinaryArray();
        default:
            fail("unsupported record type " + std::to_string(static_cast<int>(type)));
        }
    }

    std::int32_t readUInt32Array(std::int32_t id, std::int32_t length) {
        if (length < 0) fail("negative array length");
        // Each element takes 4 bytes, so 12 remaining bytes allow at most 3. Checking before the
        // resize keeps the allocation no larger than the input can fill.
        if (static_cast<std::size_t>(length) > m_in.remaining() / 4)
            fail("array length " + std::to_string(length) + " exceeds the bytes that remain");
        NrbfObject& object = newObject(id);
        object.kind = NrbfObject::Kind::UInt32Array;
        object.uint32s.resize(static_cast<std::size_t>(length));
        for (auto& word : object.uint32s)
            word = m_in.fixed<std::uint32_t>();
        return id;
    }

    // Only what a single-dimension UInt32 array can look like as a BinaryArray record.
    std::int32_t readBinaryArray() {
        std::int32_t id = m_in.i32();
        std::uint8_t arrayType = m_in.u8(); // 0 Single, 3 SingleOffset
        if (arrayType != 0 && arrayType != 3) fail("unsupported array shape " + std::to_string(arrayType));
        if (m_in.i32() != 1) fail("unsupported array rank");
        std::int32_t length = m_in.i32();
        // The lower bound is present only for shape 3. The short-circuit keeps shape 0 from
        // reading it, which would swallow the element type bytes that come next.
        if (arrayType == 3 && m_in.i32() != 0) fail("unsupported array lower bound");
        auto binaryType = static_cast<NrbfBinaryType>(m_in.u8());
        if (binaryType != NrbfBinaryType::Primitive) fail("unsupported array element kind");
        if (static_cast<NrbfPrimitiveType>(m_in.u8()) != NrbfPrimitiveType::UInt32)
            fail("unsupported array element type");
        return readUInt32Array(id, length);
    }

    // Accepts just the types readPrimitive() can decode, so a class with a Decimal or DateTime
    // member fails at its declaration, before any values are read. A type added here needs a case
    // there too.
    NrbfPrimitiveType readPrimitiveType() {
        auto type = static_cast<NrbfPrimitiveType>(m_in.u8());
        switch (type) {
        case NrbfPrimitiveType::Boolean:
        case NrbfPrimitiveType::Byte:
        case NrbfPrimitiveType::SByte:
        case NrbfPrimitiveType::Int16:
        case NrbfPrimitiveType::UInt16:
        case NrbfPrimitiveType::Int32:
        case NrbfPrimitiveType::UInt32:
        case NrbfPrimitiveType::Int64:
        case NrbfPrimitiveType::UInt64:
        case NrbfPrimitiveType::Single:
        case NrbfPrimitiveType::Double:
            return type;
        default:
            fail("unsupported primitive type " + std::to_string(static_cast<int>(type)));
        }
    }

    // A full class record brings its own description, while ClassWithId borrows that of an earlier
    // class object. After that both take the same path: resolve the library, claim the id, then
    // read one value per declared member.
    std::int32_t readClass(NrbfRecordType type) {
        std::int32_t id = m_in.i32();
        std::shared_ptr<const NrbfClassInfo> info;
        if (type == NrbfRecordType::ClassWithId) {
            std::int32_t metadataId = m_in.i32();
            // Metadata is keyed by the object id of the class record that used it. ClassWithId
            // objects are entered as well, so a later record may name any earlier class object.
            auto it = m_metadata.find(metadataId);
            if (it == m_metadata.end())
                fail("class record refers to unknown metadata " + std::to_string(metadataId));
            info = it->second;
        } else {
            info = readClassInfo(type == NrbfRecordType::ClassWithMembersAndTypes);
        }
        std::string libraryName;
        if (info->libraryId != 0) {
            // The library record must come before the class that names it. System classes skip
            // this and keep an empty library name.
            auto library = m_document.libraries.find(info->libraryId);
            if (library == m_document.libraries.end())
                fail("class " + info->name + " names unknown library " + std::to_string(info->libraryId));
            libraryName = library->second;
        }
        // The id is claimed before the members are read, so a nested object that repeats it is
        // rejected. This reference is held while nested objects are inserted, so the objects
        // container must keep references valid as it grows.
        NrbfObject& object = newObject(id);
        // Registered before the members, so a nested object of the same class can point back to
        // it: inside object 5, a ClassWithId record may give 5 as its metadata id.
        m_metadata.emplace(id, info);

        // No reserve from the declared count: a ClassWithId record costs a few bytes yet could name
        // a huge member list, so storage grows only with values actually read.
        std::vector<NrbfValue> members;
        // Only classes recurse, through readMemberValue() and readObject(), so counting here
        // bounds the stack. With a limit of 64, the 65th level fails. A throw skips the decrement,
        // which is harmless because the parse is abandoned.
        if (++m_depth > NrbfReader::MaxNesting) fail("objects nested too deeply");
        for (const NrbfMemberType& memberType : info->memberTypes)
            members.push_back(readMemberValue(memberType));
        --m_depth;

        object.kind = NrbfObject::Kind::Class;
        // info can be given up only here, since the loop above walks its memberTypes.
        object.classInfo = std::move(info);
        object.libraryName = std::move(libraryName);
        object.members = std::move(members);
        return id;
    }

    // The layout is by column, not by member: name, count, all member names, all binary type
    // codes, then the extra data for those types that have any, and last the library id. An Int32
    // and a String member give codes 0 1, then the single extra byte 8.
    std::shared_ptr<const NrbfClassInfo> readClassInfo(bool withLibrary) {
        auto info = std::make_shared<NrbfClassInfo>();
        info->name = m_in.string();
        // Each member needs at least a one-byte name and a one-byte type.
        std::size_t count = m_in.count("member count", 2);
        info->memberNames.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            info->memberNames.push_back(m_in.string());
        info->memberTypes.resize(count);
        for (auto& memberType : info->memberTypes) {
            std::uint8_t code = m_in.u8();
            // An unknown code must stop here. The switch below would treat it as a type with no
            // extra data, and everything after it could be read out of step.
            if (code > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray))
                fail("invalid binary type " + std::to_string(code));
            memberType.binaryType = static_cast<NrbfBinaryType>(code);
        }
        for (auto& memberType : info->memberTypes) {
            switch (memberType.binaryType) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray:
                memberType.primitiveType = readPrimitiveType();
                break;
            case NrbfBinaryType::SystemClass:
                memberType.className = m_in.string();
                break;
            case NrbfBinaryType::Class:
                memberType.className = m_in.string();
                memberType.libraryId = m_in.i32();
                break;
            // String, Object, ObjectUrt and StringArray carry no extra data.
            default:
                break;
            }
        }
        if (withLibrary) {
            info->libraryId = m_in.i32();
            // Zero is how NrbfClassInfo marks a system class, so accepting it here would make
            // readClass() skip the library lookup.
            if (info->libraryId == 0) fail("class " + info->name + " names library id 0");
        }
        return info;
    }

    NrbfValue readPrimitive(NrbfPrimitiveType type) {
        switch (type) {
        case NrbfPrimitiveType::Boolean:
            // Any nonzero byte counts as true.
            return m_in.u8() != 0;
        case NrbfPrimitiveType::Byte:
            return m_in.fixed<std::uint8_t>();
        case NrbfPrimitiveType::SByte:
            return m_in.fixed<std::int8_t>();
        case NrbfPrimitiveType::Int16:
            return m_in.fixed<std::int16_t>();
        case NrbfPrimitiveType::UInt16:
            return m_in.fixed<std::uint16_t>();
        case NrbfPrimitiveType::Int32:
            return m_in.fixed<std::int32_t>();
        case NrbfPrimitiveType::UInt32:
            return m_in.fixed<std::uint32_t>();
        case NrbfPrimitiveType::Int64:
            return m_in.fixed<std::int64_t>();
        case NrbfPrimitiveType::UInt64:
            return m_in.fixed<std::uint64_t>();
        case NrbfPrimitiveType::Single:
            return m_in.fixed<float>();
        case NrbfPrimitiveType::Double:
            return m_in.fixed<double>();
        default:
            fail("unsupported primitive type " + std::to_string(static_cast<int>(type)));
        }
    }

    // Primitives sit inline with no record byte, so only the declared type tells how many bytes to
    // read. Every other value starts with a record type, and that record, not the declaration,
    // decides what is read.
    NrbfValue readMemberValue(const NrbfMemberType& type) {
        if (type.binaryType == NrbfBinaryType::Primitive) return readPrimitive(type.primitiveType);
        auto record = static_cast<NrbfRecordType>(m_in.u8());
        // A library record may precede the first class record that needs it, even here.
        while (record == NrbfRecordType::BinaryLibrary) {
            readLibrary();
            record = static_cast<NrbfRecordType>(m_in.u8());
        }
        switch (record) {
        case NrbfRecordType::ObjectNull:
            return NrbfNull{};
        case NrbfRecordType::MemberReference:
            // The id is kept without looking it up, because the target may come later in the
            // stream.
            return NrbfReference{m_in.i32()};
        case NrbfRecordType::MemberPrimitiveTyped:
            return readPrimitive(readPrimitiveType());
        default:
            // A nested object goes into the document's object table, and the member holds just its
            // id, as if it had been written as a reference.
            return NrbfReference{readObject(record)};
        }
    }

    Cursor m_in;
    NrbfDocument m_document;
    std::map<std::int32_t, std::shared_ptr<const NrbfClassInfo>> m_metadata;
    // Number of readClass() calls currently reading members.
    int m_depth = 0;
};

} // namespace

NrbfReadResult NrbfReader::read(std::span<const std::uint8_t> bytes) {
    NrbfReadResult result;
    try {
        // The document is assigned only when parse() returns, so after a failure it stays empty
        // and the result tests false.
        result.document = Parser(bytes).parse();
    } catch (const FormatError& e) {
        result.error = e.what();
    } catch (const std::bad_alloc&) {
        result.error = "out of memory while decoding";
    }
    return result;
}

// error may be null, and it is left untouched on success.
std::optional<std::string> readStringDocument(std::span<const std::uint8_t> bytes, std::string* error) {
    NrbfReadResult result = NrbfReader::read(bytes);
    if (!result) {
        if (error) *error = result.error;
        return std::nullopt;
    }
    const NrbfObject* root = result.document->root();
    if (root->kind != NrbfObject::Kind::String) {
        if (error) *error = "the root object is not a string";
        return std::nullopt;
    }
    return root->text;
}

} // namespace platform
