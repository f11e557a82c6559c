// The application object's clock: launch and resume checks against the time-stamp
// server (both record the launch time), and the quit time that offline time is measured
// from. Day comparisons use the day of the year only, so a launch on 1 January after
// 31 December counts as no new consecutive day.
#include "app/ApplicationManager.h"
#include "data/GameDatas.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/HttpSystem.h"
#include "platform/services/RemoteSettings.h"
#include "shared/ServerNames.h"

#include <charconv>
#include <chrono>

namespace Game {

using platform::Log;

namespace {

// The time-stamp request, or nullptr when no time-stamp server is configured.
std::shared_ptr<platform::HttpRequest> requestTimestamp(const platform::Engine& engine) {
    auto* http = engine.system<platform::HttpSystem>();
    const std::string host = http ? http->settings().host(ServerNames::Timestamp) : "";
    std::string url = platform::NetSettings::makeUrl("https", host, "/timestamp.php");
    if (url.empty()) {
        Log::warning("ApplicationManager - no time-stamp server configured");
        return nullptr;
    }
    return http->client().get(url);
}

// Times the server may plausibly answer: from 2020-01-01 to before 2100-01-01 (UTC). The
// device's own clock is no check, the player can set it to anything.
constexpr uint64_t EarliestTime = 1577836800, LatestTime = 4102444800;

// The answer's Unix time: a request that succeeded with a 200 (a body cut short or a time-out
// after the status is no answer) whose body is a decimal number of seconds in that range.
enum class Answer { Failed, NotANumber, Time };
Answer readTimestamp(const platform::HttpRequest* request, uint32_t& now) {
    if (!request) return Answer::Failed; // no server configured: requestTimestamp() said so
    if (!request->succeeded() || request->status() != 200) {
        Log::warning(
            "ApplicationManager - time-stamp request failed: " +
            (request->error().empty() ? "status " + std::to_string(request->status()) : request->error()));
        return Answer::Failed;
    }
    std::string body = request->text();
    size_t first = body.find_first_not_of(" \t\r\n");
    size_t last = body.find_last_not_of(" \t\r\n");
    std::string_view digits = first == std::string::npos
                                  ? std::string_view()
                                  : std::string_view(body).substr(first, last - first + 1);
    uint64_t seconds = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() ||
        seconds < EarliestTime || seconds >= LatestTime) {
        Log::warning("ApplicationManager - time-stamp answer is not a plausible number of seconds: \"" +
                     body.substr(0, 64) + "\"");
        return Answer::NotANumber;
    }
    now = static_cast<uint32_t>(seconds);
    return Answer::Time;
}

// Day of the year, 1 to 366, of a UTC time stamp.
int dayOfYear(uint32_t time) {
    using namespace std::chrono;
    sys_days day = floor<days>(sys_seconds(seconds(time)));
    year_month_day date(day);
    return static_cast<int>((day - sys_days(date.year() / January / 1)).count()) + 1;
}

TimeSpan difference(uint32_t later, uint32_t earlier) {
    return TimeSpan(static_cast<int64_t>(later) - static_cast<int64_t>(earlier));
}

} // namespace

uint32_t ApplicationManager::utcTime() {
    return utcLaunchTime + static_cast<uint32_t>(platform::Engine::current().time().realtimeSinceStartup);
}

platform::Routine ApplicationManager::CheckAppLaunchTimes() {
    std::shared_ptr<platform::HttpRequest> request = requestTimestamp(engine());
    // A plain frame loop: no temporary with a destructor lives across the suspension.
    while (request && !request->isDone())
        co_await platform::nextFrame();
    uint32_t now = 0;
    Answer answer = readTimestamp(request.get(), now);
    if (answer == Answer::Failed) {
        utcInitialized = false;
        co_return;
    }
    if (answer == Answer::NotANumber) co_return;

    GameDatas& data = datas();
    const uint32_t lastLaunch = data.lastApplicationLaunchTime();
    const uint32_t lastQuit = data.lastApplicationQuitTime();
    if (data.firstApplicationLaunchTime() == 0) data.setFirstApplicationLaunchTime(now);
    timeSinceFirstLaunch = difference(now, data.firstApplicationLaunchTime());
    utcLaunchTime = now;
    if (dayOfYear(lastQuit) != dayOfYear(now)) newDay = true;
    // Negative across a new year: the count is left as it is.
    const int dayStep = dayOfYear(now) - dayOfYear(lastLaunch);
    if (dayStep == 1)
        data.setConsecutiveDaysLaunches(data.consecutiveDaysLaunches() + 1);
    else if (dayStep >= 2)
        data.setConsecutiveDaysLaunches(1);
    // Recorded here too, not only at a resume: otherwise a player who only ever starts the game
    // afresh compares every launch with a stale day, and two launches on one day count twice.
    data.setLastApplicationLaunchTime(now);
    if (lastQuit != 0) timeSinceLastAppQuit = difference(now, lastQuit);
    utcInitialized = true;
    Log::info("ApplicationManager - launch check: UTC " + std::to_string(now));
}

platform::Routine ApplicationManager::CheckAppFocusTimes() {
    std::shared_ptr<platform::HttpRequest> request = requestTimestamp(engine());
    while (request && !request->isDone())
        co_await platform::nextFrame();
    uint32_t now = 0;
    if (readTimestamp(request.get(), now) != Answer::Time) co_return;

    GameDatas& data = datas();
    const uint32_t lastQuit = data.lastApplicationQuitTime();
    data.setLastApplicationLaunchTime(now);
    if (dayOfYear(lastQuit) != dayOfYear(now)) newDay = true;
    timeSinceLastAppQuit = difference(now, lastQuit);
    Log::info("ApplicationManager - resume check: UTC " + std::to_string(now));
    if (onUTCTimeUpdated.hasListeners()) onUTCTimeUpdated.raise();
}

void ApplicationManager::SetupOffineEarningValues() {
    if (!utcInitialized) return;
    datas().setLastApplicationQuitTime(utcTime());
    // Read for the offline-earning notification, which this game does not schedule.
    if (auto* remoteSettings = engine().service<platform::RemoteSettings>())
        (void)remoteSettings->getInt("OfflineEarningNotificationTime", 48);
}

} // namespace Game
