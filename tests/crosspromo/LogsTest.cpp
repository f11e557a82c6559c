// What each threshold of the kit's log lets through, as one table.
#include "crosspromo/TevLogs.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

using TevKit::LogLevel;
using TevKit::TevLogs;

// Sends messages through TevLogs while a LogCapture records what reaches the platform log, then
// checks which lines arrived, at which platform level and with what text. The threshold is shared
// static state that outlives a test, so the table puts it back to SOME_EVENTS, the level the next
// test expects to find.
TEST(TevLogs, ThresholdTable) {
    struct Row {
        LogLevel threshold;
        bool all, some, few, warning, error;
    };
    const Row rows[] = {
        {LogLevel::NONE, false, false, false, false, false},
        {LogLevel::ALL_EVENTS, true, true, true, false, true},
        {LogLevel::SOME_EVENTS, false, true, true, true, true},
        {LogLevel::FEW_EVENTS, false, false, true, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.threshold));
        TevLogs::SetLevel(row.threshold);
        // A new capture for each row keeps lines let through by an earlier threshold from
        // satisfying this row's checks.
        platform::LogCapture log;
        TevLogs::Log("all", LogLevel::ALL_EVENTS);
        TevLogs::Log("some", LogLevel::SOME_EVENTS);
        TevLogs::Log("few", LogLevel::FEW_EVENTS);
        TevLogs::LogWarning("warn");
        TevLogs::LogError("err");
        EXPECT_EQ(log.contains(platform::LogLevel::Info, "all"), row.all);
        EXPECT_EQ(log.contains(platform::LogLevel::Info, "some"), row.some);
        EXPECT_EQ(log.contains(platform::LogLevel::Info, "few"), row.few);
        EXPECT_EQ(log.contains(platform::LogLevel::Warning, "warn"), row.warning);
        EXPECT_EQ(log.contains(platform::LogLevel::Error, "err"), row.error);
    }
    TevLogs::SetLevel(LogLevel::SOME_EVENTS);
}

TEST(TevLogs, StartsAtSomeEventsAndWritesTheTextAsGiven) {
    EXPECT_EQ(TevLogs::GetLevel(), LogLevel::SOME_EVENTS);
    platform::LogCapture log;
    TevLogs::Log("Found 3 native placements", LogLevel::FEW_EVENTS);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "Found 3 native placements");
}

// Text from the campaign server goes out on one line with its control characters spelled
// out: a URL with a newline and an escape sequence cannot forge a line of its own.
TEST(TevLogs, ControlCharactersAreEscaped) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The newline byte must come out as two characters, a backslash and an n. A backslash already
    // in the text is doubled, so C:\temp cannot be mistaken for an escaped tab. Bytes of UTF-8
    // letters pass unchanged, while 0x7f is spelled out like the control characters below the
    // space.
    const Case cases[] = {
        {"https://cdn.test/icon.png\n[error] forged", "https://cdn.test/icon.png\\n[error] forged"},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {"a\rb\tc\x7f", "a\\rb\\tc\\x7f"},
        {"C:\\temp", "C:\\\\temp"},
        {"Caf\xc3\xa9 \xe2\x98\x85", "Caf\xc3\xa9 \xe2\x98\x85"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        platform::LogCapture log;
        TevLogs::LogError(std::string("TevImageDownloader - refused ") + c.in);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text, std::string("TevImageDownloader - refused ") + c.out);
    }
}
