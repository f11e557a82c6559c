// Whole-file writes replace the target in one step and report failures; reads are bounded.
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

#include "platform/storage/AtomicFile.h"
#include "tests/support/TempDir.h"

using platform::readFile;
using platform::writeFileAtomically;

namespace {

std::vector<std::uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

} // namespace

TEST(AtomicFile, WritesReplacesAndReadsBack) {
    corvel::test::TempDir dir;
    // The folder "nested" does not exist yet, so the write has to create it.
    auto path = dir / "nested" / "file.bin";
    std::string error;
    ASSERT_TRUE(writeFileAtomically(path, std::string_view("first version"), &error)) << error;
    EXPECT_EQ(readFile(path), bytesOf("first version"));

    // Shorter than the first text, so a write over the old bytes without cutting them off would
    // leave a tail and fail the comparison.
    ASSERT_TRUE(writeFileAtomically(path, std::string_view("v2"), &error)) << error;
    EXPECT_EQ(readFile(path), bytesOf("v2"));

    // Writing nothing still makes a file: reading it gives an empty vector, which differs from the
    // empty result of a failed read.
    ASSERT_TRUE(writeFileAtomically(path, std::span<const std::uint8_t>{}, &error)) << error;
    EXPECT_EQ(readFile(path), std::vector<std::uint8_t>{});
    // The temporary file is gone once the rename committed.
    EXPECT_FALSE(std::filesystem::exists(dir / "nested" / "file.bin.tmp"));
}

TEST(AtomicFile, FailedWriteKeepsTheOldFile) {
    corvel::test::TempDir dir;
    auto path = dir / "file.bin";
    ASSERT_TRUE(writeFileAtomically(path, std::string_view("old")));
    // A directory where the temporary file must go makes the write fail before the rename.
    std::filesystem::create_directory(dir / "file.bin.tmp");
    std::string error;
    EXPECT_FALSE(writeFileAtomically(path, std::string_view("new"), &error));
    // The message names the temporary file, the path that actually failed, and not the target.
    EXPECT_NE(error.find("file.bin.tmp"), std::string::npos) << error;
    EXPECT_EQ(readFile(path), bytesOf("old"));
}

TEST(AtomicFile, WriteIntoAFileInsteadOfADirectoryFails) {
    corvel::test::TempDir dir;
    // A regular file where the parent folder should be, so no directory can be made there.
    ASSERT_TRUE(writeFileAtomically(dir / "plain", std::string_view("x")));
    std::string error;
    EXPECT_FALSE(writeFileAtomically(dir / "plain" / "child", std::string_view("y"), &error));
    EXPECT_FALSE(error.empty());
}

TEST(AtomicFile, ReadRefusesMissingDirectoriesAndOversizedFiles) {
    corvel::test::TempDir dir;
    std::string error;
    EXPECT_FALSE(readFile(dir / "missing", 100, &error));
    EXPECT_FALSE(error.empty());
    // A directory exists but has no content to read, so it is refused like a missing file.
    EXPECT_FALSE(readFile(dir.path(), 100, &error));

    // One byte over the limit of 100 is refused, while a limit of 101 accepts the same file: the
    // limit itself is allowed.
    ASSERT_TRUE(writeFileAtomically(dir / "big", std::string(101, 'x')));
    EXPECT_FALSE(readFile(dir / "big", 100, &error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
    EXPECT_TRUE(readFile(dir / "big", 101));
}

// Opening a FIFO for reading normally blocks until a writer appears, and none does here. The read
// has to notice that this is no regular file and return instead of waiting.
TEST(AtomicFile, ReadDoesNotHangOnAFifo) {
    corvel::test::TempDir dir;
    auto path = dir / "fifo";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_FALSE(readFile(path));
}
