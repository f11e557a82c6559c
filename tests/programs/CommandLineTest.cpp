// Every program of the build keeps one command-line convention: --help on stdout with exit 0,
// --version naming the version GameConfig.json shows, and a usage error as one line on stderr
// that names the flag and the bad value, points to --help and exits 2.
#include "tests/support/ChildProcess.h"
#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct BadValue {
    std::vector<std::string> args;
    std::vector<std::string> named; // what the error line must hold
};

struct Program {
    std::string name;
    // Flags with a value out of range or of the wrong kind, or a missing argument.
    std::vector<BadValue> badValues;
};

std::ostream& operator<<(std::ostream& out, const Program& p) {
    return out << p.name;
}

const Program Programs[] = {
    {"corvel-yard",
     {{{"--seed", "-5"}, {"--seed", "-5"}},
      {{"--level", "0"}, {"--level", "0"}},
      {{"--frames", "many"}, {"--frames", "many"}},
      {{"--screen", "10x10"}, {"--screen", "10x10"}},
      {{"--screenshot-every", "0", "shots"}, {"--screenshot-every", "0"}}}},
    {"corvel-playtest",
     {{{"--pictures", "99"}, {"--pictures", "99"}},
      {{"--pictures", "-1"}, {"--pictures", "-1"}},
      {{"--seeds", "0"}, {"--seeds", "0"}}}},
    {"corvel-devserver",
     {{{"--http-port", "70000"}, {"--http-port", "70000"}},
      {{"--max-hang", "-1"}, {"--max-hang", "-1"}},
      {{"--fault", "sometimes"}, {"--fault", "sometimes"}}}},
    {"corvel-yard-save",
     {{{"dump"}, {"FILE"}},
      {{"write", "[1]", "x.sav"}, {"JSON", "one JSON object"}},
      {{"load", "x"}, {"load"}}}},
    {"corvel-levelart", {{{"--preview"}, {"OUTPUT_DIR"}}}},
    {"corvel-kit-example",
     {{{"--frames", "-3"}, {"--frames", "-3"}},
      {{"--app-id", "99999999999999999999"}, {"--app-id", "99999999999999999999"}}}},
};

std::string buildVersion() {
    auto config = nlohmann::json::parse(
        corvel::test::fileText(fs::path(CORVEL_SOURCE_DIR) / "assets/config/GameConfig.json"));
    return config["application"]["version"].get<std::string>();
}

class CommandLine : public ::testing::TestWithParam<Program> {
protected:
    int run(const std::vector<std::string>& args) {
        std::vector<std::string> argv{(fs::path(CORVEL_BINARY_DIR) / GetParam().name).string()};
        argv.insert(argv.end(), args.begin(), args.end());
        return corvel::test::runProcess(argv, dir / "out.txt", dir / "err.txt");
    }
    std::string out() { return corvel::test::fileText(dir / "out.txt"); }
    std::string err() { return corvel::test::fileText(dir / "err.txt"); }
    // The one line of a usage error, holding every fragment and the pointer to --help.
    void expectUsageError(const std::vector<std::string>& fragments) {
        const std::string text = err();
        EXPECT_EQ(out(), "");
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line: " << text;
        EXPECT_EQ(text.rfind(GetParam().name + ": ", 0), 0u) << text;
        for (const auto& fragment : fragments)
            EXPECT_NE(text.find(fragment), std::string::npos) << "names " << fragment << ": " << text;
        EXPECT_NE(text.find(GetParam().name + " --help"), std::string::npos) << text;
    }

    corvel::test::TempDir dir;
};

TEST_P(CommandLine, HelpGoesToStdoutAndSucceeds) {
    ASSERT_EQ(run({"--help"}), 0) << err();
    EXPECT_EQ(err(), "");
    EXPECT_NE(out().find("Usage: " + GetParam().name), std::string::npos) << out();
    EXPECT_NE(out().find("--version"), std::string::npos);
}

TEST_P(CommandLine, VersionIsTheGameConfigsVersion) {
    ASSERT_EQ(run({"--version"}), 0) << err();
    EXPECT_EQ(out(), GetParam().name + " " + buildVersion() + "\n");
}

TEST_P(CommandLine, UnknownFlagIsAUsageErrorNamingIt) {
    EXPECT_EQ(run({"--no-such-flag"}), 2);
    expectUsageError({"--no-such-flag"});
}

TEST_P(CommandLine, BadValueIsAUsageErrorNamingFlagAndValue) {
    for (const BadValue& bad : GetParam().badValues) {
        SCOPED_TRACE(::testing::PrintToString(bad.args));
        EXPECT_EQ(run(bad.args), 2);
        expectUsageError(bad.named);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, CommandLine, ::testing::ValuesIn(Programs), [](const auto& test) {
    std::string name = test.param.name;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
});

} // namespace
