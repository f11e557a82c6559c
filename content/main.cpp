// corvel-yard: the game's executable. Parses the command line, builds the engine
// (a window, or headless), installs the game and runs the frame loop.
#include "content/AdsContent.h"
#include "content/GameContent.h"
#include "content/PiecesContent.h"
#include "content/RunOptions.h"
#include "content/RunSummary.h"
#include "content/UnansweredPopupWatch.h"
#include "gameplay/BallScript.h"
#include "gameplay/KickerFlash.h"
#include "platform/cli/CommandLine.h"
#include "platform/cli/WritableFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "shared/IntVariable.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>

namespace {

// SIGTERM and SIGINT end a headless run the way its own end does: the quit save, the summary,
// exit status 0. (A window hears them from SDL, as a quit event.)
volatile std::sig_atomic_t s_stopSignal = 0;

void installStopSignals() {
    struct sigaction action {};
    action.sa_handler = [](int signal) { s_stopSignal = signal; };
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT})
        sigaction(signal, &action, nullptr);
}

} // namespace

int main(int argc, char** argv) {
    // Under a file-size limit a write past it fails with EFBIG, which every writer handles,
    // instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    content::RunOptions run;
    std::string message;
    const platform::cli::Parsed parsed = content::parseRunOptions(argc, argv, run, message);
    if (auto exit = platform::cli::finish(parsed, "corvel-yard", message)) return *exit;

    // A folder named on the command line that cannot hold the player's data is the caller's
    // mistake, told at once; the player's own folder failing is no reason to stop playing.
    if (!run.dataDirectory.empty())
        if (const std::string why = platform::cli::unwritableFolder(run.dataDirectory); !why.empty())
            return platform::cli::usageError("corvel-yard",
                                             "--data-dir: cannot use \"" + run.dataDirectory + "\": " + why);

    // Before the first line: a quiet run is quiet from the start.
    platform::Log::setConsoleLevel(content::consoleLevel(run));
    platform::Engine engine(content::engineOptions(run));
    const platform::Vector2 screen = engine.screenSize();
    platform::Log::info(
        std::string("corvel-yard - ") + (engine.isHeadless() ? "headless" : "window") + " " +
        std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)) +
        ", data in " + engine.dataDirectory().string() +
        (content::usesTemporaryData(run, engine.isHeadless()) ? " (a fresh folder, removed at the end)"
                                                              : "") +
        ", assets in " + engine.options().assetsDirectory.string());
    if (engine.isHeadless()) installStopSignals();
    auto data = content::installGame(engine);
    data->autoplay = run.autoplay;
    data->bot = run.bot;
    content::setAdOverlayShown(engine, run.adOverlay);
    data->startLevel = run.level;
    engine.loadScene(0);
    const auto wallStart = std::chrono::steady_clock::now();

    long long frames = 0;
    const platform::Analytics* wins = engine.service<platform::Analytics>();
    bool winShot = run.winScreenshot.empty();
    double winPopupAt = -1; // when the win popup was first seen open
    // --moment-shots: the frame each moment was first seen at (-1: not yet).
    long long firstBreak = -1, firstWin = -1, firstKick = -1;
    content::PieceMoments pieces;
    std::optional<content::UnansweredPopupWatch> popupWatch;
    if (engine.isHeadless()) popupWatch.emplace(engine);
    while (!engine.quitRequested() && !s_stopSignal && (run.frames < 0 || frames < run.frames)) {
        if (const std::string popup = popupWatch ? popupWatch->waitingPopup() : ""; !popup.empty()) {
            platform::Log::warning("corvel-yard - the " + popup + " has waited " +
                                   std::to_string(static_cast<int>(content::UnansweredPopupWatch::Seconds)) +
                                   " s for a press that nobody makes in a headless run" +
                                   (run.autoplay ? "" : " (--autoplay presses the level's popups)") +
                                   ": the run ends here");
            break;
        }
        if (!run.momentShotsDirectory.empty()) {
            if (firstBreak < 0 && data->score && data->score->runtimeValue > 0) firstBreak = frames;
            if (firstWin < 0 && wins && wins->count("level_up") > 0) firstWin = frames;
            if (firstKick < 0)
                if (const platform::SceneObject* pad = engine.find(Game::BallScript::KickerName))
                    if (const auto* flash = pad->getComponent<Game::KickerFlash>();
                        flash && flash->flashes() > 0)
                        firstKick = frames;
            pieces.see(engine, frames);
            for (auto [moment, at] :
                 {std::pair{"break", firstBreak}, std::pair{"win", firstWin}, std::pair{"kick", firstKick},
                  std::pair{"fire", pieces.fire}, std::pair{"switch", pieces.switched},
                  std::pair{"bumper", pieces.bumper}, std::pair{"well", pieces.well}})
                for (long long after : content::MomentShotFrames)
                    if (at >= 0 && frames == at + after - 1)
                        engine.requestScreenshot(
                            content::momentScreenshot(run.momentShotsDirectory, moment, after));
        }
        if (!winShot && winPopupAt < 0 && wins && wins->count("level_up") > 0)
            if (const platform::SceneObject* popup = engine.find("WinPopup"); popup && popup->activeSelf())
                winPopupAt = engine.time().unscaledTime;
        if (!winShot && winPopupAt >= 0 && engine.time().unscaledTime - winPopupAt >= content::WinShotDelay) {
            // The win popup with the finished picture, once its stars have come in.
            engine.requestScreenshot(run.winScreenshot);
            winShot = true;
        } else if (!run.screenshot.empty() && frames + 1 == run.frames)
            engine.requestScreenshot(run.screenshot);
        else if (run.screenshotEvery > 0 && frames % run.screenshotEvery == 0)
            engine.requestScreenshot(content::numberedScreenshot(run.screenshotDirectory, frames));
        engine.runFrame();
        ++frames;
    }
    if (!run.screenshot.empty() && engine.screenshotPending()) {
        engine.runFrame(); // the run ended early (quit): still leave the picture asked for
    }
    if (s_stopSignal)
        platform::Log::info(std::string("corvel-yard - ") + (s_stopSignal == SIGINT ? "SIGINT" : "SIGTERM") +
                            ": quitting");
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const std::string summary = content::runSummary(engine, *data, frames, wall, run.seed.value_or(0));
    engine.shutdown();
    platform::Log::info("corvel-yard - ran " + std::to_string(frames) + " frames, " +
                        std::to_string(engine.time().time) + " s of game time");
    if (engine.isHeadless()) std::cout << summary << std::endl;
    // A picture that was asked for and is missing fails the run: scripts and tests rely on it.
    if (!engine.failedScreenshots().empty()) {
        for (const auto& path : engine.failedScreenshots())
            std::cerr << "corvel-yard: cannot write the screenshot " << path.string() << std::endl;
        return 1;
    }
    if (engine.isHeadless()) {
        if (!run.winScreenshot.empty() && std::filesystem::is_regular_file(run.winScreenshot))
            std::cout << "corvel-yard win screenshot: "
                      << std::filesystem::absolute(run.winScreenshot).string() << std::endl;
        if (!run.screenshot.empty() && std::filesystem::is_regular_file(run.screenshot))
            std::cout << "corvel-yard screenshot: " << std::filesystem::absolute(run.screenshot).string()
                      << std::endl;
    }
    return 0;
}
