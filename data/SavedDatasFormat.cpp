// Object ids follow BinaryFormatter's own numbering so the output matches it byte for byte: one
// counter for libraries and objects; the root is 1, the libraries 2 and 3, then each big integer
// (a nested value object, so its id is negative) and, right after it, its _bits array if any.
// The arrays themselves follow the root object, in the order they were referenced.
#include "data/SavedDatasFormat.h"

#include "platform/storage/NrbfBigInteger.h"
#include "platform/storage/NrbfReader.h"
#include "platform/storage/NrbfWriter.h"

namespace Game {

using platform::NrbfBigInteger;
using platform::NrbfMemberType;
using platform::NrbfPrimitiveType;

// The types in recordClassInfo() and the writes in encode() follow this same order; the three have
// to change together, since the stream pairs names, types and values by position. decode() looks
// members up by name, so it does not depend on the order.
const std::array<const char*, 12> SavedDatasFormat::MemberNames = {"lastApplicationLaunchTime",
                                                                   "consecutiveDaysLaunches",
                                                                   "lastApplicationQuitTime",
                                                                   "firstApplicationLaunchTime",
                                                                   "sessionCount",
                                                                   "lifetimeCollect",
                                                                   "lifetimeRewardedShown",
                                                                   "GDPRConsent",
                                                                   "rateboxShown",
                                                                   "coins",
                                                                   "xp",
                                                                   "level"};

namespace {

// encode() goes on counting from the last of these, so the first big integer takes number 4.
constexpr std::int32_t RootId = 1;
constexpr std::int32_t OwnLibraryId = 2;
constexpr std::int32_t NumericsLibraryId = 3;

// Describes the record's members for the stream. The types line up with MemberNames by index: the
// Boolean at index 7 is GDPRConsent, and the big integers at 9 and 10 are coins and xp, which name
// the numerics library as the home of their class.
platform::NrbfClassInfo recordClassInfo() {
    auto uint32 = NrbfMemberType::primitive(NrbfPrimitiveType::UInt32);
    auto int32 = NrbfMemberType::primitive(NrbfPrimitiveType::Int32);
    auto big = NrbfMemberType::classType(NrbfBigInteger::ClassName, NumericsLibraryId);
    platform::NrbfClassInfo info{SavedDatasFormat::ClassName, OwnLibraryId, {}, {}};
    info.memberNames.assign(SavedDatasFormat::MemberNames.begin(), SavedDatasFormat::MemberNames.end());
    info.memberTypes = {uint32, uint32, uint32, uint32,
                        uint32, uint32, uint32, NrbfMemberType::primitive(NrbfPrimitiveType::Boolean),
                        int32,  big,    big,    int32};
    return info;
}

} // namespace

// Writes the header, the two libraries and the class description, then the member values in the
// description's order. Big integers are written in place, but their word arrays are only
// referenced there and queued until the root's last member, level, is out.
std::vector<std::uint8_t> SavedDatasFormat::encode(const GameDatas::SavedDatas& data) {
    platform::NrbfWriter w;
    w.writeHeader(RootId);
    w.writeLibrary(OwnLibraryId, LibraryName);
    w.writeLibrary(NumericsLibraryId, NrbfBigInteger::LibraryName);
    w.writeClassWithMembersAndTypes(RootId, recordClassInfo());
    w.writeUInt32(data.lastApplicationLaunchTime);
    w.writeUInt32(data.consecutiveDaysLaunches);
    w.writeUInt32(data.lastApplicationQuitTime);
    w.writeUInt32(data.firstApplicationLaunchTime);
    w.writeUInt32(data.sessionCount);
    w.writeUInt32(data.lifetimeCollect);
    w.writeUInt32(data.lifetimeRewardedShown);
    w.writeBoolean(data.GDPRConsent);
    w.writeInt32(data.rateboxShown);

    struct PendingArray {
        std::int32_t id;
        std::vector<std::uint32_t> words;
    };
    std::vector<PendingArray> arrays;
    // With words in both values, coins becomes -4 with array 5 and xp becomes -6 with array 7. If
    // coins has none, xp becomes -5 and its array 6.
    std::int32_t lastId = NumericsLibraryId;
    std::int32_t bigIntegerMetadataId = 0;
    for (const platform::BigInteger* value : {&data.coins, &data.xp}) {
        NrbfBigInteger::Parts parts = NrbfBigInteger::split(*value);
        std::int32_t id = -(++lastId);
        // The class description goes out once, with the first big integer; the second names that
        // object's id to reuse it.
        if (bigIntegerMetadataId == 0) {
            w.writeClassWithMembersAndTypes(id, NrbfBigInteger::classInfo(NumericsLibraryId));
            bigIntegerMetadataId = id;
        } else {
            w.writeClassWithId(id, bigIntegerMetadataId);
        }
        w.writeInt32(parts.sign);
        // A value with no words is carried by its sign field alone, so it takes a null reference
        // and uses up no id.
        if (parts.bits.empty()) {
            w.writeObjectNull();
        } else {
            arrays.push_back({++lastId, std::move(parts.bits)});
            w.writeMemberReference(arrays.back().id);
        }
    }
    w.writeInt32(data.level);
    for (const PendingArray& array : arrays)
        w.writeUInt32Array(array.id, array.words);
    w.writeMessageEnd();
    return w.take();
}

// Parses the whole stream first, then copies the root's members by name into a new record; members
// with other names are ignored. The copying runs to the end even after a failure, but any problem
// discards the result, so the caller gets either a complete record or nothing.
std::optional<GameDatas::SavedDatas> SavedDatasFormat::decode(std::span<const std::uint8_t> bytes,
                                                              std::string* error) {
    auto failWith = [&](std::string message) -> std::optional<GameDatas::SavedDatas> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    platform::NrbfReadResult result = platform::NrbfReader::read(bytes);
    if (!result) return failWith(result.error);
    const platform::NrbfDocument& doc = *result.document;
    const platform::NrbfObject* root = doc.root();
    if (root->kind != platform::NrbfObject::Kind::Class || root->className() != ClassName)
        return failWith("the root object is not a " + std::string(ClassName) + " record");

    GameDatas::SavedDatas data;
    std::string problem;
    // The field's own type picks the alternative expected, with no conversion: a signed 32-bit
    // value is refused for an unsigned field.
    auto read = [&]<class T>(const char* name, T& field) {
        const platform::NrbfValue* value = root->member(name);
        if (!value || !std::holds_alternative<T>(*value)) {
            // Only the first problem is kept, so the message names the earliest member that
            // failed.
            if (problem.empty()) problem = std::string("member ") + name + " is missing or of the wrong type";
            return;
        }
        field = std::get<T>(*value);
    };
    // Big integers need the document as well as the value, because their words sit in a separate
    // array that the member only references.
    auto readBig = [&](const char* name, platform::BigInteger& field) {
        const platform::NrbfValue* value = root->member(name);
        std::string why;
        auto big = value ? NrbfBigInteger::read(doc, *value, &why) : std::nullopt;
        if (!big) {
            if (problem.empty()) problem = std::string("member ") + name + ": " + (value ? why : "missing");
            return;
        }
        field = std::move(*big);
    };
    read("lastApplicationLaunchTime", data.lastApplicationLaunchTime);
    read("consecutiveDaysLaunches", data.consecutiveDaysLaunches);
    read("lastApplicationQuitTime", data.lastApplicationQuitTime);
    read("firstApplicationLaunchTime", data.firstApplicationLaunchTime);
    read("sessionCount", data.sessionCount);
    read("lifetimeCollect", data.lifetimeCollect);
    read("lifetimeRewardedShown", data.lifetimeRewardedShown);
    read("GDPRConsent", data.GDPRConsent);
    read("rateboxShown", data.rateboxShown);
    readBig("coins", data.coins);
    readBig("xp", data.xp);
    read("level", data.level);
    if (!problem.empty()) return failWith(problem);
    return data;
}

} // namespace Game
