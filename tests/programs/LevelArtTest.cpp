// corvel-levelart redraws exactly what assets/levels/ holds: the same pictures byte for byte and
// the same levels.json, order included, so its regeneration never rewrites the committed level list.
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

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
        << bytes(dir / "log.txt");
    const fs::path committed = fs::path(CORVEL_SOURCE_DIR) / "assets/levels";
    ASSERT_EQ(files(out), files(committed));
    for (const auto& name : files(committed))
        EXPECT_TRUE(bytes(out / name) == bytes(committed / name))
            << name << " differs from the committed file";
    EXPECT_EQ(bytes(out / "levels.json"), bytes(committed / "levels.json"));
}

TEST(LevelArt, AFolderThatCannotBeMadeIsAnErrorNotACrash) {
    corvel::test::TempDir dir;
    std::ofstream(dir / "file") << "x";
    const int status = corvel::test::runProcess(
        {(fs::path(CORVEL_BINARY_DIR) / "corvel-levelart").string(), (dir / "file" / "levels").string()},
        dir / "out.txt", dir / "err.txt");
    EXPECT_EQ(status, 1);
    EXPECT_NE(bytes(dir / "err.txt").find("cannot make the folder"), std::string::npos)
        << bytes(dir / "err.txt");
}

} // namespace
