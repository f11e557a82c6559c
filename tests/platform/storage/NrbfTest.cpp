// The [MS-NRBF] codec: what the writer emits the reader decodes back into the same graph, and
// no damaged or hostile stream makes the reader crash, loop or allocate out of proportion.
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "platform/storage/NrbfBigInteger.h"
#include "platform/storage/NrbfReader.h"
#include "platform/storage/NrbfWriter.h"

using namespace platform;

namespace {

// A root of class "Sample" with a UInt32, a Boolean, a nested value object carrying the class
// description, a second one reusing it, a string, a null and a reference to a trailing array.
std::vector<std::uint8_t> sampleStream() {
    // A class description holds its name, its library id, and two parallel lists, so that the
    // member at one index has the type at the same index.
    NrbfClassInfo inner{"Inner", 2, {"n"}, {NrbfMemberType::primitive(NrbfPrimitiveType::Int32)}};
    NrbfClassInfo root{"Sample",
                       2,
                       {"u", "b", "first", "second", "name", "nothing", "words"},
                       {NrbfMemberType::primitive(NrbfPrimitiveType::UInt32),
                        NrbfMemberType::primitive(NrbfPrimitiveType::Boolean),
                        NrbfMemberType::classType("Inner", 2), NrbfMemberType::classType("Inner", 2),
                        NrbfMemberType::string(), NrbfMemberType::object(),
                        NrbfMemberType::primitiveArray(NrbfPrimitiveType::UInt32)}};
    NrbfWriter w;
    // The header names object 1 as the root, which has to match the id given to the root class
    // below.
    w.writeHeader(1);
    // Both descriptions refer to library 2, so it is defined before the first class that uses it.
    w.writeLibrary(2, "SampleLibrary");
    w.writeClassWithMembersAndTypes(1, root);
    // The values follow in the order of the member list, with no names in between; a changed order
    // here would be read into the wrong members.
    w.writeUInt32(0xdeadbeef);
    w.writeBoolean(true);
    w.writeClassWithMembersAndTypes(-3, inner);
    w.writeInt32(-7);
    // Takes its description from object -3, so it can only come after that object was written in
    // full. Only the new value follows.
    w.writeClassWithId(-4, -3);
    w.writeInt32(INT_MAX);
    w.writeObjectString(5, "h\xc3\xa9llo");
    w.writeObjectNull();
    // A forward reference: array 6 is written after the root's members and is found only once the
    // whole stream has been read.
    w.writeMemberReference(6);
    const std::uint32_t words[] = {1, 2, 0xffffffff};
    w.writeUInt32Array(6, words);
    w.writeMessageEnd();
    return w.take();
}

} // namespace

TEST(Nrbf, ReaderDecodesWhatTheWriterWrites) {
    NrbfReadResult result = NrbfReader::read(sampleStream());
    ASSERT_TRUE(result) << result.error;
    const NrbfDocument& doc = *result.document;
    const NrbfObject* root = doc.root();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->className(), "Sample");
    EXPECT_EQ(root->libraryName, "SampleLibrary");
    EXPECT_EQ(*root->member("u"), NrbfValue(std::uint32_t{0xdeadbeef}));
    EXPECT_EQ(*root->member("b"), NrbfValue(true));
    // An unknown member gives a null pointer, unlike "nothing" below, which exists and holds a
    // null value.
    EXPECT_EQ(root->member("missing"), nullptr);

    // Nested objects are not stored inside the member; it holds a reference that the document
    // resolves.
    const NrbfObject* first = doc.resolve(*root->member("first"));
    const NrbfObject* second = doc.resolve(*root->member("second"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first->member("n"), NrbfValue(std::int32_t{-7}));
    EXPECT_EQ(*second->member("n"), NrbfValue(std::int32_t{INT_MAX}));
    EXPECT_EQ(second->classInfo, first->classInfo) << "ClassWithId shares the earlier description";

    EXPECT_EQ(doc.resolve(*root->member("name"))->text, "h\xc3\xa9llo");
    EXPECT_EQ(*root->member("nothing"), NrbfValue(NrbfNull{}));
    const NrbfObject* words = doc.resolve(*root->member("words"));
    ASSERT_TRUE(words);
    EXPECT_EQ(words->uint32s, (std::vector<std::uint32_t>{1, 2, 0xffffffff}));
}

// The prefix stores seven bits in each byte, so 127 fits one byte and 128 needs two, while 16383
// fits two and 16384 needs three.
TEST(Nrbf, StringDocumentsRoundTrip) {
    // Lengths on both sides of the one-, two- and three-byte length prefixes.
    for (std::size_t length : {0u, 1u, 127u, 128u, 16383u, 16384u, 70000u}) {
        std::string text(length, 'x');
        // Swaps two bytes for one two-byte UTF-8 character, so the byte length stays the same
        // while the number of characters drops by one.
        if (length > 2) text.replace(1, 2, "\xc3\xa9");
        auto bytes = writeStringDocument(text);
        std::string error;
        auto back = readStringDocument(bytes, &error);
        ASSERT_TRUE(back) << length << ": " << error;
        EXPECT_EQ(*back, text);
    }
    std::string error;
    // A well-formed stream whose root is a class is still no string document.
    EXPECT_FALSE(readStringDocument(sampleStream(), &error));
    EXPECT_NE(error.find("not a string"), std::string::npos) << error;
}

// Small values sit in sign with no bits. Larger ones have a sign of 1 or -1 and the magnitude in
// 32-bit words, lowest first: 4294967296 is 0 + 1 * 2^32, so {0, 1}. The lowest 32-bit integer
// would fit in sign but is stored as -1 with 0x80000000.
TEST(Nrbf, BigIntegerSplitsLikeSystemNumerics) {
    struct Case {
        const char* value;
        std::int32_t sign;
        std::vector<std::uint32_t> bits;
    };
    const Case cases[] = {
        {"0", 0, {}},
        {"1", 1, {}},
        {"-1", -1, {}},
        {"2147483647", 2147483647, {}},
        {"-2147483647", -2147483647, {}},
        {"-2147483648", -1, {0x80000000u}},
        {"2147483648", 1, {0x80000000u}},
        {"4294967295", 1, {0xffffffffu}},
        {"4294967296", 1, {0, 1}},
        {"-18446744073709551616", -1, {0, 0, 1}},
        {"79228162514264337593543950335", 1, {0xffffffffu, 0xffffffffu, 0xffffffffu}},
    };
    for (const Case& c : cases) {
        BigInteger value(c.value);
        auto parts = NrbfBigInteger::split(value);
        EXPECT_EQ(parts.sign, c.sign) << c.value;
        EXPECT_EQ(parts.bits, c.bits) << c.value;
        // A value without bits is joined with a null pointer, the form that makes sign the value
        // itself.
        auto back = NrbfBigInteger::join(parts.sign, parts.bits.empty() ? nullptr : &parts.bits);
        ASSERT_TRUE(back) << c.value;
        EXPECT_EQ(*back, value) << c.value;
    }
    std::vector<std::uint32_t> one{1};
    EXPECT_FALSE(NrbfBigInteger::join(0, &one)) << "a magnitude needs a sign of 1 or -1";
    // Without bits a sign of 5 would be the number five; together with bits it has no meaning and
    // is refused.
    EXPECT_FALSE(NrbfBigInteger::join(5, &one));
}

TEST(Nrbf, EveryTruncationIsAnError) {
    auto bytes = sampleStream();
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        // The span shows the reader only the first n bytes, from none at all up to all but the
        // last.
        NrbfReadResult result = NrbfReader::read(std::span(bytes.data(), n));
        EXPECT_FALSE(result) << "prefix of " << n << " bytes";
        EXPECT_FALSE(result.error.empty());
    }
    // The opposite of a cut: one extra byte behind a complete stream is an error too.
    bytes.push_back(0);
    EXPECT_FALSE(NrbfReader::read(bytes)) << "bytes after the message end";
}

TEST(Nrbf, RandomDamageNeverCrashes) {
    const auto good = sampleStream();
    // The fixed seed gives the same damage on each run, so a failing round can be repeated.
    std::mt19937 random(1234);
    int decoded = 0;
    for (int round = 0; round < 3000; ++round) {
        auto bytes = good;
        // One to four bytes are overwritten. A new byte may equal the old one or hit harmless
        // data, so some rounds may still decode.
        int flips = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < flips; ++i)
            bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
        decoded += NrbfReader::read(bytes) ? 1 : 0; // must return, either way
    }
    // Guards against a reader that accepts whatever it is given: at least one damaged stream must
    // be refused.
    EXPECT_LT(decoded, 3000);
}

TEST(Nrbf, HostileCountsAreRejectedBeforeAllocating) {
    // A valid beginning for the cases below: object 1 is announced as the root and library 2 is
    // defined.
    auto header = [] {
        NrbfWriter w;
        w.writeHeader(1);
        w.writeLibrary(2, "L");
        return w;
    };
    // The error text is a part of the message the reader must give, so a stream refused for
    // another reason fails the test.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    std::vector<Case> cases;
    {
        NrbfWriter w = header(); // a class that claims two billion members
        auto b = w.take();
        // The last four bytes are the count, 0x7fffffff with its lowest byte first. Nothing
        // follows, so the reader must compare it with the bytes left before reserving space.
        b.insert(b.end(), {5, 1, 0, 0, 0, 1, 'C', 0xff, 0xff, 0xff, 0x7f});
        cases.push_back({"member count", b, "member count"});
    }
    {
        NrbfWriter w = header(); // an array of two billion words
        auto b = w.take();
        // The same count as above, with a single byte behind it.
        b.insert(b.end(), {15, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0x7f, 15});
        cases.push_back({"array length", b, "array length"});
    }
    {
        NrbfWriter w = header(); // a negative array length
        auto b = w.take();
        // Four 0xff bytes are -1 as a signed 32-bit number; read as unsigned it would be a huge
        // length instead.
        b.insert(b.end(), {15, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 15});
        cases.push_back({"negative length", b, "negative"});
    }
    {
        NrbfWriter w = header(); // a string of 2^31-1 bytes
        auto b = w.take();
        // Seven bits count in each byte: four times 0xff gives 28 set bits and 0x07 three more,
        // which makes 31, or 2^31 - 1.
        b.insert(b.end(), {6, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0x07});
        cases.push_back({"string length", b, "end of stream"});
    }
    {
        NrbfWriter w = header(); // a length prefix that never ends
        auto b = w.take();
        // Five bytes are enough for a 32-bit length, but here the fifth still announces another
        // one, so the reader has to stop there.
        b.insert(b.end(), {6, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01});
        cases.push_back({"length prefix", b, "prefix"});
    }
    {
        // Objects nested in each other through an Object-typed member, deeper than allowed.
        NrbfWriter w = header();
        NrbfClassInfo box{"Box", 2, {"next"}, {NrbfMemberType::object()}};
        w.writeClassWithMembersAndTypes(1, box);
        // Each object fills the open "next" member of the one before it and reuses the description
        // of object 1. With ids 1 to 199 that is 199 levels, and the null ends the innermost.
        for (int i = 2; i < 200; ++i)
            w.writeClassWithId(i, 1);
        w.writeObjectNull();
        w.writeMessageEnd();
        cases.push_back({"nesting", w.take(), "nested too deeply"});
    }
    {
        NrbfWriter w = header();
        w.writeObjectString(1, "a");
        // Each string is valid alone; only the repeated id 1 is wrong.
        w.writeObjectString(1, "b");
        w.writeMessageEnd();
        cases.push_back({"duplicate id", w.take(), "defined twice"});
    }
    {
        NrbfWriter w = header();
        // Object 9 was not written before, so there is no description to read the members by.
        w.writeClassWithId(1, 9);
        w.writeMessageEnd();
        cases.push_back({"unknown metadata", w.take(), "unknown metadata"});
    }
    {
        // Built without the helper, so no library is defined and the id 7 below points to nothing.
        NrbfWriter w;
        w.writeHeader(1);
        w.writeClassWithMembersAndTypes(1, NrbfClassInfo{"C", 7, {}, {}});
        w.writeMessageEnd();
        cases.push_back({"unknown library", w.take(), "unknown library"});
    }
    {
        NrbfWriter w = header();
        // The header promised object 1 as the root, but the stream ends with only object 2 in it.
        w.writeObjectString(2, "not the root");
        w.writeMessageEnd();
        cases.push_back({"missing root", w.take(), "missing"});
    }
    cases.push_back({"empty", {}, "empty"});
    cases.push_back({"not a stream", {'h', 'e', 'l', 'l', 'o'}, "header"});

    for (const Case& c : cases) {
        NrbfReadResult result = NrbfReader::read(c.bytes);
        EXPECT_FALSE(result) << c.name;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.name << ": " << result.error;
    }
}
