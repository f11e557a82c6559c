// The player data's load and save rules over real files in a temporary data directory: first
// launch, damaged files, the dirty mark, saves before the load, and the remote-save hook.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sys/stat.h>

#include "platform/core/Log.h"
#include "platform/storage/NrbfWriter.h"
#include "tests/support/PlayerDataFixture.h"
#include "tests/support/ResourceLimit.h"

using Game::GameDatas;
using Game::SavedDatasFormat;

using GameDatasTest = corvel::test::PlayerDataFixture;

TEST_F(GameDatasTest, FirstLaunchUsesDefaultsAndWritesOnlyAtTheFirstDirtySave) {
    auto datas = makeDatas();
    int loadCompletes = 0;
    // The handler captures a local by reference, so nothing may raise onLoadComplete once this
    // test body has ended.
    GameDatas::onLoadComplete.add([&] { ++loadCompletes; });
    datas->LoadDatas();
    EXPECT_EQ(loadCompletes, 1);
    EXPECT_EQ(datas->savedDatas(), GameDatas::SavedDatas{});
    EXPECT_EQ(datas->level(), 1);
    EXPECT_EQ(datas->coins(), 0);
    EXPECT_FALSE(datas->dirty());
    EXPECT_FALSE(std::filesystem::exists(savePath()));

    datas->SaveDatas(); // not dirty
    EXPECT_FALSE(std::filesystem::exists(savePath()));
    EXPECT_FALSE(std::filesystem::exists(prefsPath()));

    // 4294967296 is 2^32, one more than an unsigned 32-bit number can hold, so coins that were cut
    // to 32 bits on the way to the file would read back as 0.
    datas->setCoins(platform::BigInteger("4294967296"));
    datas->setLevel(3);
    EXPECT_TRUE(datas->dirty());
    datas->SaveDatas();
    EXPECT_FALSE(datas->dirty());
    EXPECT_EQ(readSaveFile(), datas->savedDatas());
    EXPECT_TRUE(std::filesystem::exists(prefsPath())) << "preferences are written with the record";

    // The next run reads it back.
    GameDatas::SavedDatas written = datas->savedDatas();
    // The second object takes its values from the file alone, and `written` is a copy, so the
    // comparison does not lean on the first object's state.
    auto next = makeDatas();
    next->LoadDatas();
    EXPECT_EQ(next->savedDatas(), written);
}

TEST_F(GameDatasTest, EverySetterMarksDirty) {
    auto datas = makeDatas();
    datas->LoadDatas();
    // The list is kept by hand: a new setter is covered only once it is added here, and a failure
    // names it by its position, counted from 0.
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
        // Cleared before every call, since the mark left by the first setter would otherwise hide
        // each later one that sets none.
        datas->setDirty(false);
        setters[i](*datas);
        EXPECT_TRUE(datas->dirty()) << "setter " << i;
    }
}

TEST_F(GameDatasTest, UnreadableFilesAreMovedAsideAndDefaultsUsed) {
    // A well-formed document whose class is not the record's, though it names the same library and
    // has an Int32 `level` of 9. Taking the 9 from it would break the comparison with the defaults
    // below.
    platform::NrbfWriter otherClass;
    otherClass.writeHeader(1);
    otherClass.writeLibrary(2, SavedDatasFormat::LibraryName);
    otherClass.writeClassWithMembersAndTypes(
        1,
        platform::NrbfClassInfo{"Game.Other",
                                2,
                                {"level"},
                                {platform::NrbfMemberType::primitive(platform::NrbfPrimitiveType::Int32)}});
    otherClass.writeInt32(9);
    otherClass.writeMessageEnd();

    GameDatas::SavedDatas saved;
    saved.level = 9;
    // Half of a valid encoding: the start is intact and the end is missing, so a reader that
    // trusts the opening bytes gets some way in before it runs out.
    auto truncated = SavedDatasFormat::encode(saved);
    truncated.resize(truncated.size() / 2);

    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> files = {
        {"zero length", {}},
        {"another class", otherClass.take()},
        {"truncated record", truncated},
        {"a string document", platform::writeStringDocument("product")},
    };
    // The passes share one directory, so from the second on a product.sav.corrupt is already
    // there. In the second pass it holds the empty file of the first and has to be replaced by the
    // other class's bytes.
    for (const auto& [name, bytes] : files) {
        writeSaveFile(bytes);
        platform::LogCapture log;
        auto datas = makeDatas();
        datas->LoadDatas();
        EXPECT_EQ(datas->savedDatas(), GameDatas::SavedDatas{}) << name;
        EXPECT_FALSE(std::filesystem::exists(savePath())) << name << ": the unreadable file is gone";
        EXPECT_EQ(platform::readFile(dir / "product.sav.corrupt"), bytes)
            << name << ": it was moved aside, the newest one kept";
        EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "unreadable")) << name;
    }
}

// Unlike damaged contents, a failed read says nothing about the file, which may hold good
// progress. So the load gives defaults but leaves the file in place, and later saves are refused
// so that those defaults cannot replace level 8.
TEST_F(GameDatasTest, AFileThatCannotBeReadIsLeftAloneAndNotSavedOver) {
    GameDatas::SavedDatas existing;
    existing.level = 8;
    writeSaveFile(SavedDatasFormat::encode(existing));
    const auto before = platform::readFile(savePath());
    platform::LogCapture log;
    auto datas = makeDatas();
    {
        // A fault that passes: no file descriptor is free while the record is read.
        auto noFiles = corvel::test::ScopedResourceLimit::noFreeFiles();
        datas->LoadDatas();
    }
    EXPECT_EQ(datas->savedDatas(), GameDatas::SavedDatas{});
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "cannot read"));
    EXPECT_TRUE(GameDatas::SavedDatas::writeRefused());

    datas->setLevel(6);
    // Two saves in a row: both must be refused with the dirty mark kept, while the log count below
    // stays at 1.
    datas->SaveDatas();
    datas->SaveDatas();
    EXPECT_TRUE(datas->dirty()) << "the save was refused";
    EXPECT_EQ(log.count("SavedDatas - not saving"), 1) << "the refusal is logged once";
    EXPECT_EQ(platform::readFile(savePath()), before);
    EXPECT_FALSE(std::filesystem::exists(dir / "product.sav.corrupt"));
}

TEST_F(GameDatasTest, WhatIsNoRegularFileIsMovedAsideNotFollowed) {
    const std::filesystem::path elsewhere = dir / "elsewhere.sav";
    GameDatas::SavedDatas planted;
    planted.level = 40;
    const struct {
        const char* name;
        std::function<void()> plant;
    } cases[] = {
        {"a directory",
         [&] {
             std::filesystem::create_directory(savePath());
             std::ofstream(savePath() / "inside") << "kept";
         }},
        {"a link to another record", [&] { std::filesystem::create_symlink(elsewhere, savePath()); }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(savePath().c_str(), 0600), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all takes a directory with its contents, removes a link without touching its
        // target, and is content when nothing is there, as in the first pass.
        std::filesystem::remove_all(savePath());
        // Without this, the file moved aside in the previous pass would satisfy the check after
        // the load.
        std::filesystem::remove_all(dir / "product.sav.corrupt");
        ASSERT_TRUE(platform::writeFileAtomically(elsewhere, SavedDatasFormat::encode(planted)));
        c.plant();
        platform::LogCapture log;
        auto datas = makeDatas();
        datas->LoadDatas();
        EXPECT_EQ(datas->savedDatas(), GameDatas::SavedDatas{}) << "nothing read through it";
        EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "moved it to"));
        // symlink_status looks at the entry itself, so a link that was moved aside is seen as a
        // link and not judged by what it points to.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(dir / "product.sav.corrupt")));

        datas->setLevel(5);
        datas->SaveDatas();
        EXPECT_FALSE(datas->dirty());
        EXPECT_EQ(readSaveFile().level, 5);
        // A save that wrote through the link would leave a link here and level 5 in the target.
        // Both are checked: this must be a plain file, and the target must still say 40.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(savePath())));
        EXPECT_EQ(SavedDatasFormat::decode(*platform::readFile(elsewhere))->level, 40) << "the link's target";
    }
}

TEST_F(GameDatasTest, NothingIsWrittenBeforeTheLoad) {
    GameDatas::SavedDatas existing;
    existing.level = 42;
    writeSaveFile(SavedDatasFormat::encode(existing));
    // Sound is stored as off, so the check after the load shows that the preferences were read as
    // well as the record.
    store.setInt(GameDatas::PlayerPrefKey::SoundActive, 0);
    ASSERT_TRUE(store.save());
    const auto prefsBefore = platform::readFile(prefsPath());

    auto datas = makeDatas();
    GameDatas::SavedDatas other;
    other.level = 7;
    // Two ways to write are tried: the static operation with level 7 here, and the object's own
    // save with level 5 below. Neither may replace the 42 on disk.
    EXPECT_FALSE(GameDatas::SavedDatas::SaveDatas(other)) << "the write operation refuses before the load";
    datas->setLevel(5);
    datas->SaveDatas(); // dirty, but the load has not run
    EXPECT_EQ(readSaveFile().level, 42);
    EXPECT_EQ(platform::readFile(prefsPath()), prefsBefore);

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

    datas->setLevel(3);
    platform::LogCapture log;
    {
        // The limit is far below the size of a record, so the write fails. It ends with the
        // braces, which lets the last save of the test succeed.
        auto full = corvel::test::ScopedResourceLimit::fileSize(8); // as a full disk would
        datas->SaveDatas();
    }
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "SavedDatas - cannot save"));
    EXPECT_TRUE(datas->dirty()) << "the next save tries again";
    EXPECT_EQ(readSaveFile().level, 2);

    // No setter runs before this save, so level 3 reaches the disk only because the failed save
    // left the mark set.
    datas->SaveDatas();
    EXPECT_FALSE(datas->dirty());
    EXPECT_EQ(readSaveFile().level, 3);
}

TEST_F(GameDatasTest, AWriteThatKeepsFailingIsToldOnceAndCatchesUpWhenTheDiskDoes) {
    auto datas = makeDatas();
    datas->LoadDatas();
    platform::LogCapture log;
    {
        auto full = corvel::test::ScopedResourceLimit::fileSize(8);
        // A save a second for half a minute, as the application manager tries.
        for (int second = 0; second < 30; ++second) {
            datas->setLevel(2 + second);
            // The volume belongs to the preferences and the level to the record, so both writers
            // have something new to write, and to fail at, in each pass.
            datas->setMusicVolume(static_cast<float>(second) / 30.0f);
            datas->SaveDatas();
        }
    }
    EXPECT_EQ(log.count("SavedDatas - cannot save"), 1);
    EXPECT_EQ(log.count("PreferenceStore - cannot save"), 1);
    EXPECT_TRUE(datas->dirty());

    datas->SaveDatas();
    EXPECT_FALSE(datas->dirty());
    // The last pass set 2 + 29 = 31. One save after the limit is lifted is enough, as it writes
    // the current values and not a queue of missed ones.
    EXPECT_EQ(readSaveFile().level, 31);
    // The 2 is one message from the record's writer and one from the preference store.
    EXPECT_EQ(log.count("written again"), 2) << "each writer says it caught up";
}

TEST_F(GameDatasTest, RecordFromTheRemoteSaveIsStoredAndWritten) {
    auto datas = makeDatas();
    int loadCompletes = 0;
    GameDatas::onLoadComplete.add([&] { ++loadCompletes; });
    GameDatas::SavedDatas cloud;
    cloud.level = 12;
    cloud.coins = 99;
    // LoadDatas is not called in this test: the remote record takes its place. It raises
    // onLoadComplete, replaces the data, is written without a call to SaveDatas, and allows the
    // later saves.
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
    GameDatas::SavedDatas::LoadCloudDatas([&](std::optional<GameDatas::SavedDatas> record) {
        // Set inside the callback and checked right after the call, so a callback that is never
        // run, or only later, fails the test instead of skipping the check on the record.
        called = true;
        EXPECT_FALSE(record);
    });
    EXPECT_TRUE(called);
}
