// Whole-file writes replace the target in one step and report failures; reads are bounded.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <utime.h>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "tests/support/ResourceLimit.h"
#include "tests/support/TempDir.h"

using platform::readFile;
using platform::writeFileAtomically;

namespace {

// Writes files in temporary folders, then checks both the bytes read back and what else is left in
// the folder. Failures are provoked with real means: a file size limit, a file standing where a
// folder is needed, a FIFO, planted links and two threads writing at once. Counting directory
// entries shows whether a temporary file stayed behind. The last test covers the clean-up of such
// leftovers by name and age. This helper turns text into the byte vector that a read returns, so
// the two can be compared directly.
std::vector<std::uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

} // namespace

TEST(AtomicFile, WritesReplacesAndReadsBack) {
    corvel::test::TempDir dir;
    auto path = dir / "nested" / "file.bin";
    std::string error;
    // The folder \"nested\" does not exist yet, so the write has to create it.
    ASSERT_TRUE(writeFileAtomically(path, std::string_view("first version"), &error)) << error;
    EXPECT_EQ(readFile(path), bytesOf("first version"));

    ASSERT_TRUE(writeFileAtomically(path, std::string_view("v2"), &error)) << error;
    EXPECT_EQ(readFile(path), bytesOf("v2"));

    ASSERT_TRUE(writeFileAtomically(path, std::span<const std::uint8_t>{}, &error)) << error;
    // An empty file reads as an empty vector, which differs from the empty optional that stands
    // for a failed read.
    EXPECT_EQ(readFile(path), std::vector<std::uint8_t>{});
    // The temporary file is gone once the rename committed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "nested"), {}), 1);
}

TEST(AtomicFile, FailedWriteKeepsTheOldFile) {
    corvel::test::TempDir dir;
    auto path = dir / "file.bin";
    ASSERT_TRUE(writeFileAtomically(path, std::string_view("old")));
    std::string error;
    {
        // Writes past 4 bytes fail, as on a full disk: the temporary file is written in part.
        auto full = corvel::test::ScopedResourceLimit::fileSize(4);
        // The text is 15 bytes long, so the 4-byte limit stops it partway. The limit ends with the
        // block, before the checks that follow.
        EXPECT_FALSE(writeFileAtomically(path, std::string_view("a newer version"), &error));
    }
    // The error names the temporary file, which shows that the failure happened there and not on
    // the target.
    EXPECT_NE(error.find("file.bin.tmp."), std::string::npos) << error;
    EXPECT_EQ(readFile(path), bytesOf("old"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
        << "the temporary file is removed";
}

TEST(AtomicFile, WriteIntoAFileInsteadOfADirectoryFails) {
    corvel::test::TempDir dir;
    ASSERT_TRUE(writeFileAtomically(dir / "plain", std::string_view("x")));
    std::string error;
    // A regular file cannot act as the parent folder, so the write must fail and give a reason.
    EXPECT_FALSE(writeFileAtomically(dir / "plain" / "child", std::string_view("y"), &error));
    EXPECT_FALSE(error.empty());
}

TEST(AtomicFile, ReadRefusesMissingDirectoriesAndOversizedFiles) {
    corvel::test::TempDir dir;
    std::string error;
    EXPECT_FALSE(readFile(dir / "missing", 100, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(readFile(dir.path(), 100, &error));

    // One byte more than the limit of 100 is refused, while the same file passes with a limit of
    // 101: the limit itself is still allowed.
    ASSERT_TRUE(writeFileAtomically(dir / "big", std::string(101, 'x')));
    EXPECT_FALSE(readFile(dir / "big", 100, &error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
    EXPECT_TRUE(readFile(dir / "big", 101));
}

TEST(AtomicFile, ReadDoesNotHangOnAFifo) {
    corvel::test::TempDir dir;
    auto path = dir / "fifo";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // Nobody opens the other end, so a plain blocking open for reading would wait here forever.
    EXPECT_FALSE(readFile(path));
}

TEST(AtomicFile, PlantedLinksAreNeitherWrittenThroughNorRead) {
    corvel::test::TempDir dir;
    auto path = dir / "product.sav";
    auto victim = dir / "victim";
    ASSERT_TRUE(writeFileAtomically(victim, std::string_view("not the game's")));
    // At the temporary names a writer could guess, and at the file itself.
    for (const char* name : {"product.sav.tmp", "product.sav.tmp.000000000000"})
        std::filesystem::create_symlink(victim, dir / name);
    std::filesystem::create_symlink(victim, path);
    platform::ReadFailure failure = platform::ReadFailure::None;
    // The link's target is a readable file below the limit, so the refusal comes from the link
    // alone.
    EXPECT_FALSE(readFile(path, 100, nullptr, &failure));
    EXPECT_EQ(failure, platform::ReadFailure::NotRegular);

    // The first pass replaces the link with a regular file and the later ones replace that file.
    // Repeating gives a write that reused a guessable temporary name more chances to reach the
    // victim.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(writeFileAtomically(path, std::string_view("saved")));
    EXPECT_EQ(readFile(victim), bytesOf("not the game's"));
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)))
        << "the link itself was replaced";
    EXPECT_EQ(readFile(path), bytesOf("saved"));
}

TEST(AtomicFile, TwoWritersOfOneFileNeverFailNorTearIt) {
    corvel::test::TempDir dir;
    auto path = dir / "preferences.json";
    // Different letters and lengths make a mixture of the two versions visible in the final
    // comparison.
    const std::string versions[2] = {std::string(3000, 'a'), std::string(5000, 'b')};
    int failures[2] = {0, 0};
    {
        // The threads join when this block ends, so the counters and the file are read only after
        // both writers are done. Each thread counts in its own slot, which needs no lock.
        std::jthread writers[2];
        for (int w = 0; w < 2; ++w)
            writers[w] = std::jthread([&, w] {
                for (int i = 0; i < 300; ++i)
                    if (!writeFileAtomically(path, versions[w])) ++failures[w];
            });
    }
    EXPECT_EQ(failures[0] + failures[1], 0);
    auto last = readFile(path);
    ASSERT_TRUE(last);
    const std::string text(last->begin(), last->end());
    EXPECT_TRUE(text == versions[0] || text == versions[1]) << "a whole version, " << text.size() << " bytes";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(AtomicFile, StaleTemporaryFilesAreRemovedAndYoungOnesLeft) {
    corvel::test::TempDir dir;
    auto victim = dir / "victim";
    ASSERT_TRUE(writeFileAtomically(victim, std::string_view("kept")));
    // The times are set on a link itself, not on its target; otherwise the planted link would
    // still look new.
    auto age = [](const std::filesystem::path& file, int seconds) {
        const timeval times[2] = {{::time(nullptr) - seconds, 0}, {::time(nullptr) - seconds, 0}};
        ASSERT_EQ(::lutimes(file.c_str(), times), 0) << file;
    };
    // Removal needs both the name form and the age. The first three entries match and are an hour
    // old. The fourth has the right form but is 5 seconds old, and the last three are old but have
    // other names.
    const struct {
        const char* name;
        bool link;
        int ageSeconds;
        bool removed;
    } cases[] = {
        {"product.sav.tmp.0123456789ab", false, 3600, true},
        {".TevTemp/12345678-icon.png.tmp.00000000ffff", false, 3600, true}, // a folder's too
        {"preferences.json.tmp.ba9876543210", true, 3600, true},
        {"product.sav.tmp.aaaaaaaaaaaa", false, 5, false}, // another instance's write under way
        {"product.sav.tmp.notatemporary", false, 3600, false},
        {"notes.tmp", false, 3600, false},
        {"product.sav", false, 3600, false},
    };
    for (const auto& c : cases) {
        if (c.link)
            std::filesystem::create_symlink(victim, dir / c.name);
        else
            ASSERT_TRUE(writeFileAtomically(dir / c.name, std::string_view("x")));
        age(dir / c.name, c.ageSeconds);
    }
    platform::LogCapture log;
    EXPECT_EQ(platform::removeStaleTemporaryFiles(dir.path(), std::chrono::minutes(1)), 3);
    // The status is taken without following links, so the entry itself is checked and not the
    // victim it points to.
    for (const auto& c : cases)
        EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(dir / c.name)), !c.removed)
            << c.name;
    EXPECT_EQ(readFile(victim), bytesOf("kept"));
    EXPECT_EQ(log.count("left by an unfinished write"), 3);
}
