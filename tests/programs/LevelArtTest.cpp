// corvel-levelart redraws exactly what assets/levels/ holds: the same pictures byte for byte and
// the same levels.json, order included, so its regeneration never rewrites the committed level list.
#include "tests/support/ChildProcess.h"
#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;

// Only pictures and the level list count, so other files in the folder do not matter. The set
// sorts the names, which makes two folders comparable whatever order the file system lists them
// in.
std::set<std::string> files(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".png" || entry.path().filename() == "levels.json")
            names.insert(entry.path().filename().string());
    return names;
}

TEST(LevelArt, RegeneratesTheCommittedPicturesAndList) {
    corvel::test::TempDir dir;
    const fs::path out = dir / "levels";
    ASSERT_EQ(
        corvel::test::runProcess({(fs::path(CORVEL_BINARY_DIR) / "corvel-levelart").string(), out.string()},
                                 dir / "log.txt"),
        0)
        << corvel::test::fileText(dir / "log.txt");
    const fs::path committed = fs::path(CORVEL_SOURCE_DIR) / "assets/levels";
    // Comparing the names first catches both missing and extra pictures, and stopping here keeps
    // the loop from reading files that are not there.
    ASSERT_EQ(files(out), files(committed));
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing whole pictures into the log.
    for (const auto& name : files(committed))
        EXPECT_TRUE(corvel::test::fileText(out / name) == corvel::test::fileText(committed / name))
            << name << " differs from the committed file";
    // The list is text, so it is compared once more in a form that prints the difference.
    EXPECT_EQ(corvel::test::fileText(out / "levels.json"), corvel::test::fileText(committed / "levels.json"));
}

TEST(LevelArt, AFolderThatCannotBeMadeIsAnErrorNotACrash) {
    corvel::test::TempDir dir;
    // A plain file stands where the parent folder would have to be, so creating "file/levels" must
    // fail.
    std::ofstream(dir / "file") << "x";
    const int status = corvel::test::runProcess(
        {(fs::path(CORVEL_BINARY_DIR) / "corvel-levelart").string(), (dir / "file" / "levels").string()},
        dir / "out.txt", dir / "err.txt");
    EXPECT_EQ(status, 1);
    EXPECT_NE(corvel::test::fileText(dir / "err.txt").find("cannot make the folder"), std::string::npos)
        << corvel::test::fileText(dir / "err.txt");
}

} // namespace
