// The playtest program on a small run: one level, two seeds, two games at once. Its table has
// the header and one row for the level, with both seeds accounted for.
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

TEST(PlaytestTool, PrintsOneRowPerLevelOverTheSeeds) {
    corvel::test::TempDir dir;
    const std::vector<std::string> args{(fs::path(CORVEL_BINARY_DIR) / "corvel-playtest").string(),
                                        "--seeds",
                                        "2",
                                        "--jobs",
                                        "2",
                                        "--minutes",
                                        "5",
                                        "--pictures",
                                        "3"};
    ASSERT_EQ(corvel::test::runProcess(args, dir / "out.txt"), 0);
    std::ifstream in(dir / "out.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u) << "a header, its rule and one level";
    EXPECT_NE(lines[0].find("median s"), std::string::npos);
    EXPECT_NE(lines[0].find("longest rest s"), std::string::npos);
    EXPECT_EQ(lines[2].rfind("| 3 | alien | ", 0), 0u) << lines[2];
    EXPECT_NE(lines[2].find("/2 |"), std::string::npos) << "both seeds played: " << lines[2];

    corvel::test::TempDir other;
    EXPECT_EQ(corvel::test::runProcess({args[0], "--seeds", "zero"}, other / "out.txt", other / "err.txt"),
              2);
}

} // namespace
