// corvel-yard-save: dump prints the file's members as JSON, write forges a file from JSON,
// and a file it cannot read is a message and a non-zero exit.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/SavedDatasFormat.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/NrbfWriter.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

using corvel::test::runProcess;
using Game::GameDatas;

namespace {

// Runs the built command line tool as a child process and judges it by its exit code, its captured
// output and the files it leaves. The game's own SavedDatasFormat stands on the other side: it
// encodes the files that dump reads and decodes the ones that write produces. Every run() sends
// its output to the same out.txt and err.txt in the test's temporary directory, so text() has to
// be called before the next run.
class SaveTool : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp() keeps GoogleTest from running the test body, so a tool that
        // was not built gives this one message and no string of failed launches.
        ASSERT_TRUE(std::filesystem::exists(tool)) << tool << " is not built (target corvel-yard-save)";
    }
    int run(const std::vector<std::string>& args) {
        std::vector<std::string> argv{tool.string()};
        argv.insert(argv.end(), args.begin(), args.end());
        return runProcess(argv, dir / "out.txt", dir / "err.txt");
    }
    std::string text(const char* name) {
        // A file that cannot be read gives the same empty string as an empty one.
        auto bytes = platform::readFile(dir / name);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }

    std::filesystem::path tool = std::filesystem::path(CORVEL_BINARY_DIR) / "corvel-yard-save";
    corvel::test::TempDir dir;
};

} // namespace

TEST_F(SaveTool, DumpsTheGamesFileAsJsonKeyedByMemberName) {
    GameDatas::SavedDatas d;
    d.sessionCount = 4;
    d.GDPRConsent = true;
    d.rateboxShown = -3;
    // This is -2^64, too large for any 64-bit integer, and xp is 2^31, one above the int32 range.
    // Both must come out as JSON strings, even though 2147483648 would fit a JSON number.
    d.coins = platform::BigInteger("-18446744073709551616");
    d.xp = 2147483648u;
    ASSERT_TRUE(platform::writeFileAtomically(dir / "product.sav", Game::SavedDatasFormat::encode(d)));
    ASSERT_EQ(run({"dump", (dir / "product.sav").string()}), 0) << text("err.txt");

    // ordered_json keeps the members in the order they were printed. The plain json type sorts its
    // keys, and the comparison with MemberNames would then fail.
    auto json = nlohmann::ordered_json::parse(text("out.txt"));
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items())
        keys.push_back(key);
    EXPECT_EQ(keys, std::vector<std::string>(Game::SavedDatasFormat::MemberNames.begin(),
                                             Game::SavedDatasFormat::MemberNames.end()));
    EXPECT_EQ(json["sessionCount"], 4);
    EXPECT_EQ(json["GDPRConsent"], true);
    EXPECT_EQ(json["rateboxShown"], -3);
    EXPECT_EQ(json["coins"], "-18446744073709551616");
    EXPECT_EQ(json["xp"], "2147483648");
    // Not set above: dump prints members at their default too.
    EXPECT_EQ(json["level"], 1);
}

TEST_F(SaveTool, WritesARecordTheGameReads) {
    auto file = dir / "forged.sav";
    // A big integer is accepted as a string, as for coins, or as a plain number, as for xp.
    // Members left out of the JSON keep their defaults, which is why expected starts from a
    // default record.
    ASSERT_EQ(run({"write", R"({"level": 17, "coins": "79228162514264337593543950335", "xp": -5,
                                "lastApplicationQuitTime": 4294967295, "GDPRConsent": true})",
                   file.string()}),
              0)
        << text("err.txt");
    auto record = Game::SavedDatasFormat::decode(*platform::readFile(file));
    ASSERT_TRUE(record);
    GameDatas::SavedDatas expected;
    expected.level = 17;
    expected.coins = platform::BigInteger("79228162514264337593543950335");
    expected.xp = -5;
    expected.lastApplicationQuitTime = 4294967295u;
    expected.GDPRConsent = true;
    EXPECT_EQ(*record, expected);
}

TEST_F(SaveTool, RefusesWhatItCannotReadOrWrite) {
    ASSERT_TRUE(platform::writeFileAtomically(dir / "string.sav", platform::writeStringDocument("x")));
    ASSERT_TRUE(platform::writeFileAtomically(dir / "empty.sav", std::string_view()));
    // Three different failures, no file, a well-formed stream with a string as its root, and zero
    // bytes, share one message. Standard output stays empty, so a reader of it never gets part of
    // a dump.
    for (const char* name : {"missing.sav", "string.sav", "empty.sav"}) {
        EXPECT_NE(run({"dump", (dir / name).string()}), 0) << name;
        EXPECT_NE(text("err.txt").find("cannot read"), std::string::npos) << name << ": " << text("err.txt");
        EXPECT_EQ(text("out.txt"), "") << name;
    }
    // Covers text that is no JSON, a root that is no object, an unknown member and values that do
    // not fit: 2147483648 is one above the largest int32, sessionCount takes no negative number,
    // and GDPRConsent takes no 1 for true.
    const char* badInputs[] = {"not json",
                               "[1]",
                               R"({"unknown": 1})",
                               R"({"level": 2147483648})",
                               R"({"sessionCount": -1})",
                               R"({"coins": "12x"})",
                               R"({"GDPRConsent": 1})"};
    for (const char* json : badInputs) {
        EXPECT_EQ(run({"write", json, (dir / "out.sav").string()}), 2) << json;
        EXPECT_FALSE(text("err.txt").empty()) << json;
    }
    // Checked once after the loop, since every bad input named the same target: one file written
    // by any of them would still be there.
    EXPECT_FALSE(std::filesystem::exists(dir / "out.sav"));
    EXPECT_EQ(run({}), 2);
}

// Decimal printing is quadratic in the length: a huge field, as a forged 800 KB file holds,
// is printed in hexadecimal instead, and the ordinary sizes stay decimal.
TEST_F(SaveTool, HugeBigIntegersArePrintedInHexadecimal) {
    // The limit lies at 32768 bits: 1 << 32767 has exactly that many and stays decimal, one more
    // bit switches to hexadecimal. Four bits make a digit, so 1 << 32768 is a 1 and 8192 zeros.
    // The last value is -(2^6400000 - 1), whose 800000 bytes of one bits print as 1600000 digits
    // f, with the sign before the 0x.
    const struct {
        platform::BigInteger coins;
        std::string expected;
    } cases[] = {
        {platform::BigInteger(1) << 32767, (platform::BigInteger(1) << 32767).str()},
        {platform::BigInteger(1) << 32768, "0x1" + std::string(32768 / 4, '0')},
        {-(platform::BigInteger(1) << (8 * 800000)) + 1, "-0x" + std::string(2 * 800000, 'f')},
    };
    for (const auto& c : cases) {
        GameDatas::SavedDatas record;
        record.coins = c.coins;
        ASSERT_TRUE(platform::writeFileAtomically(dir / "big.sav", Game::SavedDatasFormat::encode(record)));
        ASSERT_EQ(run({"dump", (dir / "big.sav").string()}), 0) << text("err.txt");
        const auto out = nlohmann::json::parse(text("out.txt"));
        EXPECT_EQ(out["coins"].get<std::string>(), c.expected);
    }
}
