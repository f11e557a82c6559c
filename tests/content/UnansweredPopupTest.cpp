// A headless run without the bot has nobody to press the lose popup: instead of spinning to its
// last frame over the same picture, it ends soon after the popup opened, says why, and still
// prints its summary with exit status 0.
#include "tests/support/ChildProcess.h"
#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

namespace fs = std::filesystem;

TEST(UnansweredPopup, APopupNobodyPressesEndsTheRunWithALineSayingSo) {
    corvel::test::TempDir dir;
    ASSERT_EQ(
        corvel::test::runProcess({(fs::path(CORVEL_BINARY_DIR) / "corvel-yard").string(), "--headless",
                                  "--quiet", "--frames", "100000", "--data-dir", (dir / "data").string()},
                                 dir / "out.txt", dir / "err.txt"),
        0)
        << corvel::test::fileText(dir / "err.txt");
    const std::string err = corvel::test::fileText(dir / "err.txt"),
                      out = corvel::test::fileText(dir / "out.txt");
    EXPECT_NE(err.find("the LoosePopup has waited 10 s for a press that nobody makes in a headless run"),
              std::string::npos)
        << err;
    std::smatch frames;
    ASSERT_TRUE(std::regex_search(out, frames, std::regex(R"(summary: (\d+) frames)"))) << out;
    EXPECT_LT(std::stoll(frames[1]), 100000) << "ended before its last frame";
}

} // namespace
