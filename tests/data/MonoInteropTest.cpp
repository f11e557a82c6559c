// Mono's BinaryFormatter as the peer: a C# copy of the record class (tests/data/peer) writes and
// reads the same files. Our writer must match Mono byte for byte, each side must read the other,
// and a record written under another assembly name still reads (the class name identifies it).
// Mono is part of the development setup, so its absence fails these tests instead of skipping them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/SavedDatasFormat.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/NrbfReader.h"
#include "platform/storage/NrbfWriter.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

using Game::GameDatas;
using Game::SavedDatasFormat;
using Record = GameDatas::SavedDatas;
using corvel::test::runProcess;

namespace {

// The peer compiled twice: as "Assembly-CSharp" (our library name) and as "OtherPeer".
struct MonoPeer {
    corvel::test::TempDir dir;
    std::filesystem::path mono, assemblyCSharp, otherPeer;
    // Empty means that both peers were built. A constructor can return no result, so the reason is
    // kept here and SetUp turns it into a failure of each test.
    std::string problem;

    MonoPeer() {
        auto mcs = corvel::test::findOnPath("mcs");
        auto monoPath = corvel::test::findOnPath("mono");
        if (!mcs || !monoPath) {
            problem = "Mono (mcs and mono) is not installed; scripts/setup.sh installs it";
            return;
        }
        mono = *monoPath;
        const std::string source = std::string(CORVEL_SOURCE_DIR) + "/tests/data/peer/SavedDatasPeer.cs";
        assemblyCSharp = dir / "Assembly-CSharp.dll";
        std::filesystem::create_directory(dir / "other"); // apart, so neither resolves the other's types
        otherPeer = dir / "other" / "OtherPeer.exe";
        // mcs names an assembly after its output file, which is how one source gives two assembly
        // names. No -target is passed, so both are built as executables, and mono can run the one
        // that ends in .dll too.
        for (const auto& out : {assemblyCSharp, otherPeer}) {
            if (runProcess({mcs->string(), "-nologo", "-out:" + out.string(), "-r:System.Numerics.dll",
                            source}) != 0) {
                problem = "mcs could not compile " + source;
                return;
            }
        }
    }

    // Runs one peer and returns what it printed. A bad exit code is recorded as a failure but does
    // not stop the test, and output that cannot be read comes back as an empty string. Each run
    // uses the same stdout.txt, so runs must follow one another.
    std::string run(const std::filesystem::path& exe, const std::vector<std::string>& args) {
        std::vector<std::string> argv{mono.string(), exe.string()};
        argv.insert(argv.end(), args.begin(), args.end());
        auto out = dir / "stdout.txt";
        int rc = runProcess(argv, out);
        EXPECT_EQ(rc, 0) << "mono " << exe.filename() << " " << (args.empty() ? "" : args[0]);
        auto bytes = platform::readFile(out);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }
};

// One record as tab-separated text, with the consent as 1 or 0 and the big integers in decimal.
// The same line is the peer's input when it writes and the expected output when it reads, so the
// order of fields here and in the C# source must change together.
std::string fieldsLine(const Record& d) {
    std::ostringstream s;
    s << d.lastApplicationLaunchTime << '\t' << d.consecutiveDaysLaunches << '\t' << d.lastApplicationQuitTime
      << '\t' << d.firstApplicationLaunchTime << '\t' << d.sessionCount << '\t' << d.lifetimeCollect << '\t'
      << d.lifetimeRewardedShown << '\t' << (d.GDPRConsent ? 1 : 0) << '\t' << d.rateboxShown << '\t'
      << d.coins.str() << '\t' << d.xp.str() << '\t' << d.level;
    return s.str();
}

std::vector<Record> interopRecords() {
    // The values sit on both sides of the 32-bit limits, because .NET's BigInteger holds small
    // values in a single int and larger ones as an array of 32-bit words. So 2147483647 is
    // followed by 2147483648, then come 2^32 and 2^64 - 1, and the last row starts with 2^128, the
    // first value that needs five words.
    const std::pair<const char*, const char*> bigs[] = {
        {"0", "0"},
        {"1", "-1"},
        {"-1", "1"},
        {"2147483647", "-2147483648"},
        {"-2147483648", "2147483647"},
        {"2147483648", "-2147483649"},
        {"4294967296", "0"},
        {"0", "4294967296"},
        {"-4294967296", "18446744073709551615"},
        {"79228162514264337593543950335", "-1267650600228229401496703205376"}, // 3 words, 2^100
        {"340282366920938463463374607431768211456",
         "123456789012345678901234567890123456789012345678901234567890"},
    };
    std::vector<Record> records;
    for (const auto& [coins, xp] : bigs) {
        Record d;
        d.coins = platform::BigInteger(coins);
        d.xp = platform::BigInteger(xp);
        records.push_back(d);
    }
    Record full;
    full.lastApplicationLaunchTime = 1700000000u;
    full.consecutiveDaysLaunches = 3;
    // The largest unsigned 32-bit value: handled as signed anywhere on the way, it would turn into
    // -1.
    full.lastApplicationQuitTime = 4294967295u;
    full.firstApplicationLaunchTime = 1;
    full.sessionCount = 77;
    full.lifetimeCollect = 5;
    full.lifetimeRewardedShown = 6;
    full.GDPRConsent = true;
    // The smallest int, written as a subtraction because 2147483648 does not fit an int, so the
    // plain negative literal would have a wider type.
    full.rateboxShown = -2147483647 - 1;
    full.coins = 12345;
    full.xp = platform::BigInteger("-99999999999");
    full.level = 2147483647;
    records.push_back(full);
    return records;
}

// The peers are compiled once for the suite and shared, as is their directory. Tests therefore
// give their files different prefixes: "mono", "ours", "other" and "text".
class MonoInterop : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_peer = std::make_unique<MonoPeer>(); }
    static void TearDownTestSuite() { s_peer.reset(); }
    // A fatal failure in SetUp keeps the test body from running, so no test uses a peer that was
    // not built.
    void SetUp() override { ASSERT_TRUE(s_peer->problem.empty()) << s_peer->problem; }

    // Mono serialises every record; returns the files, in record order.
    std::vector<std::filesystem::path> monoWrites(const std::filesystem::path& exe,
                                                  const std::vector<Record>& records,
                                                  const std::string& prefix) {
        // The paths are returned even if Mono wrote nothing, so callers must check that each file
        // can be read.
        std::vector<std::filesystem::path> files;
        std::ofstream list(s_peer->dir / "write-list.txt");
        for (std::size_t i = 0; i < records.size(); ++i) {
            files.push_back(s_peer->dir / (prefix + std::to_string(i) + ".sav"));
            list << files.back().string() << '\t' << fieldsLine(records[i]) << '\n';
        }
        // Closed before the peer starts, since lines still in the stream's buffer would be missing
        // from the list it reads.
        list.close();
        s_peer->run(exe, {"write", (s_peer->dir / "write-list.txt").string()});
        return files;
    }

    static std::unique_ptr<MonoPeer> s_peer;
};

std::unique_ptr<MonoPeer> MonoInterop::s_peer;

} // namespace

TEST_F(MonoInterop, OurFilesAreByteIdenticalToMonosAndReadBothWays) {
    const auto records = interopRecords();
    const auto files = monoWrites(s_peer->assemblyCSharp, records, "mono");
    for (std::size_t i = 0; i < records.size(); ++i) {
        auto monoBytes = platform::readFile(files[i]);
        ASSERT_TRUE(monoBytes) << files[i];
        // Bytes are compared, not just decoded values, so a difference in layout that both readers
        // would accept still fails.
        EXPECT_EQ(SavedDatasFormat::encode(records[i]), *monoBytes) << "record " << fieldsLine(records[i]);
        std::string error;
        auto decoded = SavedDatasFormat::decode(*monoBytes, &error);
        ASSERT_TRUE(decoded) << error;
        EXPECT_EQ(*decoded, records[i]);
    }
}

TEST_F(MonoInterop, MonoReadsWhatWeWrite) {
    const auto records = interopRecords();
    std::ofstream list(s_peer->dir / "read-list.txt");
    std::string expected;
    for (std::size_t i = 0; i < records.size(); ++i) {
        auto file = s_peer->dir / ("ours" + std::to_string(i) + ".sav");
        ASSERT_TRUE(platform::writeFileAtomically(file, SavedDatasFormat::encode(records[i])));
        list << file.string() << '\n';
        expected += file.string() + "\tOK\t" + fieldsLine(records[i]) + "\n";
    }
    list.close();
    // The whole output is compared at once, so a missing, extra or reordered line fails as surely
    // as a wrong value.
    EXPECT_EQ(s_peer->run(s_peer->assemblyCSharp, {"read", (s_peer->dir / "read-list.txt").string()}),
              expected);
}

TEST_F(MonoInterop, ARecordFromAnotherAssemblyStillReads) {
    const auto records = interopRecords();
    // Index 9 is the row with the three-word coins and -2^100 as xp, and the last record is the
    // one with every field filled. Inserting a row above them in interopRecords changes what 9
    // selects.
    const auto files = monoWrites(s_peer->otherPeer, {records[9], records.back()}, "other");
    for (std::size_t i = 0; i < files.size(); ++i) {
        auto bytes = platform::readFile(files[i]);
        ASSERT_TRUE(bytes);
        auto doc = platform::NrbfReader::read(*bytes);
        ASSERT_TRUE(doc) << doc.error;
        // Proves first that the file really names the other assembly, without which the decode
        // below would show nothing new. rfind from position 0 tests for a prefix, and the comma
        // ends the simple name in an assembly's full name.
        EXPECT_EQ(doc.document->root()->libraryName.rfind("OtherPeer,", 0), 0u)
            << doc.document->root()->libraryName;
        std::string error;
        auto decoded = SavedDatasFormat::decode(*bytes, &error);
        ASSERT_TRUE(decoded) << error;
        EXPECT_EQ(*decoded, i == 0 ? records[9] : records.back());
    }
}

TEST_F(MonoInterop, StringDocumentsMatchMonosSystemString) {
    // The format puts a string's byte length before it, seven bits to a byte: 200 needs two length
    // bytes and 20000 needs three. The text with accents and Japanese has more bytes than
    // characters, so a length counted in characters would show.
    const std::string texts[] = {
        "",
        "hello",
        std::string(200, 'a'),
        "caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e {\"json\": [1, 2]}\n",
        std::string(20000, 'z'),
    };
    int n = 0;
    for (const std::string& text : texts) {
        // The text travels in files and not as an argument, so newlines, quotes and non-ASCII
        // characters reach the peer unchanged.
        auto in = s_peer->dir / ("text" + std::to_string(n) + ".txt");
        auto monoFile = s_peer->dir / ("text" + std::to_string(n) + ".mono");
        auto oursFile = s_peer->dir / ("text" + std::to_string(n) + ".ours");
        auto back = s_peer->dir / ("text" + std::to_string(n) + ".back");
        ++n;
        ASSERT_TRUE(platform::writeFileAtomically(in, text));
        s_peer->run(s_peer->assemblyCSharp, {"write-string", monoFile.string(), in.string()});
        auto monoBytes = platform::readFile(monoFile);
        ASSERT_TRUE(monoBytes);
        EXPECT_EQ(platform::writeStringDocument(text), *monoBytes) << "text of " << text.size() << " bytes";
        EXPECT_EQ(platform::readStringDocument(*monoBytes), text);

        ASSERT_TRUE(platform::writeFileAtomically(oursFile, platform::writeStringDocument(text)));
        // The opposite direction: Mono reads our document and writes the plain text to the .back
        // file, which must equal the original byte for byte.
        s_peer->run(s_peer->assemblyCSharp, {"read-string", oursFile.string(), back.string()});
        auto backBytes = platform::readFile(back);
        ASSERT_TRUE(backBytes);
        EXPECT_EQ(std::string(backBytes->begin(), backBytes->end()), text);
    }
}
