// The player data's load and save rules over real files in a temporary data directory: first
// launch, damaged files, the dirty mark, saves before the load, and the remote-save hook.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Log.h"
#include "platform/storage/NrbfWriter.h"
#include "tests/support/PlayerDataFixture.h"

using Game::GameDatas;
using Game::SavedDatasFormat;

using GameDatasTest = corvel::test::PlayerDataFixture;

TEST_F(GameDatasTest, FirstLaunchUsesDefaultsAndWritesOnlyAtTheFirstDirtySave) {
    auto datas = makeDatas();
    int loadCompletes = 0;
    // The event is a static member, not tied to this object, so the count is checked before the
    // second object below loads.
    GameDatas::onLoadComplete.add([&] { ++loadCompletes; });
    datas->LoadDatas();
    EXPECT_EQ(loadCompletes, 1);
    EXPECT_EQ(datas->savedDatas(), GameDatas::SavedDatas{});
    EXPECT_EQ(datas->level(), 1);
    EXPECT_EQ(datas->coins(), 0);
    EXPECT_FALSE(datas->dirty());
    EXPECT_FALSE(std::filesystem::exists(savePath()));

    // With nothing changed since the load, neither the record nor the preferences may appear on
    // disk.
    datas->SaveDatas(); // not dirty
    EXPECT_FALSE(std::filesystem::exists(savePath()));
    EXPECT_FALSE(std::filesystem::exists(prefsPath()));

    // 4294967296 is 2^32, one more than an unsigned 32-bit field can hold, so coins cut to 32 bits
    // would come back as 0.
    datas->setCoins(GameDatas::BigInteger("4294967296"));
    datas->setLevel(3);
    EXPECT_TRUE(datas->dirty());
    datas->SaveDatas();
    EXPECT_FALSE(datas->dirty());
    EXPECT_EQ(readSaveFile(), datas->savedDatas());
    EXPECT_TRUE(std::filesystem::exists(prefsPath())) << "preferences are written with the record";

    // The next run reads it back.
    GameDatas::SavedDatas written = datas->savedDatas();
    // A new object has only the files to go by, so equality with the copy taken above shows a full
    // round trip.
    auto next = makeDatas();
    next->LoadDatas();
    EXPECT_EQ(next->savedDatas(), written);
}

TEST_F(GameDatasTest, EverySetterMarksDirty) {
    auto datas = makeDatas();
    datas->LoadDatas();
    // The list is kept by hand, so a new setter has to be added here to be covered. A failure
    // prints the index counted from 0; setter 11, for example, is setLevel.
    const std::vector<std::function<void(GameDatas&)>> setters = {
        [](GameDatas& d) { d.setLastApplicationLaunchTime(1); },
        [](GameDatas& d) { d.setConsecutiveDaysLaunches(1); },
        [](GameDatas& d) { d.setLastApplicationQuitTime(1); },
        [](GameDatas& d) { d.setFirstApplicationLaunchTime(1); },
        [](GameDatas& d) { d.setSessionCount(1); },
        [](GameDatas& d) { d.setLifetimeCollect(1); },
        [](GameDatas& d) { d.setLifetimeRewardedShown(1); },
        [](GameDatas& d) { d.setHaveGDPRConsent(true); },
        [](GameDatas& d) { d.setRateboxShown(1); },
        [](GameDatas& d) { d.setCoins(1); },
        [](GameDatas& d) { d.setXp(1); },
        [](GameDatas& d) { d.setLevel(1); }, // the same value still counts as a change
        [](GameDatas& d) { d.setIsSoundActive(false); },
        [](GameDatas& d) { d.setIsVibrationActive(false); },
        [](GameDatas& d) { d.setMusicVolume(0.5f); },
        [](GameDatas& d) { d.setSfxVolume(0.5f); },
        [](GameDatas& d) { d.setLanguage(Game::Types::Language::German); },
        [](GameDatas& d) { d.setEnableOENotifications(true); },
    };
    for (std::size_t i = 0; i < setters.size(); ++i) {
        // Without this reset the mark left by the first setter would let the others pass.
        datas->setDirty(false);
        setters[i](*datas);
        EXPECT_TRUE(datas->dirty()) << "setter " << i;
    }
}

TEST_F(GameDatasTest, UnreadableFilesAreMovedAsideAndDefaultsUsed) {
    platform::NrbfWriter otherClass;
    // The numbers tie the records together: the header names object 1 as the root, and the class
    // record has id 1 and refers to library 2.
    otherClass.writeHeader(1);
    otherClass.writeLibrary(2, SavedDatasFormat::LibraryName);
    otherClass.writeClassWithMembersAndTypes(
        1,
        platform::NrbfClassInfo{"Game.Other",
                                2,
                                {"level"},
                                {platform::NrbfMemberType::primitive(platform::NrbfPrimitiveType::Int32)}});
    // The value of the single member level follows its class record directly. The document is well
    // formed, with our library name; it is the class that does not fit.
    otherClass.writeInt32(9);
    otherClass.writeMessageEnd();

    GameDatas::SavedDatas saved;
    saved.level = 9;
    auto truncated = SavedDatasFormat::encode(saved);
    // Half of a valid record: the beginning reads normally and the data then stops early.
    truncated.resize(truncated.size() / 2);

    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> files = {
        {"zero length", {}},
        {"another class", otherClass.take()},
        {"truncated record", truncated},
        {"a string document", platform::writeStringDocument("product")},
    };
    for (const auto& [name, bytes] : files) {
        // From the second round on, a moved file from the round before already exists, so each
        // move also has to replace an older one.
        writeSaveFile(bytes);
        // One capture per round, so a warning from an earlier file cannot satisfy this one's
        // check.
        platform::LogCapture log;
        auto datas = makeDatas();
        datas->LoadDatas();
        EXPECT_EQ(datas->savedDatas(), GameDatas::SavedDatas{}) << name;
        EXPECT_FALSE(std::filesystem::exists(savePath())) << name << ": the unreadable file is gone";
        // The bytes must be those of this round. For the zero length case an existing empty file
        // is expected, which differs from a missing one because readFile returns an optional.
        EXPECT_EQ(platform::readFile(dir / "product.sav.corrupt"), bytes)
            << name << ": it was moved aside, the newest one kept";
        EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "unreadable")) << name;
    }
}

TEST_F(GameDatasTest, AFileThatCannotBeReadIsLeftAloneAndNotSavedOver) {
    // Something at the path that cannot be read as a file, as after a permission or I/O fault.
    std::filesystem::create_directory(savePath());
    // The inner file would be lost if the directory were cleared or replaced, which the checks at
    // the end would notice.
    std::ofstream(savePath() / "inside") << "kept";
    platform::LogCapture log;
    auto datas = makeDatas();
    datas->LoadDatas();
    EXPECT_EQ(datas->savedDatas(), GameDatas::SavedDatas{});
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "cannot read"));
    // This is the difference from the damaged files above. Those were read and found not to
    // decode, so they are moved aside; here the content is unknown and may be good, so writing is
    // refused and nothing is moved.
    EXPECT_TRUE(GameDatas::SavedDatas::writeRefused());

    datas->setLevel(6);
    datas->SaveDatas();
    // The second call is there for the log: both saves are refused, but one line is expected.
    datas->SaveDatas();
    EXPECT_TRUE(datas->dirty()) << "the save was refused";
    EXPECT_EQ(log.count("SavedDatas - not saving"), 1) << "the refusal is logged once";
    EXPECT_TRUE(std::filesystem::is_directory(savePath()));
    EXPECT_TRUE(std::filesystem::exists(savePath() / "inside"));
    EXPECT_FALSE(std::filesystem::exists(dir / "product.sav.corrupt"));
}

TEST_F(GameDatasTest, NothingIsWrittenBeforeTheLoad) {
    GameDatas::SavedDatas existing;
    existing.level = 42;
    // Level 42 and the sound setting below differ from the defaults, so values kept from disk can
    // be told from a fresh start.
    writeSaveFile(SavedDatasFormat::encode(existing));
    store.setInt(GameDatas::PlayerPrefKey::SoundActive, 0);
    ASSERT_TRUE(store.save());
    // Taken as raw bytes, so any rewrite that changes the preferences file is noticed.
    const auto prefsBefore = platform::readFile(prefsPath());

    auto datas = makeDatas();
    GameDatas::SavedDatas other;
    other.level = 7;
    // The record's static save refuses by itself, so the rule also holds for callers that bypass
    // the GameDatas object.
    EXPECT_FALSE(GameDatas::SavedDatas::SaveDatas(other)) << "the write operation refuses before the load";
    datas->setLevel(5);
    datas->SaveDatas(); // dirty, but the load has not run
    EXPECT_EQ(readSaveFile().level, 42);
    EXPECT_EQ(platform::readFile(prefsPath()), prefsBefore);

    // The load wins over the earlier setLevel(5): the level becomes 42 and the dirty mark goes.
    datas->LoadDatas();
    EXPECT_EQ(datas->level(), 42);
    EXPECT_FALSE(datas->isSoundActive());
    EXPECT_FALSE(datas->dirty()) << "the load replaced what was set before it";
}

TEST_F(GameDatasTest, FailedWriteKeepsTheDirtyMarkAndTheOldFile) {
    auto datas = makeDatas();
    datas->LoadDatas();
    datas->setLevel(2);
    datas->SaveDatas();
    ASSERT_EQ(readSaveFile().level, 2);

    // A directory with the temporary file's name makes the write fail before the real file is
    // replaced. Memory then holds level 3 while the file still holds 2.
    std::filesystem::create_directory(dir / "product.sav.tmp"); // blocks the temporary file
    datas->setLevel(3);
    platform::LogCapture log;
    datas->SaveDatas();
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "SavedDatas - cannot save"));
    EXPECT_TRUE(datas->dirty()) << "the next save tries again";
    EXPECT_EQ(readSaveFile().level, 2);

    std::filesystem::remove(dir / "product.sav.tmp");
    // No setter runs in between: the mark kept from the failed save is enough for this call to
    // write level 3.
    datas->SaveDatas();
    EXPECT_FALSE(datas->dirty());
    EXPECT_EQ(readSaveFile().level, 3);
}

TEST_F(GameDatasTest, RecordFromTheRemoteSaveIsStoredAndWritten) {
    auto datas = makeDatas();
    int loadCompletes = 0;
    GameDatas::onLoadComplete.add([&] { ++loadCompletes; });
    GameDatas::SavedDatas cloud;
    cloud.level = 12;
    cloud.coins = 99;
    // LoadDatas is never called here. Taking the remote record counts as the load: it raises the
    // event, writes the record at once and lifts the refusal that applies before a load.
    datas->OnCloudDatasLoaded(cloud);
    EXPECT_EQ(loadCompletes, 1);
    EXPECT_EQ(datas->savedDatas(), cloud);
    EXPECT_EQ(readSaveFile(), cloud);

    datas->setLevel(13); // later saves are not refused
    datas->SaveDatas();
    EXPECT_EQ(readSaveFile().level, 13);
}

TEST_F(GameDatasTest, CloudHooksAnswerAtOnceWithNoRecord) {
    bool called = false;
    // The callback captures locals by reference and has to run before the call returns, which the
    // check of called confirms.
    GameDatas::SavedDatas::LoadCloudDatas([&](std::optional<GameDatas::SavedDatas> record) {
        called = true;
        EXPECT_FALSE(record);
    });
    EXPECT_TRUE(called);
}
