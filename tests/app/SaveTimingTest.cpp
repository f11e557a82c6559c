// How soon the player's progress reaches the saved game file during play: a level won is
// written in the frame that records it, so a crash right after a win keeps the win.
#include "tests/support/GameRun.h"

#include "data/SavedDatasFormat.h"
#include "platform/storage/AtomicFile.h"

#include <gtest/gtest.h>

using namespace Game;
using corvel::test::GameRun;

namespace {

std::int32_t levelInFile(const GameRun& run) {
    auto bytes = platform::readFile(run.engine->dataDirectory() / GameDatas::SavedDatas::FILENAME);
    if (!bytes) return 0;
    auto record = SavedDatasFormat::decode(*bytes);
    return record ? record->level : -1;
}

} // namespace

TEST(SaveTiming, ANewLevelIsWrittenInTheFrameThatRecordsIt) {
    GameRun run;
    ASSERT_TRUE(run.runUntil([&] { return run.mainSceneReady(); }));
    GameDatas& data = ApplicationManager::datas();
    for (std::int32_t level : {2, 3, 7}) {
        data.setLevel(level);
        data.setDirty(true);
        run.engine->runFrame();
        EXPECT_EQ(levelInFile(run), level);
        EXPECT_FALSE(data.dirty());
    }
}

TEST(SaveTiming, LevelsWonByAutoplayAreInTheFileAtOnce) {
    GameRun run;
    run.data->autoplay = true;
    ASSERT_TRUE(run.runUntil([&] { return run.mainSceneReady(); }));
    GameDatas& data = ApplicationManager::datas();
    const std::int32_t start = data.level();
    ASSERT_TRUE(run.runUntil([&] { return data.level() >= start + 2; }, 60 * 600)) << "autoplay wins";
    run.engine->runFrame();
    EXPECT_EQ(levelInFile(run), data.level());
}
