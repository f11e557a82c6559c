// The game's exit status as scripts see it: a headless run that was asked for a screenshot
// fails, with a message naming the path, when the picture cannot be written.
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// The file is read in one go through its stream buffer. A file that cannot be opened gives an
// empty string, so a missing log shows up as a failed search below, not as an exception.
std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(ExitStatus, AScreenshotThatCannotBeWrittenFailsTheRun) {
    corvel::test::TempDir dir;
    // This path exists but is a folder, so opening it as a file to write must fail.
    std::filesystem::create_directory(dir / "a-directory");
    // Nothing creates "missing", so the last row also holds the game to failing when the parent
    // folder is absent.
    const struct {
        const char* name;
        std::filesystem::path target;
        int status;
    } cases[] = {
        {"a writable file", dir / "shot.png", 0},
        {"a directory", dir / "a-directory", 1},
        {"a missing folder", dir / "missing" / "shot.png", 1},
    };
    for (const auto& c : cases) {
        const int status = corvel::test::runProcess(
            {CORVEL_BINARY_DIR "/corvel-yard", "--headless", "--quiet", "--frames", "5", "--data-dir",
             (dir / "data").string(), "--screenshot", c.target.string()},
            dir / "out.txt", dir / "err.txt");
        EXPECT_EQ(status, c.status) << c.name;
        const std::string out = slurp(dir / "out.txt");
        const std::string err = slurp(dir / "err.txt");
        // Each outcome is checked on its own stream: a script reading standard output gets a path
        // only when the run succeeded.
        if (c.status == 0) {
            EXPECT_NE(out.find("corvel-yard screenshot: "), std::string::npos) << c.name;
        } else {
            EXPECT_NE(err.find("cannot write the screenshot " + c.target.string()), std::string::npos)
                << c.name << ": " << err;
            EXPECT_EQ(out.find("corvel-yard screenshot: "), std::string::npos)
                << c.name << ": no path printed";
        }
    }
}
