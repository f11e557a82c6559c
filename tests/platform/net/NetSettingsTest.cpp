// Network settings: authored file, environment overrides and host validation.
#include "platform/net/NetSettings.h"
#include "platform/core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

using platform::NetSettings;
using platform::NetSettingsSchema;

namespace {

// Laid out as the game lays out its own, so the shipped file reads cleanly with it.
const NetSettingsSchema kSchema{
    .hosts = {{"timestampHost", "timestampHost", "CORVEL_TIMESTAMP_HOST"},
              {"remoteDataHost", "remoteDataHost", "CORVEL_REMOTE_DATA_HOST"},
              {"crossPromoHost", "crossPromoHost", "CORVEL_CROSSPROMO_HOST"}},
    .caBundleKey = "caBundle",
    .caBundleEnv = "CORVEL_CA_BUNDLE",
    .timeoutKey = "requestTimeoutSeconds",
    .timeoutEnv = "CORVEL_REQUEST_TIMEOUT",
};

// A textual setting by name: a host of the schema, or "caBundle".
std::string textSetting(const NetSettings& settings, std::string_view name) {
    // The CA bundle is a field of its own and not a host, so it needs this branch. With it, the
    // table tests can name either kind of setting by a string.
    return name == "caBundle" ? settings.caBundle : settings.host(name);
}

// Builds a lookup that stands in for the process environment. The map is moved into the closure,
// so the lookup stays valid after the argument is gone. A name not in the map gives nullopt, while
// a variable set to an empty string gives that empty string, and the tests need both cases.
NetSettings::EnvLookup envFrom(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> std::optional<std::string> {
        auto found = values.find(name);
        if (found == values.end()) return std::nullopt;
        return found->second;
    };
}

// All five settings are present. The time-out of 4 differs from the default of 10 that other tests
// expect, so a result shows whether the file or the default supplied it.
const char* kAuthored = R"({
  "net": {
    "timestampHost": "time.example.org",
    "remoteDataHost": "127.0.0.1:8480",
    "crossPromoHost": "promo.example.org:8443",
    "caBundle": "certs/ca.pem",
    "requestTimeoutSeconds": 4
  }
})";

// Gives each test a directory of its own, made before the test body and removed with its contents
// afterwards.
class NetSettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test processes apart and the test name keeps tests of one
        // process apart, so no test reads a settings file written by another.
        m_dir = std::filesystem::temp_directory_path() /
                ("corvel-netsettings-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // Writes the text to the same settings.json each time and returns its path, so a later call in
    // a loop replaces the earlier document.
    std::filesystem::path write(const std::string& text) {
        auto path = m_dir / "settings.json";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the caller loads it. A named stream would still be open at the return
        // statement.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::filesystem::path m_dir;
};

} // namespace

TEST_F(NetSettingsFile, AuthoredValuesAreRead) {
    NetSettings settings = NetSettings::load(write(kAuthored), kSchema, envFrom({}));
    EXPECT_EQ(settings.host("timestampHost"), "time.example.org");
    EXPECT_EQ(settings.host("remoteDataHost"), "127.0.0.1:8480");
    EXPECT_EQ(settings.host("crossPromoHost"), "promo.example.org:8443");
    EXPECT_EQ(settings.caBundle, "certs/ca.pem");
    EXPECT_DOUBLE_EQ(settings.requestTimeoutSeconds, 4.0);
}

// Sets one variable per row over the authored file, then checks two things: the setting it belongs
// to has the expected value, and the other settings equal those loaded with no environment at all.
TEST_F(NetSettingsFile, EnvironmentOverridesOnlyWhatItSets) {
    struct Case {
        const char* variable;
        const char* value;
        const char* setting;  // a host, "caBundle", or nullptr: the time-out
        std::string expected; // for the time-out, its decimal value
    };
    // The first five rows are accepted values and the later ones are mostly refused, where the
    // expected value is the authored one. For the time-out the limit is one millisecond: 0.001 is
    // taken, while 0.000999 leaves 4. Text after the number, as in 10s, refuses the whole value.
    const Case cases[] = {
        {"CORVEL_TIMESTAMP_HOST", "127.0.0.1:9443", "timestampHost", "127.0.0.1:9443"},
        {"CORVEL_REMOTE_DATA_HOST", "data.example.org", "remoteDataHost", "data.example.org"},
        {"CORVEL_CROSSPROMO_HOST", "[::1]:8443", "crossPromoHost", "[::1]:8443"},
        {"CORVEL_CA_BUNDLE", "/etc/ssl/dev-ca.pem", "caBundle", "/etc/ssl/dev-ca.pem"},
        {"CORVEL_REQUEST_TIMEOUT", "2.5", nullptr, "2.5"},
        // Empty or invalid values leave the authored one.
        {"CORVEL_TIMESTAMP_HOST", "", "timestampHost", "time.example.org"},
        {"CORVEL_TIMESTAMP_HOST", "evil.example/steal?x=", "timestampHost", "time.example.org"},
        {"CORVEL_REMOTE_DATA_HOST", "https://data.example.org", "remoteDataHost", "127.0.0.1:8480"},
        {"CORVEL_REQUEST_TIMEOUT", "", nullptr, "4"},
        {"CORVEL_REQUEST_TIMEOUT", "soon", nullptr, "4"},
        {"CORVEL_REQUEST_TIMEOUT", "0", nullptr, "4"},
        {"CORVEL_REQUEST_TIMEOUT", "-3", nullptr, "4"},
        {"CORVEL_REQUEST_TIMEOUT", "10s", nullptr, "4"},
        // Below a millisecond the client would be told "no time-out" and wait for ever.
        {"CORVEL_REQUEST_TIMEOUT", "0.0001", nullptr, "4"},
        {"CORVEL_REQUEST_TIMEOUT", "1e-9", nullptr, "4"},
        {"CORVEL_REQUEST_TIMEOUT", "0.000999", nullptr, "4"},
        {"CORVEL_REQUEST_TIMEOUT", "0.001", nullptr, "0.001"},
    };
    // The reference for the unchanged settings, loaded from the same document with an empty
    // environment.
    const NetSettings authored = NetSettings::load(write(kAuthored), kSchema, envFrom({}));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + "=\"" + c.value + "\"");
        NetSettings settings = NetSettings::load(write(kAuthored), kSchema, envFrom({{c.variable, c.value}}));
        if (c.setting) {
            EXPECT_EQ(textSetting(settings, c.setting), c.expected);
        } else {
            // The expected time-out is kept as text so that one table serves both kinds of
            // setting. It is converted here, so 2.5 is compared as a number.
            EXPECT_DOUBLE_EQ(settings.requestTimeoutSeconds, std::stod(c.expected));
        }
        // Every other value stays as authored.
        for (std::string_view other : {"timestampHost", "remoteDataHost", "crossPromoHost", "caBundle"}) {
            // The null test must come first, because comparing a string_view with a null pointer
            // would read through it. For a time-out row the setting is null, so all four textual
            // settings are compared.
            if (!c.setting || other != c.setting) {
                EXPECT_EQ(textSetting(settings, other), textSetting(authored, other));
            }
        }
        // Rows for a host or the CA bundle must leave the time-out alone. Time-out rows have
        // already checked it above.
        if (c.setting) {
            EXPECT_DOUBLE_EQ(settings.requestTimeoutSeconds, authored.requestTimeoutSeconds);
        }
    }
}

TEST_F(NetSettingsFile, ProcessEnvironmentIsTheDefaultLookup) {
    // This changes the real environment of the test process. The last argument replaces a value
    // that may already be set.
    setenv("CORVEL_REMOTE_DATA_HOST", "127.0.0.1:1234", 1);
    // No lookup is passed here, so the default one is used and must find the variable just set.
    NetSettings settings = NetSettings::load(write(kAuthored), kSchema);
    // Removed straight after loading and before the check, so that later tests in this process do
    // not see it.
    unsetenv("CORVEL_REMOTE_DATA_HOST");
    EXPECT_EQ(settings.host("remoteDataHost"), "127.0.0.1:1234");
}

TEST_F(NetSettingsFile, MissingOrBrokenFileIsLoggedAndDefaultsApply) {
    const std::pair<const char*, std::string> cases[] = {
        {"missing", ""},
        {"not JSON", "{ \"net\": { \"timestampHost\": "},
        {"not an object", "[1, 2]"},
        {"net not an object", "{\"net\": \"127.0.0.1\"}"},
    };
    // Each document fails at a different depth: no file, a syntax error, a root that is no object,
    // and a net member that is no object. All four must end in the same defaults with a warning.
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // An empty text marks the missing file. Nothing is written for that row, and absent.json
        // does not exist in the fresh directory.
        auto path = text.empty() ? m_dir / "absent.json" : write(text);
        // A new capture for each row, opened before load(), so that a warning from an earlier row
        // cannot satisfy this one.
        platform::LogCapture log;
        NetSettings settings =
            NetSettings::load(path, kSchema, envFrom({{"CORVEL_CROSSPROMO_HOST", "promo.test"}}));
        EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "NetSettings"));
        EXPECT_EQ(settings.host("timestampHost"), "");
        EXPECT_EQ(settings.host("remoteDataHost"), "");
        EXPECT_EQ(settings.caBundle, "");
        EXPECT_DOUBLE_EQ(settings.requestTimeoutSeconds, 10.0);
        // The environment still applies on top of the defaults.
        EXPECT_EQ(settings.host("crossPromoHost"), "promo.test");
    }
}

// Puts four faults and one good host in a single document, to show that a bad member does not stop
// the reading of those after it. The key timeStampHost differs from the real one by a capital S
// and must be reported as unknown, not matched loosely.
TEST_F(NetSettingsFile, BadMembersAreSkippedOneByOne) {
    platform::LogCapture log;
    NetSettings settings = NetSettings::load(write(R"({"net": {
        "timestampHost": 42, "remoteDataHost": "user@host", "crossPromoHost": "promo.test",
        "requestTimeoutSeconds": "4", "timeStampHost": "typo.test"}, "other": {"x": 1}})"),
                                             kSchema, envFrom({}));
    EXPECT_EQ(settings.host("timestampHost"), "");
    EXPECT_EQ(settings.host("remoteDataHost"), "");
    EXPECT_EQ(settings.host("crossPromoHost"), "promo.test");
    // The string "4" is not converted to a number, so the default of 10 stays and not 4.
    EXPECT_DOUBLE_EQ(settings.requestTimeoutSeconds, 10.0);
    // An exact count, so it also shows that the member named other, which lies outside net, adds
    // no warning.
    EXPECT_EQ(log.count("NetSettings"), 4); // type, host, type, unknown key
    EXPECT_TRUE(log.contains("timeStampHost"));
}

TEST_F(NetSettingsFile, AuthoredTimeOutsBelowAMillisecondAreRefused) {
    // The values are pasted in as bare JSON numbers, so they have the right type and are refused
    // for their size alone. Unlike a refused environment value, there is no authored value to fall
    // back on, so the default of 10 applies.
    for (const char* seconds : {"1e-9", "0.0001", "0"}) {
        platform::LogCapture log;
        NetSettings settings =
            NetSettings::load(write(std::string(R"({"net": {"requestTimeoutSeconds": )") + seconds + "}}"),
                              kSchema, envFrom({}));
        EXPECT_DOUBLE_EQ(settings.requestTimeoutSeconds, 10.0) << seconds;
        EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "requestTimeoutSeconds")) << seconds;
    }
}

TEST(NetSettings, TheShippedFileLoadsCleanly) {
    platform::LogCapture log;
    NetSettings settings = NetSettings::load(
        std::filesystem::path(CORVEL_SOURCE_DIR) / "assets/settings.json", kSchema, envFrom({}));
    // On failure the first captured line is printed. The test for an empty list is needed because
    // front() on an empty container is undefined.
    EXPECT_FALSE(log.contains("NetSettings")) << (log.lines().empty() ? "" : log.lines().front().text);
    EXPECT_GT(settings.requestTimeoutSeconds, 0.0);
}

// Only what the schema names is read, under the names it gives: nothing is built in.
TEST_F(NetSettingsFile, TheSchemaDecidesWhatIsRead) {
    NetSettingsSchema mirrorOnly;
    // The name, the file key and the variable are three different strings, so a mix-up between
    // them shows. The CA bundle and time-out entries are left at the schema's own defaults.
    mirrorOnly.hosts = {{"mirror", "mirrorHost", "MIRROR_HOST"}};
    struct Case {
        const char* name;
        std::string document;
        std::map<std::string, std::string> environment;
        std::string mirror;     // host("mirror") afterwards
        int unknownKeyWarnings; // of the keys in the document
    };
    // Each row gives a document, an environment and what mirror should be afterwards. In the
    // fourth row the authored document has five keys, none of them mirrorHost, so five warnings
    // are due. Foreign variables are never looked up and so cause none.
    const Case cases[] = {
        {"its own key", R"({"net": {"mirrorHost": "m.example.org"}})", {}, "m.example.org", 0},
        {"its own variable", "{}", {{"MIRROR_HOST", "m.example.org:81"}}, "m.example.org:81", 0},
        {"the variable wins",
         R"({"net": {"mirrorHost": "a.test"}})",
         {{"MIRROR_HOST", "b.test"}},
         "b.test",
         0},
        // Keys and variables of another schema mean nothing here, the time-out's included.
        {"another schema's keys", kAuthored, {}, "", 5},
        {"another schema's variables",
         "{}",
         {{"CORVEL_TIMESTAMP_HOST", "t.test"}, {"CORVEL_REQUEST_TIMEOUT", "2"}},
         "",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::LogCapture log;
        NetSettings settings = NetSettings::load(write(c.document), mirrorOnly, envFrom(c.environment));
        EXPECT_EQ(settings.host("mirror"), c.mirror);
        EXPECT_EQ(settings.host("mirrorHost"), ""); // hosts go by name, not by key
        EXPECT_EQ(settings.host("timestampHost"), "");
        EXPECT_EQ(settings.caBundle, "");
        EXPECT_DOUBLE_EQ(settings.requestTimeoutSeconds, 10.0);
        EXPECT_EQ(log.count("unknown setting"), c.unknownKeyWarnings);
    }
}

// Accepts a name, an IPv4 address or a bracketed IPv6 address, each with an optional port from 1
// to 65535. The bad list has the values just outside, 0 and 65536, and the URL parts that would
// change where a request goes: a scheme, user, path, query or fragment.
TEST(NetSettings, HostValidation) {
    for (const char* good : {"example.org", "a-b.example.org", "127.0.0.1", "127.0.0.1:8480", "localhost:1",
                             "host:65535", "[::1]", "[::1]:8443", "[2001:db8::1]:443"}) {
        EXPECT_TRUE(NetSettings::isValidHost(good)) << good;
    }
    for (const char* bad :
         {"", "https://example.org", "example.org/path", "example.org?q", "user@example.org",
          "example.org:", "example.org:0", "example.org:65536", "example.org:80x", "exa mple.org",
          "-example.org", "[::1", "[]:80", "[::1]x", "[zz::1]", "example.org#frag", ":8080"}) {
        EXPECT_FALSE(NetSettings::isValidHost(bad)) << bad;
    }
}

TEST(NetSettings, MakeUrlJoinsSchemeHostAndPath) {
    EXPECT_EQ(NetSettings::makeUrl("https", "127.0.0.1:8443", "/timestamp.php"),
              "https://127.0.0.1:8443/timestamp.php");
    // With no host the result is an empty string and not a URL without a host, so a caller can
    // test for a setting that is absent.
    EXPECT_EQ(NetSettings::makeUrl("http", "", "/timestamp.php"), "");
}
