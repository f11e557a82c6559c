// The platform's preference path: under the user's data folder, one directory per
// organisation and application, made on the first call.
#include "platform/storage/PreferencePath.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <string>

TEST(PreferencePath, OneDirectoryPerOrganisationAndApplication) {
    corvel::test::TempDir home;
    // Where the platform looks first on Linux.
    corvel::test::ScopedEnvironment dataHome("XDG_DATA_HOME", home.path().c_str());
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
