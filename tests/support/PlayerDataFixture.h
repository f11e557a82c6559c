// A temporary persistent data directory with the collaborators the engine hands to GameDatas:
// a preference store over that directory, an audio mixer (no device) and a localization.
#pragma once

#include <gtest/gtest.h>
#include <memory>

#include "data/GameDatas.h"
#include "data/SavedDatasFormat.h"
#include "platform/audio/AudioMixer.h"
#include "platform/services/Localization.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/TempDir.h"

namespace corvel::test {

class PlayerDataFixture : public ::testing::Test {
protected:
    PlayerDataFixture() { Game::GameDatas::onLoadComplete.clear(); }
    ~PlayerDataFixture() override { Game::GameDatas::onLoadComplete.clear(); }

    std::filesystem::path savePath() const { return dir / Game::GameDatas::SavedDatas::FILENAME; }
    std::filesystem::path prefsPath() const { return dir / platform::PreferenceStore::FileName; }

    void writeSaveFile(const std::vector<std::uint8_t>& bytes) {
        ASSERT_TRUE(platform::writeFileAtomically(savePath(), bytes));
    }
    Game::GameDatas::SavedDatas readSaveFile() const {
        auto bytes = platform::readFile(savePath());
        EXPECT_TRUE(bytes);
        auto record = Game::SavedDatasFormat::decode(bytes ? *bytes : std::vector<std::uint8_t>{});
        EXPECT_TRUE(record);
        return record.value_or(Game::GameDatas::SavedDatas{});
    }
    // A GameDatas wired to this directory and collaborators, as the application object does.
    std::unique_ptr<Game::GameDatas> makeDatas() {
        auto datas = std::make_unique<Game::GameDatas>();
        datas->bind(dir.path(), store, &mixer, &localization);
        return datas;
    }
    std::unique_ptr<Game::GameDatas> loadedDatas() {
        auto datas = makeDatas();
        datas->LoadDatas();
        return datas;
    }

    TempDir dir;
    platform::PreferenceStore store{dir.path()};
    platform::AudioMixer mixer;
    platform::Localization localization;
};

} // namespace corvel::test
