// The saved game encoding: every field survives a round trip, big integers take the form
// System.Numerics gives them, and anything that is not this record is refused with a reason.
#include <gtest/gtest.h>

#include "data/SavedDatasFormat.h"
#include "platform/storage/NrbfReader.h"
#include "platform/storage/NrbfWriter.h"

using Game::GameDatas;
using Game::SavedDatasFormat;
using platform::NrbfNull;
using platform::NrbfReader;

namespace {

// Encodes records and decodes them again, looks inside the encoded stream, and damages it to see
// what decode() refuses. The full record gives the fields it sets different values, so a field
// that is lost or swapped with another breaks the comparison; the same record is the base for the
// damaged streams. A refusal is an empty result, with the reason in the optional error string. The
// boundary test reads the same bytes twice, through NrbfReader for the stored form and through
// decode() for the value.
GameDatas::SavedDatas fullRecord() {
    GameDatas::SavedDatas d;
    d.lastApplicationLaunchTime = 1700000000u;
    d.consecutiveDaysLaunches = 4;
    d.lastApplicationQuitTime = 0xffffffffu;
    d.firstApplicationLaunchTime = 1600000000u;
    d.sessionCount = 12;
    d.lifetimeCollect = 3;
    d.lifetimeRewardedShown = 2;
    d.GDPRConsent = true;
    d.rateboxShown = -5;
    d.coins = platform::BigInteger("-123456789012345678901234567890");
    d.xp = 77;
    d.level = 2147483647;
    return d;
}

} // namespace

TEST(SavedDatasFormat, RecordsRoundTrip) {
    GameDatas::SavedDatas defaults;
    // decode() works without an error string. An empty result is not equal to any record, so a
    // refusal fails this line too.
    EXPECT_EQ(SavedDatasFormat::decode(SavedDatasFormat::encode(defaults)), defaults);
    GameDatas::SavedDatas full = fullRecord();
    std::string error;
    auto back = SavedDatasFormat::decode(SavedDatasFormat::encode(full), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, full);
}

TEST(SavedDatasFormat, BigIntegersAroundTheInt32Boundaries) {
    // Describes the two stored forms: a small value sits in _sign itself and _bits is null, while
    // a larger one has only 1 or -1 in _sign and its magnitude in _bits, as 32-bit words.
    struct Case {
        const char* value;
        std::int32_t sign;
        std::size_t words; // 0: _bits is null
    };
    // The small form covers -2147483647 to 2147483647. The lowest int32, -2147483648, already
    // takes the array form although it would fit. 4294967296 is 2^32 and needs a second word; 2^64
    // needs a third.
    const Case cases[] = {
        {"0", 0, 0},          {"2147483647", 2147483647, 0},   {"-2147483647", -2147483647, 0},
        {"2147483648", 1, 1}, {"-2147483648", -1, 1},          {"-2147483649", -1, 1},
        {"4294967296", 1, 2}, {"-18446744073709551616", -1, 3}};
    for (const Case& c : cases) {
        GameDatas::SavedDatas d;
        d.coins = platform::BigInteger(c.value);
        // The opposite value goes into the other big integer, so each case also takes its mirror
        // image through the round trip.
        d.xp = -d.coins;
        auto bytes = SavedDatasFormat::encode(d);
        auto doc = NrbfReader::read(bytes);
        ASSERT_TRUE(doc) << doc.error;
        // The member holds a reference to a nested record, which has to be resolved before _sign
        // and _bits can be read.
        const auto* coins = doc.document->resolve(*doc.document->root()->member("coins"));
        ASSERT_TRUE(coins) << c.value;
        EXPECT_EQ(*coins->member("_sign"), platform::NrbfValue(c.sign)) << c.value;
        const auto* bits = coins->member("_bits");
        if (c.words == 0) {
            EXPECT_EQ(*bits, platform::NrbfValue(NrbfNull{})) << c.value;
        } else {
            const auto* array = doc.document->resolve(*bits);
            ASSERT_TRUE(array) << c.value;
            EXPECT_EQ(array->uint32s.size(), c.words) << c.value;
        }
        EXPECT_EQ(SavedDatasFormat::decode(bytes), d) << c.value;
    }
}

TEST(SavedDatasFormat, ForeignAndDamagedStreamsAreRefused) {
    auto bytes = SavedDatasFormat::encode(fullRecord());

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    std::vector<Case> cases{
        {"empty", {}, "empty"},
        {"truncated", {bytes.begin(), bytes.end() - 1}, "end of stream"},
        {"string root", platform::writeStringDocument("hello"), "not a Game.GameDatas+SavedDatas"}};

    // Renames the last occurrence: for the big-integer class that is the nested record itself.
    auto renamed = [&](const std::string& from, const std::string& to) {
        std::string text(bytes.begin(), bytes.end());
        // If the name does not occur, rfind() gives npos and replace() throws, so a case can never
        // go on with an unchanged stream.
        text.replace(text.rfind(from), from.size(), to);
        return std::vector<std::uint8_t>(text.begin(), text.end());
    };
    // Same shape, another class (same-length names keep the length prefixes valid).
    cases.push_back({"other class", renamed("Game.GameDatas+SavedDatas", "Game.GameDatas+OtherDatas"),
                     "not a Game.GameDatas+SavedDatas"});
    cases.push_back({"missing member", renamed("rateboxShown", "rateboxShowX"), "rateboxShown"});
    cases.push_back({"big integer of another class",
                     renamed("System.Numerics.BigInteger", "System.Numerics.BigIntegex"), "coins"});

    // sessionCount declared Int32 instead of UInt32 (same size, so the stream stays well formed).
    std::string text(bytes.begin(), bytes.end());
    // These are the type codes of the first nine members, in the order fullRecord() sets them:
    // seven unsigned integers, a boolean and a signed integer. sessionCount is the fifth, hence
    // the offset 4 below.
    std::size_t codes = text.find("\x0f\x0f\x0f\x0f\x0f\x0f\x0f\x01\x08");
    ASSERT_NE(codes, std::string::npos);
    auto wrongType = bytes;
    wrongType[codes + 4] = 0x08;
    cases.push_back({"member of another type", wrongType, "sessionCount"});

    for (const Case& c : cases) {
        // Declared inside the loop, so the reason given for one case cannot satisfy the check of
        // the next.
        std::string error;
        EXPECT_FALSE(SavedDatasFormat::decode(c.bytes, &error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
}
