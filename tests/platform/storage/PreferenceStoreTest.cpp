// The preference store keeps each value's type across a save and reload, writes only when
// something changed, and survives a damaged file without losing it silently.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/TempDir.h"

using platform::LogCapture;
using platform::LogLevel;
using platform::PreferenceStore;

namespace {

// Binary mode puts the bytes on disk unchanged. The temporary stream is flushed and closed when
// the statement ends, so a store built on the next line reads the full content.
void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace

TEST(PreferenceStore, ValuesKeepTheirTypesAcrossSaveAndReload) {
    corvel::test::TempDir dir;
    {
        // This store dies at the end of the block, so the values checked below can come only from
        // the file.
        PreferenceStore store(dir.path());
        store.setInt("int.max", INT_MAX);
        store.setInt("int.min", INT_MIN);
        store.setFloat("float", 0.1f);
        store.setFloat("whole", 2.0f);
        store.setFloat("inf", -INFINITY);
        store.setFloat("nan", NAN);
        store.setString("text", "caf\xc3\xa9 \"quoted\"\n");
        store.setString("empty", "");
        store.setInt("gone", 5);
        store.deleteKey("gone");
        ASSERT_TRUE(store.save());
    }
    PreferenceStore store(dir.path());
    EXPECT_EQ(store.getInt("int.max"), INT_MAX);
    EXPECT_EQ(store.getInt("int.min"), INT_MIN);
    EXPECT_EQ(store.getFloat("float"), 0.1f);
    EXPECT_EQ(store.getFloat("inf"), -INFINITY);
    // NaN is unequal to itself, so EXPECT_EQ would fail even after a perfect reload.
    EXPECT_TRUE(std::isnan(store.getFloat("nan")));
    EXPECT_EQ(store.getString("text"), "caf\xc3\xa9 \"quoted\"\n");
    // hasKey tells a stored empty string from a key that was never saved.
    EXPECT_TRUE(store.hasKey("empty"));
    EXPECT_FALSE(store.hasKey("gone"));

    // A float stays a float even when it is whole, and an int never reads as a float.
    EXPECT_EQ(store.getInt("whole", -1), -1);
    EXPECT_EQ(store.getFloat("whole"), 2.0f);
    EXPECT_EQ(store.getFloat("int.max", -1.0f), -1.0f);
    EXPECT_EQ(store.getString("int.max", "default"), "default");
    EXPECT_EQ(store.getInt("missing", 42), 42);
}

TEST(PreferenceStore, SavesOnlyWhenSomethingChanged) {
    corvel::test::TempDir dir;
    PreferenceStore store(dir.path());
    // Having nothing to write counts as success, so the result alone doesn't show whether a file
    // was written.
    ASSERT_TRUE(store.save());
    EXPECT_FALSE(std::filesystem::exists(store.filePath())) << "nothing changed, nothing written";

    store.setInt("a", 1);
    ASSERT_TRUE(store.save());
    // With the file gone, a write by the next save would show as the file coming back.
    std::filesystem::remove(store.filePath());
    store.setInt("a", 1); // the same value is no change
    ASSERT_TRUE(store.save());
    EXPECT_FALSE(std::filesystem::exists(store.filePath()));
}

TEST(PreferenceStore, CorruptFileIsLoggedKeptAsideAndReplacedOnSave) {
    // In turn: JSON cut off midway, valid JSON that is an array and not an object, an empty file,
    // and bytes that are not UTF-8.
    for (const std::string& content : {std::string("{\"a\": {\"int\": 1"), std::string("[1,2]"),
                                       std::string(""), std::string("\xff\xfe garbage")}) {
        corvel::test::TempDir dir;
        writeText(dir / PreferenceStore::FileName, content);
        // The capture must exist before the store, because the file is read and the error logged
        // while the store is constructed.
        LogCapture log;
        PreferenceStore store(dir.path());
        EXPECT_TRUE(log.contains(LogLevel::Error, "corrupt")) << content;
        // The truncated text already names "a" with the value 1, yet nothing is salvaged from a
        // file that doesn't parse.
        EXPECT_FALSE(store.hasKey("a"));
        auto aside = dir / (std::string(PreferenceStore::FileName) + ".corrupt");
        ASSERT_TRUE(std::filesystem::exists(aside));
        EXPECT_EQ(platform::readFile(aside)->size(), content.size());

        store.setInt("b", 2);
        ASSERT_TRUE(store.save());
        EXPECT_EQ(PreferenceStore(dir.path()).getInt("b"), 2);
    }
}

TEST(PreferenceStore, MalformedEntriesAreSkippedAndTheRestKept) {
    corvel::test::TempDir dir;
    // 4294967296 is 2^32, beyond INT_MAX, and must be dropped rather than wrapped to 0. "f" holds
    // a JSON integer under "float" and is still accepted as 1.0.
    writeText(dir / PreferenceStore::FileName,
              R"({"good": {"int": 3}, "tooBig": {"int": 4294967296}, "wrongType": {"string": 5},
                  "twoTypes": {"int": 1, "float": 2.0}, "bare": 7, "f": {"float": 1}})");
    LogCapture log;
    PreferenceStore store(dir.path());
    EXPECT_EQ(store.getInt("good"), 3);
    EXPECT_EQ(store.getFloat("f"), 1.0f);
    for (const char* key : {"tooBig", "wrongType", "twoTypes", "bare"}) {
        EXPECT_FALSE(store.hasKey(key)) << key;
        EXPECT_TRUE(log.contains(LogLevel::Warning, key)) << key;
    }
}

TEST(PreferenceStore, FailedSaveIsLoggedAndRetried) {
    corvel::test::TempDir dir;
    auto blocked = dir / "blocked";
    writeText(blocked, "a file where the directory should be");
    // A plain file holds the directory's name, so the save has nowhere to put its file.
    PreferenceStore store(blocked);
    store.setInt("a", 1);
    LogCapture log;
    EXPECT_FALSE(store.save());
    EXPECT_TRUE(log.contains(LogLevel::Error, "PreferenceStore"));
    EXPECT_EQ(store.getInt("a"), 1);

    // Removing the file frees the name. The save then has to create the directory itself and write
    // the change kept from the failed attempt, with no new setInt to mark it.
    std::filesystem::remove(blocked);
    EXPECT_TRUE(store.save()) << "the change is still pending after a failure";
    EXPECT_EQ(PreferenceStore(blocked).getInt("a"), 1);
}
