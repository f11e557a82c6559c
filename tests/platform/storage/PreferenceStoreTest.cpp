// The preference store keeps each value's type across a save and reload, writes only when
// something changed, and survives a damaged file without losing it silently.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/WriteFailureLog.h"
#include "tests/support/ResourceLimit.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <sys/stat.h>

using platform::LogCapture;
using platform::LogLevel;
using platform::PreferenceStore;

namespace {

// Opens preference stores on temporary folders and checks them mostly by opening a second store on
// the same folder, so that what is compared has gone through the file and not just through memory.
// Damaged content is planted with this helper before the store is built, because loading happens
// in the constructor. Log captures confirm that problems are told, and how often. The last test
// takes the limiter for write failure messages on its own, with a clock it sets by hand.
void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace

TEST(PreferenceStore, ValuesKeepTheirTypesAcrossSaveAndReload) {
    corvel::test::TempDir dir;
    {
        PreferenceStore store(dir.path());
        store.setInt("int.max", INT_MAX);
        store.setInt("int.min", INT_MIN);
        store.setFloat("float", 0.1f);
        store.setFloat("whole", 2.0f);
        // JSON has no number for infinity or NaN, so these two check that the file keeps them in
        // some other form.
        store.setFloat("inf", -INFINITY);
        store.setFloat("nan", NAN);
        store.setString("text", "caf\xc3\xa9 \"quoted\"\n");
        store.setString("empty", "");
        // A key set and deleted before the save must not reach the file.
        store.setInt("gone", 5);
        store.deleteKey("gone");
        ASSERT_TRUE(store.save());
    }
    PreferenceStore store(dir.path());
    EXPECT_EQ(store.getInt("int.max"), INT_MAX);
    EXPECT_EQ(store.getInt("int.min"), INT_MIN);
    // The comparison is exact: the written form of 0.1f must lead back to the same float.
    EXPECT_EQ(store.getFloat("float"), 0.1f);
    EXPECT_EQ(store.getFloat("inf"), -INFINITY);
    // NaN is unequal even to itself, so it needs this test instead of a comparison.
    EXPECT_TRUE(std::isnan(store.getFloat("nan")));
    EXPECT_EQ(store.getString("text"), "caf\xc3\xa9 \"quoted\"\n");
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
    ASSERT_TRUE(store.save());
    EXPECT_FALSE(std::filesystem::exists(store.filePath())) << "nothing changed, nothing written";

    store.setInt("a", 1);
    ASSERT_TRUE(store.save());
    // Removing the file makes a needless write visible: if the next save wrote anything, the file
    // would be back.
    std::filesystem::remove(store.filePath());
    store.setInt("a", 1); // the same value is no change
    ASSERT_TRUE(store.save());
    EXPECT_FALSE(std::filesystem::exists(store.filePath()));
}

TEST(PreferenceStore, CorruptFileIsLoggedKeptAsideAndReplacedOnSave) {
    // The contents are an object cut short, valid JSON that is no object, an empty file and bytes
    // that are not text. An empty file counts as corrupt too, unlike a missing one.
    for (const std::string& content : {std::string("{\"a\": {\"int\": 1"), std::string("[1,2]"),
                                       std::string(""), std::string("\xff\xfe garbage")}) {
        corvel::test::TempDir dir;
        writeText(dir / PreferenceStore::FileName, content);
        LogCapture log;
        PreferenceStore store(dir.path());
        EXPECT_TRUE(log.contains(LogLevel::Error, "corrupt")) << content;
        // Nothing is rescued from the cut object, although its entry \"a\" is almost complete.
        EXPECT_FALSE(store.hasKey("a"));
        auto aside = dir / (std::string(PreferenceStore::FileName) + ".corrupt");
        ASSERT_TRUE(std::filesystem::exists(aside));
        EXPECT_EQ(platform::readFile(aside)->size(), content.size());

        store.setInt("b", 2);
        ASSERT_TRUE(store.save());
        // The new file loads normally, so the damage does not come back at the next start.
        EXPECT_EQ(PreferenceStore(dir.path()).getInt("b"), 2);
    }
}

TEST(PreferenceStore, MalformedEntriesAreSkippedAndTheRestKept) {
    corvel::test::TempDir dir;
    // An entry must be an object with one type name and a fitting value. 4294967296 is 2 to the
    // power of 32 and does not fit an int. The whole number 1 under \"float\" is accepted and read
    // as 1.0.
    writeText(dir / PreferenceStore::FileName,
              R"({"good": {"int": 3}, "tooBig": {"int": 4294967296}, "wrongType": {"string": 5},
                  "twoTypes": {"int": 1, "float": 2.0}, "bare": 7, "f": {"float": 1}})");
    LogCapture log;
    PreferenceStore store(dir.path());
    EXPECT_EQ(store.getInt("good"), 3);
    EXPECT_EQ(store.getFloat("f"), 1.0f);
    for (const char* key : {"tooBig", "wrongType", "twoTypes", "bare"}) {
        EXPECT_FALSE(store.hasKey(key)) << key;
        // The warning carries the key, so a lost setting can be found in the log.
        EXPECT_TRUE(log.contains(LogLevel::Warning, key)) << key;
    }
}

TEST(PreferenceStore, FailedSaveIsLoggedAndRetried) {
    corvel::test::TempDir dir;
    // The store gets a path that is a regular file, so its folder cannot be made and the save
    // fails.
    auto blocked = dir / "blocked";
    writeText(blocked, "a file where the directory should be");
    PreferenceStore store(blocked);
    store.setInt("a", 1);
    LogCapture log;
    EXPECT_FALSE(store.save());
    EXPECT_TRUE(log.contains(LogLevel::Error, "PreferenceStore"));
    // The value stays readable in memory after the failed save.
    EXPECT_EQ(store.getInt("a"), 1);

    // With the obstacle gone, the same store can make its folder and write the change without a
    // new set call.
    std::filesystem::remove(blocked);
    EXPECT_TRUE(store.save()) << "the change is still pending after a failure";
    EXPECT_EQ(PreferenceStore(blocked).getInt("a"), 1);
}

TEST(PreferenceStore, AFileItCannotReadIsMovedAsideWhenDamagedAndNeverSavedOver) {
    // Two keys are stored so that a file left alone can be told from one rewritten with
    // \"deviceKey\" alone.
    const std::string stored = R"({"deviceKey": {"string": "k-1"}, "InABTests": {"string": "late"}})";
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path& file)> plant;
        bool movedAside; // damaged: kept aside; otherwise left where it is, untouched
    } cases[] = {
        {"over the size limit",
         [&](const std::filesystem::path& file) {
             // Trailing blanks leave the JSON valid, so size is the only reason to refuse it: 16 *
             // 1048576 + 1 blanks already exceed 16 MiB before the stored text is counted.
             writeText(file, stored + std::string((16u << 20) + 1, ' '));
         },
         true},
        {"a link to a preference file",
         [&](const std::filesystem::path& file) {
             writeText(file.parent_path() / "elsewhere.json", stored);
             std::filesystem::create_symlink(file.parent_path() / "elsewhere.json", file);
         },
         true},
        {"a FIFO", [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         true},
        {"a fault that may pass", [&](const std::filesystem::path& file) { writeText(file, stored); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        corvel::test::TempDir dir;
        const auto file = dir / PreferenceStore::FileName;
        const auto aside = dir / (std::string(PreferenceStore::FileName) + ".corrupt");
        c.plant(file);
        // The type is taken without following a link, so that the check further down can tell a
        // moved link from a copy of its target.
        const auto before = std::filesystem::symlink_status(file).type();
        // Only a regular file has a size to compare; a link or FIFO gives 0, which skips the size
        // check later.
        const auto bytes = std::filesystem::is_regular_file(std::filesystem::symlink_status(file))
                               ? std::filesystem::file_size(file)
                               : 0;
        LogCapture log;
        // The optional lets the store be built inside the block that holds the limit and still be
        // used after it.
        std::optional<PreferenceStore> store;
        if (c.movedAside) {
            store.emplace(dir.path());
        } else {
            // With no file descriptors free the open fails although the file is sound. The limit
            // ends before the save below, so the refusal there comes from what the store remembers
            // and not from a lasting fault.
            auto noFiles = corvel::test::ScopedResourceLimit::noFreeFiles();
            store.emplace(dir.path());
        }
        EXPECT_FALSE(store->hasKey("deviceKey"));
        // After a fault that may pass, the store refuses to save: it never saw the old values, and
        // writing would replace them with the new key alone.
        EXPECT_EQ(store->saveRefused(), !c.movedAside);
        EXPECT_TRUE(log.contains(LogLevel::Error, c.movedAside ? "kept as" : "left it alone")) << c.name;
        store->setString("deviceKey", "new");
        EXPECT_EQ(store->save(), c.movedAside);
        if (c.movedAside) {
            EXPECT_EQ(std::filesystem::symlink_status(aside).type(), before) << "the same thing, moved";
            if (bytes) {
                EXPECT_EQ(std::filesystem::file_size(aside), bytes);
            }
            // Once the damaged file is out of the way, the save goes through and a new store reads
            // it.
            EXPECT_EQ(PreferenceStore(dir.path()).getString("deviceKey"), "new");
        } else {
            EXPECT_FALSE(std::filesystem::exists(aside));
            EXPECT_EQ(PreferenceStore(dir.path()).getString("deviceKey"), "k-1") << "left as it was";
            EXPECT_EQ(PreferenceStore(dir.path()).getString("InABTests"), "late");
        }
        // Only the link case plants this file. It holds \"InABTests\", so an empty answer shows
        // that its content did not get into the store or the new file.
        if (std::filesystem::exists(dir / "elsewhere.json")) {
            EXPECT_EQ(PreferenceStore(dir.path()).getString("InABTests"), "") << "not read through the link";
        }
    }
}

TEST(PreferenceStore, AFolderThatCannotBeWrittenIsToldOnceNotAtEverySave) {
    corvel::test::TempDir dir;
    PreferenceStore store(dir.path());
    LogCapture log;
    {
        auto full = corvel::test::ScopedResourceLimit::fileSize(4);
        for (int i = 0; i < 50; ++i) {
            // A new value in each round keeps the store changed, so every save really tries to
            // write.
            store.setInt("a", i);
            EXPECT_FALSE(store.save());
        }
    }
    EXPECT_EQ(log.count("PreferenceStore - cannot save"), 1);
    EXPECT_TRUE(store.save());
    // The last value set under the limit, 49, is the one that the first working save writes.
    EXPECT_EQ(PreferenceStore(dir.path()).getInt("a"), 49);
    // The message after the recovery gives the number of failures: 50 rounds, 50 attempts.
    EXPECT_EQ(log.count("written again after 50 failed attempts"), 1);
}

TEST(WriteFailureLog, TellsTheReasonOnceThenAtMostAMinuteApartAndWhenItWorksAgain) {
    // The limiter reads this variable through the lambda, so the steps move time without waiting.
    double now = 1000;
    platform::WriteFailureLog writes("Saver - cannot save", [&] { return now; });
    int raised = 0;
    // The subscription is made on the class, not on the object, and receives the prefix given at
    // construction without the reason.
    auto subscription = platform::WriteFailureLog::onFailed().subscribe([&](const std::string& what) {
        EXPECT_EQ(what, "Saver - cannot save");
        ++raised;
    });
    LogCapture log;
    // A failure is logged again once 60 seconds have passed since the last logged one: 1059.5 is
    // too early, 1060 is due, 1100 comes 40 seconds after that and stays silent, 1120 is due. The
    // success at 1121 adds a line, the next one does not. At 1123 a failure is told at once, only
    // 3 seconds after the line at 1120, because the success reset the wait.
    const struct {
        double at;
        bool success;
        int linesAfter;
    } steps[] = {
        {1000, false, 1}, {1001, false, 1}, {1059.5, false, 1}, {1060, false, 2}, {1100, false, 2},
        {1120, false, 3}, {1121, true, 4},  {1122, true, 4},    {1123, false, 5}, // a new run of failures is
                                                                                  // told at once
    };
    for (const auto& step : steps) {
        now = step.at;
        if (step.success)
            writes.succeeded();
        else
            writes.failed("No space left on device");
        EXPECT_EQ(static_cast<int>(log.lines().size()), step.linesAfter) << "at " << step.at;
    }
    EXPECT_TRUE(log.contains(LogLevel::Error, "Saver - cannot save: No space left on device"));
    // The line written at 1060 counts the silent failures too: 1000, 1001, 1059.5 and 1060 make 4.
    EXPECT_TRUE(log.contains(LogLevel::Error, "still failing after 4 attempts"));
    // The event is not limited like the log: the steps hold 7 failures and 2 successes, and only 4
    // of the failures wrote a line.
    EXPECT_EQ(raised, 7) << "every failure, for the notice on screen";
}
