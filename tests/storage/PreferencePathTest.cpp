// The platform's preference path: under the user's data folder, one directory per
// organisation and application, made on the first call.
#include "platform/storage/PreferencePath.h"
#include "tests/storage/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// Points XDG_DATA_HOME, where the platform looks first on Linux, at a directory for one test.
class DataHome {
public:
    explicit DataHome(const std::filesystem::path& path) {
        if (const char* old = std::getenv("XDG_DATA_HOME")) m_old = old;
        ::setenv("XDG_DATA_HOME", path.c_str(), 1);
    }
    ~DataHome() {
        if (m_old)
            ::setenv("XDG_DATA_HOME", m_old->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }

private:
    std::optional<std::string> m_old;
};

} // namespace

TEST(PreferencePath, OneDirectoryPerOrganisationAndApplication) {
    corvel::test::TempDir home;
    DataHome dataHome(home.path());
    struct Case {
        const char* organisation;
        const char* application;
        std::filesystem::path expected; // below the data home
    };
    const Case cases[] = {
        {"Maker", "Game", "Maker/Game"},
        {"Game", "Maker", "Game/Maker"},
        {"Maker", "Other Game", "Maker/Other Game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.organisation) + "/" + c.application);
        std::filesystem::path path = platform::preferencePath(c.organisation, c.application);
        // With or without a trailing separator: the same directory.
        EXPECT_EQ((path / "").lexically_normal(), (home.path() / c.expected / "").lexically_normal());
        EXPECT_TRUE(std::filesystem::is_directory(path));
    }
}
