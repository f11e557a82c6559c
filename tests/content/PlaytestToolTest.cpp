// The playtest program on a small run: one level, two seeds, two games at once, for each of
// two bots. Each bot's table has its title, the header and one row for the level, with both
// seeds accounted for.
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Runs the built program as a child process and judges it from outside, by its exit code and the
// text it prints. One good run is captured to a file, read back into lines and checked by
// position; then bad argument lists must each end with exit code 2.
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
                                        "3",
                                        "--bot",
                                        "masher,idle"};
    ASSERT_EQ(corvel::test::runProcess(args, dir / "out.txt"), 0);
    std::ifstream in(dir / "out.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Must stop the test on a mismatch: the checks below index up to lines[10], which is 6 + 4.
    // The count is 5 + 1 + 5.
    ASSERT_EQ(lines.size(), 11u)
        << "per bot a title, a blank line, a header, its rule and one level; a blank "
           "line between the tables";
    // Index of each table's title; the header is 2 lines further and the level's row 4, so the
    // second table has them at 8 and 10.
    for (size_t first : {0u, 6u}) {
        SCOPED_TRACE(lines[first]);
        // rfind with position 0 can match only at the start, so this is a prefix test and the
        // title may go on after it.
        EXPECT_EQ(lines[first].rfind(first == 0 ? "bot masher, seeds 1 to 2" : "bot idle, seeds 1 to 2", 0),
                  0u);
        const std::string& header = lines[first + 2];
        for (const char* column :
             {"median s", "last 10 % of blocks", "first loss s", "most balls", "longest rest s"})
            EXPECT_NE(header.find(column), std::string::npos) << column;
        const std::string& row = lines[first + 4];
        EXPECT_EQ(row.rfind("| 3 | heart | ", 0), 0u) << row;
        EXPECT_NE(row.find("/2 |"), std::string::npos) << "both seeds played: " << row;
    }
    EXPECT_EQ(lines[5], "");

    for (const char* bad : {"--seeds zero", "--bot blind", "--bot aimed,blind"}) {
        SCOPED_TRACE(bad);
        corvel::test::TempDir other;
        std::vector<std::string> words{args[0]};
        std::istringstream split(bad);
        // Each word must be its own argument: "--seeds zero" is passed as two, after the program
        // path from args[0].
        for (std::string w; split >> w;)
            words.push_back(w);
        EXPECT_EQ(corvel::test::runProcess(words, other / "out.txt", other / "err.txt"), 2);
    }
}

} // namespace
