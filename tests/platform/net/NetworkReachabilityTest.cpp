// Reachability: the override, and the system answer against the kernel's own view.
#include "platform/net/NetworkReachability.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using platform::NetworkReachability;

TEST(NetworkReachability, OverrideWinsUntilCleared) {
    NetworkReachability reachability;
    const bool system = NetworkReachability::systemReachable();
    EXPECT_EQ(reachability.isReachable(), system);
    for (bool forced : {true, false}) {
        reachability.setOverride(forced);
        EXPECT_EQ(reachability.isReachable(), forced);
    }
    reachability.setOverride(std::nullopt);
    EXPECT_FALSE(reachability.override().has_value());
    EXPECT_EQ(reachability.isReachable(), system);
}

TEST(NetworkReachability, SystemAnswerMatchesTheInterfaceStateInSysfs) {
    // sysfs is a second view of the same kernel state. The kernel reports an interface as
    // running when it is up and its operational state is "up" or "unknown".
    const std::filesystem::path net = "/sys/class/net";
    if (!std::filesystem::exists(net)) GTEST_SKIP() << "no /sys/class/net here";
    bool expected = false;
    for (const auto& entry : std::filesystem::directory_iterator(net)) {
        std::ifstream flagsFile(entry.path() / "flags");
        std::ifstream stateFile(entry.path() / "operstate");
        unsigned flags = 0;
        std::string state;
        if (!(flagsFile >> std::hex >> flags) || !(stateFile >> state)) continue;
        constexpr unsigned up = 0x1, loopback = 0x8;
        if ((flags & up) && !(flags & loopback) && (state == "up" || state == "unknown")) expected = true;
    }
    EXPECT_EQ(NetworkReachability::systemReachable(), expected);
}
