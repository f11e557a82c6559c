// Log lines carry the running engine's time (simulated on a headless run), on the console and
// to a host's sink, which takes every line in place of the console.
#include "platform/core/Log.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

EngineOptions headless() {
    EngineOptions options;
    options.headless = true;
    return options;
}

TEST(Log, LinesCarryTheRunningEnginesTime) {
    testing::internal::CaptureStderr();
    // No engine exists yet, so this line must come out with no number between its level and its
    // text.
    Log::info("before any engine");
    double at = 0;
    {
        // The inner scope destroys the engine before the last line is logged, which must then
        // carry no time again.
        Engine engine(headless());
        for (int i = 0; i < 30; ++i)
            engine.runFrame();
        // Read with no frame run before the warning, so both see the same clock value.
        at = engine.time().realtimeSinceStartup;
        Log::warning("half a second in");
    }
    Log::info("after the engine");
    const std::string console = testing::internal::GetCapturedStderr();
    // A clock stuck at zero would otherwise still match its own stamp; 30 frames at 60 per second
    // give about 0.5.
    ASSERT_GT(at, 0.4);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "[warning] %.3f half a second in\n", at);
    EXPECT_NE(console.find(stamp), std::string::npos) << console;
    EXPECT_NE(console.find("[info] before any engine\n"), std::string::npos) << console;
    EXPECT_NE(console.find("[info] after the engine\n"), std::string::npos) << console;
}

TEST(Log, AHostsSinkTakesEveryLineInsteadOfTheConsole) {
    std::vector<LogLine> lines;
    Log::setSink([&](const LogLine& line) { lines.push_back(line); });
    testing::internal::CaptureStderr();
    {
        Engine engine(headless());
        // One frame moves the clock off zero, which the time check below relies on.
        engine.runFrame();
        Log::debug("below the console's level");
        Log::error("an error");
    }
    const std::string console = testing::internal::GetCapturedStderr();
    // The sink outlives this test unless removed, and it holds a reference to the local vector.
    Log::setSink({});
    EXPECT_EQ(console, "");
    std::vector<std::pair<LogLevel, std::string>> texts;
    for (const LogLine& line : lines) {
        // Other lines logged meanwhile reach the sink too, so only these two are compared, in
        // order.
        if (line.text == "below the console's level" || line.text == "an error") {
            texts.emplace_back(line.level, line.text);
            EXPECT_GT(line.time, 0) << line.text;
        }
    }
    EXPECT_EQ(texts, (std::vector<std::pair<LogLevel, std::string>>{
                         {LogLevel::Debug, "below the console's level"}, {LogLevel::Error, "an error"}}));
}

} // namespace
