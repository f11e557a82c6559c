// The real game in a real window: an X server of its own (Xvfb), the corvel-yard executable,
// and clicks and keys from xdotool. The game saves every few frames as a picture
// (--screenshot-every), so the test sees what the player sees. The pictures it keeps land in
// the build tree's "screens" folder: the main panel, the raised flipper, the popups.
#include "content/GameplayContent.h"
#include "content/MainScene.h"
#include "gameplay/Flipper.h"
#include "platform/core/Input.h"
#include "platform/device/VirtualGameController.h"
#include "platform/render/Display.h"
#include "platform/render/Texture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameRun.h"

#include <stb_image_write.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using corvel::test::ChildProcess;
using corvel::test::ProcessOptions;

constexpr int ScreenWidth = 540, ScreenHeight = 960;

// A fresh directory under the system's temporary one, removed with everything in it at the
// end of the scope, whether the test passed or not.
struct TempDirectory {
    fs::path path;
    explicit TempDirectory(const std::string& stem) {
        std::random_device random;
        path = fs::temp_directory_path() /
               (stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
        fs::create_directories(path);
    }
    ~TempDirectory() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
};

fs::path keptPictures() {
    fs::path dir = fs::path(CORVEL_BINARY_DIR) / "screens";
    fs::create_directories(dir);
    return dir;
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// The game's output, read again on every question.
class GameLog {
public:
    explicit GameLog(fs::path path) : m_path(std::move(path)) {}
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::ifstream in(m_path);
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }
    // The index of the first line from `from` on that holds the fragment, or -1.
    int find(const std::string& fragment, int from = 0) const {
        auto all = lines();
        for (size_t i = static_cast<size_t>(std::max(0, from)); i < all.size(); ++i)
            if (all[i].find(fragment) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    int count() const { return static_cast<int>(lines().size()); }
    // The first screenshot completed after line `from`, waiting for it.
    std::optional<fs::path> screenshotAfter(int from, std::chrono::milliseconds timeout = 5s) const {
        const std::string marker = "screenshot saved to ";
        int at = -1;
        if (!waitUntil([&] { return (at = find(marker, from + 1)) >= 0; }, timeout)) return std::nullopt;
        const std::string line = lines()[static_cast<size_t>(at)];
        return fs::path(line.substr(line.find(marker) + marker.size()));
    }
    const fs::path& path() const { return m_path; }
    std::string text() const {
        std::string all;
        for (auto& l : lines())
            all += l + "\n";
        return all;
    }

private:
    fs::path m_path;
};

// Pixels with the screen's top-left origin, as the picture shows them.
platform::Color pixel(const platform::Texture& picture, int x, int y) {
    return picture.getPixel(x, picture.height() - 1 - y);
}
bool isLight(platform::Color c) {
    return c.r > 0.7f && c.g > 0.7f && c.b > 0.75f;
}

// Screen points along the left flipper's arm when it is raised.
std::vector<std::pair<int, int>> raisedLeftArm() {
    // The window has the field's own shape: the view is the field, 80 units tall.
    const float pixelsPerUnit = ScreenHeight / (2 * content::field::HalfHeight);
    const float angle = content::tuning::FlipperRaisedAngle * 3.14159265f / 180;
    std::vector<std::pair<int, int>> points;
    for (float d = 3; d <= content::tuning::FlipperLength - 1.5f; d += 1) {
        const float wx = content::field::LeftFlipperPivot.x + d * std::cos(angle);
        const float wy = content::field::LeftFlipperPivot.y + d * std::sin(angle);
        points.push_back(
            {int(ScreenWidth / 2 + wx * pixelsPerUnit), int(ScreenHeight / 2 - wy * pixelsPerUnit)});
    }
    return points;
}
// The right flipper's raised arm: the left one's, mirrored about the middle of the screen.
std::vector<std::pair<int, int>> raisedRightArm() {
    auto points = raisedLeftArm();
    for (auto& point : points)
        point.first = ScreenWidth - 1 - point.first;
    return points;
}
int lightPoints(const platform::Texture& picture, const std::vector<std::pair<int, int>>& points) {
    int n = 0;
    for (auto [x, y] : points)
        n += isLight(pixel(picture, x, y)) ? 1 : 0;
    return n;
}

// Canvas units (1080 x 1920 reference, centre origin, y up) to this screen's pixels.
std::pair<int, int> canvasPoint(float x, float y) {
    const float scale = ScreenWidth / 1080.0f; // 540 x 960 has the reference's shape
    return {int(ScreenWidth / 2 + x * scale), int(ScreenHeight / 2 - y * scale)};
}

class XServer {
    // The process id an X server wrote into the lock file of display number n, or -1.
    static pid_t lockOwner(int n) {
        std::ifstream lock("/tmp/.X" + std::to_string(n) + "-lock");
        long pid = -1;
        return lock >> pid ? static_cast<pid_t>(pid) : -1;
    }

public:
    explicit XServer(int width = ScreenWidth, int height = ScreenHeight) {
        for (int n = 90; n < 200 && m_display.empty(); ++n) {
            if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
                fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            m_log = m_directory.path / "xvfb.log";
            const std::string name = ":" + std::to_string(n);
            m_server = std::make_unique<ChildProcess>(
                std::vector<std::string>{"Xvfb", name, "-screen", "0",
                                         std::to_string(width) + "x" + std::to_string(height) + "x24",
                                         "-nolisten", "tcp", "-noreset"},
                ProcessOptions().outputTo(m_log));
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            // Two tests can start a server on the same free number at once: the number is ours
            // only when the lock file names our server.
            if (m_server->started() &&
                waitUntil([&] { return fs::exists(socket) || !m_server->running(); }, 5s) &&
                m_server->running() && lockOwner(n) == m_server->pid())
                m_display = name;
            else
                m_server.reset(); // lost a race for that number: try the next one
        }
    }
    ~XServer() {
        if (m_server) m_server->stop();
    }
    const std::string& display() const { return m_display; }

    // Runs xdotool against this server; true when it succeeded.
    bool xdotool(std::vector<std::string> args) const {
        args.insert(args.begin(), "xdotool");
        const fs::path log = m_log.parent_path() / "xdotool.log";
        ChildProcess tool(args, ProcessOptions().set("DISPLAY", m_display).outputTo(log));
        auto code = tool.waitForExit(5s);
        return code && *code == 0;
    }
    // The game on this server, its output to `log`. In the sanitizer build D-Bus and the X
    // driver keep allocations until exit, which the leak check would count; our own code's
    // leaks are checked headless.
    ProcessOptions gameOptions(const fs::path& log) const {
        return ProcessOptions().set("DISPLAY", m_display).set("ASAN_OPTIONS", "detect_leaks=0").outputTo(log);
    }
    bool click(std::pair<int, int> at) const {
        return xdotool({"mousemove", std::to_string(at.first), std::to_string(at.second), "click", "1"});
    }

private:
    TempDirectory m_directory{"corvel-xvfb"};
    std::unique_ptr<ChildProcess> m_server;
    std::string m_display;
    fs::path m_log;
};

TEST(WindowTest, PlayThePopupsAndLeaveThroughTheLeavePopup) {
#if defined(__SANITIZE_ADDRESS__)
    // The game plays in real time here: slowed down by the sanitizers, a ball can take minutes
    // to drain. The normal build runs this test; the sanitizers check the headless runs.
    GTEST_SKIP() << "the real-time window test runs in the normal build";
#endif
    ASSERT_TRUE(corvel::test::findOnPath("Xvfb") && corvel::test::findOnPath("xdotool"))
        << "scripts/setup.sh installs Xvfb and xdotool";
    XServer x;
    ASSERT_FALSE(x.display().empty()) << "no free display number for Xvfb";
    TempDirectory workDirectory("corvel-window");
    const fs::path& work = workDirectory.path;
    const fs::path shots = work / "shots";
    GameLog log(work / "game.log");
    ChildProcess game({fs::path(CORVEL_BINARY_DIR) / "corvel-yard", "--screen",
                       std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight), "--data-dir",
                       (work / "data").string(), "--screenshot-every", "4", shots.string()},
                      x.gameOptions(log.path()));
    ASSERT_TRUE(game.started());
    auto failWithLog = [&](const std::string& what) { return what + "\n--- game output ---\n" + log.text(); };

    ASSERT_TRUE(
        waitUntil([&] { return log.find("MainSceneManager - scene ready") >= 0 || !game.running(); }, 30s));
    ASSERT_TRUE(game.running()) << failWithLog("the game ended early");
    ASSERT_NE(log.find("corvel-yard - window"), -1) << failWithLog("not in a window");

    // The main panel, once the splash has gone: the current level's box is drawn at the top left.
    const auto levelBox = canvasPoint(70 - 340 - 60, 960 - 70 - 75 + 60); // a corner, clear of its number
    std::shared_ptr<platform::Texture> mainPanel;
    ASSERT_TRUE(waitUntil(
        [&] {
            auto shot = log.screenshotAfter(log.count() - 2);
            if (!shot) return false;
            auto picture = platform::Texture::load(*shot);
            platform::Color c =
                picture ? pixel(*picture, levelBox.first, levelBox.second) : platform::Color{};
            if (c.r > 0.85f && c.g > 0.5f && c.g < 0.8f && c.b < 0.4f) {
                fs::copy_file(*shot, keptPictures() / "main_panel.png", fs::copy_options::overwrite_existing);
                mainPanel = picture;
                return true;
            }
            return false;
        },
        15s))
        << failWithLog("the main panel never showed");
    x.xdotool({"search", "--name", "Corvel Yard", "windowfocus"});

    // Holding the left half raises the left flipper.
    const auto arm = raisedLeftArm();
    EXPECT_LE(lightPoints(*mainPanel, arm), 1) << "the flipper starts at rest";
    ASSERT_TRUE(x.xdotool(
        {"mousemove", std::to_string(ScreenWidth / 4), std::to_string(ScreenHeight / 2), "mousedown", "1"}));
    // A slow build (the sanitizers) may draw a frame or two before the press arrives: look at
    // the frames that follow it until one shows the raised arm, while the button is held.
    int lastSeen = log.count() - 1;
    std::optional<fs::path> raisedShot;
    std::shared_ptr<platform::Texture> raised;
    const bool rose = waitUntil(
        [&] {
            auto shot = log.screenshotAfter(lastSeen, 1s);
            if (!shot) return false;
            lastSeen = log.count() - 1;
            raisedShot = shot;
            raised = platform::Texture::load(*shot);
            return raised && lightPoints(*raised, arm) >= int(arm.size()) - 1;
        },
        15s);
    ASSERT_TRUE(x.xdotool({"mouseup", "1"}));
    ASSERT_TRUE(raisedShot && raised);
    fs::copy_file(*raisedShot, keptPictures() / "flipper_raised.png", fs::copy_options::overwrite_existing);
    EXPECT_TRUE(rose) << "the left flipper rose: " << *raisedShot;

    // Left alone the ball is lost (or, with luck, the level won): a popup comes.
    int popupLine = -1;
    ASSERT_TRUE(
        waitUntil([&] { return (popupLine = log.find("MainPanel - level ")) >= 0 || !game.running(); }, 120s))
        << failWithLog("no popup");
    ASSERT_GE(popupLine, 0) << failWithLog("the game ended early");
    const bool won = log.lines()[static_cast<size_t>(popupLine)].find("win popup") != std::string::npos;
    std::this_thread::sleep_for(200ms);
    auto popupShot = log.screenshotAfter(log.count() - 1);
    ASSERT_TRUE(popupShot);
    fs::copy_file(*popupShot, keptPictures() / (won ? "win_popup.png" : "lose_popup.png"),
                  fs::copy_options::overwrite_existing);
    // The win popup's one button; the lose popup's "Retry", beside "Continue".
    ASSERT_TRUE(x.click(won ? canvasPoint(0, 40 - 540) : canvasPoint(215, 40 - 220)));
    ASSERT_TRUE(waitUntil(
        [&] { return log.find(won ? "WinPopup - back to play" : "LoosePopup - back to play") >= 0; }, 5s))
        << failWithLog("the popup's button did nothing");

    // The yard from its star button under the settings button, and back to play from its button.
    ASSERT_TRUE(x.click(canvasPoint(-540 + 30 + 65, 960 - 400 - 65)));
    int yardLine = -1;
    ASSERT_TRUE(waitUntil([&] { return (yardLine = log.find("YardPanel - shown")) >= 0; }, 5s))
        << failWithLog("the star button did not open the yard");
    std::this_thread::sleep_for(200ms);
    auto yardShot = log.screenshotAfter(log.count() - 1);
    ASSERT_TRUE(yardShot);
    auto yardPicture = platform::Texture::load(*yardShot);
    ASSERT_TRUE(yardPicture);
    const auto backCorner = canvasPoint(-250, -835 + 50); // clear of its text
    platform::Color back = pixel(*yardPicture, backCorner.first, backCorner.second);
    EXPECT_TRUE(back.g > 0.6f && back.r < 0.45f) << "the yard's green back button shows: " << *yardShot;
    fs::copy_file(*yardShot, keptPictures() / "yard.png", fs::copy_options::overwrite_existing);
    ASSERT_TRUE(x.click(canvasPoint(0, -835)));
    ASSERT_TRUE(waitUntil([&] { return log.find("YardPanel - closed", yardLine) >= 0; }, 5s))
        << failWithLog("the yard's button did not go back to play");

    // Escape on the main panel asks before leaving; accepting ends the game.
    ASSERT_TRUE(x.xdotool({"key", "Escape"}));
    int leaveLine = -1;
    ASSERT_TRUE(waitUntil(
        [&] { return (leaveLine = log.find("MainSceneUIManager - asking before leaving")) >= 0; }, 5s))
        << failWithLog("no leave popup");
    std::this_thread::sleep_for(200ms);
    auto leaveShot = log.screenshotAfter(log.count() - 1);
    ASSERT_TRUE(leaveShot);
    fs::copy_file(*leaveShot, keptPictures() / "leave_popup.png", fs::copy_options::overwrite_existing);
    ASSERT_TRUE(x.click(canvasPoint(-215, 40 - 200))); // "Leave"
    auto code = game.waitForExit(10s);
    ASSERT_TRUE(code) << failWithLog("the game did not end");
    EXPECT_EQ(*code, 0);
    EXPECT_GE(log.find("LeaveGamePopup - leaving the game"), 0);
}

// Without --screen the window opens at 9:16 within a 768-pixel-tall laptop screen, and draws
// at the size it opened with.
TEST(WindowTest, TheWindowOpensFittedToTheDisplaysHeight) {
    ASSERT_TRUE(corvel::test::findOnPath("Xvfb")) << "scripts/setup.sh installs Xvfb";
    XServer x(1366, 768);
    ASSERT_FALSE(x.display().empty()) << "no free display number for Xvfb";
    TempDirectory workDirectory("corvel-fit");
    GameLog log(workDirectory.path / "game.log");
    ChildProcess game({fs::path(CORVEL_BINARY_DIR) / "corvel-yard", "--frames", "5", "--data-dir",
                       (workDirectory.path / "data").string()},
                      x.gameOptions(log.path()));
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.waitForExit(30s)) << log.text();
    const int line = log.find("corvel-yard - window ");
    ASSERT_GE(line, 0) << log.text();
    int width = 0, height = 0;
    const std::string text = log.lines()[static_cast<size_t>(line)];
    ASSERT_EQ(std::sscanf(text.c_str() + text.find("window ") + 7, "%dx%d", &width, &height), 2) << text;
    EXPECT_LE(height, 768 - 32) << "room is left for a title bar";
    EXPECT_GE(height, 600) << "as tall as the display allows";
    EXPECT_NEAR(float(width) / float(height), 9.0f / 16.0f, 0.005f);
}

// A window resized by force to a landscape shape: the field is framed with bars at its sides,
// the interface sits on it, and a click on a button of the resized window reaches that button.
TEST(WindowTest, AResizedWindowFramesTheFieldAndClicksStillLandOnTheButtons) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the real-time window test runs in the normal build";
#endif
    ASSERT_TRUE(corvel::test::findOnPath("Xvfb") && corvel::test::findOnPath("xdotool"))
        << "scripts/setup.sh installs Xvfb and xdotool";
    XServer x(1280, 1024);
    ASSERT_FALSE(x.display().empty()) << "no free display number for Xvfb";
    TempDirectory workDirectory("corvel-resize");
    const fs::path& work = workDirectory.path;
    GameLog log(work / "game.log");
    ChildProcess game({fs::path(CORVEL_BINARY_DIR) / "corvel-yard", "--screen", "540x960", "--data-dir",
                       (work / "data").string(), "--screenshot-every", "4", (work / "shots").string()},
                      x.gameOptions(log.path()));
    ASSERT_TRUE(game.started());
    auto failWithLog = [&](const std::string& what) { return what + "\n--- game output ---\n" + log.text(); };
    ASSERT_TRUE(
        waitUntil([&] { return log.find("MainSceneManager - scene ready") >= 0 || !game.running(); }, 30s));
    ASSERT_TRUE(game.running()) << failWithLog("the game ended early");

    // 900 x 600: the framed field is 337.5 x 600 in the middle, 0.3125 pixels per canvas unit.
    constexpr int Width = 900, Height = 600;
    // The window may not be mapped yet when the scene is ready (a loaded machine): until it is,
    // focusing it fails.
    ASSERT_TRUE(waitUntil(
        [&] {
            return x.xdotool({"search", "--name", "Corvel Yard", "windowsize", std::to_string(Width),
                              std::to_string(Height), "windowfocus"});
        },
        15s))
        << failWithLog("the window could not be resized and focused");
    auto at = [](float canvasX, float canvasY) {
        const float scale = Height / 1920.0f;
        return std::pair<int, int>{int(Width / 2 + canvasX * scale), int(Height / 2 - canvasY * scale)};
    };
    const auto levelBox = at(70 - 340 - 60, 960 - 70 - 75 + 60); // a corner, clear of its number
    std::shared_ptr<platform::Texture> resized;
    std::optional<fs::path> resizedShot;
    ASSERT_TRUE(waitUntil(
        [&] {
            resizedShot = log.screenshotAfter(log.count() - 2, 1s);
            resized = resizedShot ? platform::Texture::load(*resizedShot) : nullptr;
            if (!resized || resized->width() != Width || resized->height() != Height) return false;
            const platform::Color c = pixel(*resized, levelBox.first, levelBox.second);
            return c.r > 0.85f && c.g > 0.5f && c.g < 0.8f && c.b < 0.4f;
        },
        15s))
        << failWithLog("no frame of the resized window with the level bar on the framed field");
    fs::copy_file(*resizedShot, keptPictures() / "resized_window.png", fs::copy_options::overwrite_existing);
    for (int y : {10, Height / 2, Height - 10}) {
        EXPECT_LT(pixel(*resized, 20, y).r + pixel(*resized, 20, y).b, 0.05f) << "a black bar at the left";
        EXPECT_LT(pixel(*resized, Width - 20, y).r + pixel(*resized, Width - 20, y).b, 0.05f)
            << "a black bar at the right";
    }

    // The leave popup's "Leave", clicked where the resized window shows it, ends the game.
    ASSERT_TRUE(x.xdotool({"key", "Escape"}));
    ASSERT_TRUE(waitUntil([&] { return log.find("MainSceneUIManager - asking before leaving") >= 0; }, 5s))
        << failWithLog("no leave popup");
    std::this_thread::sleep_for(200ms);
    const auto leave = at(-215, 40 - 200);
    ASSERT_TRUE(x.xdotool({"search", "--name", "Corvel Yard", "mousemove", "--window", "%1",
                           std::to_string(leave.first), std::to_string(leave.second), "click", "1"}));
    auto code = game.waitForExit(10s);
    ASSERT_TRUE(code) << failWithLog("the click missed the Leave button");
    EXPECT_EQ(*code, 0);
    EXPECT_GE(log.find("LeaveGamePopup - leaving the game"), 0);
}

// A headless run with --autoplay plays on by itself: the bot keeps balls in play, and the win
// popup's button is pressed like a finger would. A level of one row of blocks just above the
// flippers keeps the run short.
TEST(WindowTest, HeadlessAutoplayPressesTheWinPopupsButton) {
    TempDirectory workDirectory("corvel-autoplay");
    const fs::path& work = workDirectory.path;
    const fs::path assets = work / "assets";
    fs::copy(fs::path(CORVEL_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    std::vector<unsigned char> rgba(40 * 40 * 4, 0);
    for (int x = 0; x < 40; ++x) { // the bottom row of the picture
        unsigned char* p = &rgba[static_cast<size_t>(((39 * 40) + x) * 4)];
        p[0] = 255, p[1] = 128, p[2] = 32, p[3] = 255;
    }
    ASSERT_TRUE(stbi_write_png((assets / "levels" / "row.png").c_str(), 40, 40, 4, rgba.data(), 40 * 4));
    std::ofstream(assets / "levels" / "levels.json") << R"({"levels": ["row.png"]})";

    GameLog log(work / "game.log");
    ChildProcess game({fs::path(CORVEL_BINARY_DIR) / "corvel-yard", "--headless", "--autoplay", "--frames",
                       "7200", "--screen", "540x960", "--data-dir", (work / "data").string(),
                       "--screenshot-every", "30", (work / "shots").string()},
                      ProcessOptions().set("CORVEL_ASSETS", assets.string()).outputTo(log.path()));
    ASSERT_TRUE(game.started());
    // Played on past the first win's popup, the rest of the run is not needed.
    waitUntil([&] { return log.find("WinPopup - back to play") >= 0 || !game.running(); }, 60s);
    game.stop();
    const int win = log.find("MainPanel - level won: win popup");
    ASSERT_GE(win, 0) << "no level won in a minute of play";
    EXPECT_GE(log.find("WinPopup - back to play", win), 0) << "the bot pressed the win popup's button";
    auto shot = log.screenshotAfter(win, 0ms);
    ASSERT_TRUE(shot);
    auto picture = platform::Texture::load(*shot);
    ASSERT_TRUE(picture);
    const auto button = canvasPoint(-250, 40 - 540 + 60); // a corner, clear of its text
    platform::Color c = pixel(*picture, button.first, button.second);
    EXPECT_TRUE(c.g > 0.6f && c.r < 0.45f) << "the green button of the win popup shows";
    fs::copy_file(*shot, keptPictures() / "win_popup.png", fs::copy_options::overwrite_existing);
}

} // namespace

// Without a sound device, ALSA's own complaints are debug lines: the console shows the game's
// one line about the missing device and no raw "ALSA lib" lines.
TEST(WindowTest, AMissingSoundDeviceIsOneLineOfTheGamesOwn) {
    ASSERT_TRUE(corvel::test::findOnPath("Xvfb")) << "scripts/setup.sh installs Xvfb";
    XServer x;
    ASSERT_FALSE(x.display().empty()) << "no free display number for Xvfb";
    TempDirectory workDirectory("corvel-sound");
    GameLog log(workDirectory.path / "game.log");
    ChildProcess game(
        {fs::path(CORVEL_BINARY_DIR) / "corvel-yard", "--frames", "40", "--data-dir",
         (workDirectory.path / "data").string()},
        x.gameOptions(log.path()).set("SDL_AUDIODRIVER", "alsa").set("AUDIODEV", "corvel-no-such-pcm"));
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.waitForExit(30s)) << log.text();
    EXPECT_GE(log.find("AudioDevice - no audio device"), 0) << log.text();
    EXPECT_EQ(log.find("ALSA lib"), -1) << log.text();
}

// On a desktop the keys play: Left and M held at once raise both flippers; P pauses, Space
// presses the pause popup's focused button (resume), Escape asks before leaving and Enter
// accepts.
TEST(WindowTest, KeysHoldBothFlippersAtOnceAndAnswerThePopups) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the real-time window test runs in the normal build";
#endif
    ASSERT_TRUE(corvel::test::findOnPath("Xvfb") && corvel::test::findOnPath("xdotool"))
        << "scripts/setup.sh installs Xvfb and xdotool";
    XServer x;
    ASSERT_FALSE(x.display().empty()) << "no free display number for Xvfb";
    TempDirectory workDirectory("corvel-keys");
    const fs::path& work = workDirectory.path;
    GameLog log(work / "game.log");
    ChildProcess game({fs::path(CORVEL_BINARY_DIR) / "corvel-yard", "--screen",
                       std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight), "--data-dir",
                       (work / "data").string(), "--screenshot-every", "4", (work / "shots").string()},
                      x.gameOptions(log.path()));
    ASSERT_TRUE(game.started());
    auto failWithLog = [&](const std::string& what) { return what + "\n--- game output ---\n" + log.text(); };
    ASSERT_TRUE(
        waitUntil([&] { return log.find("MainSceneManager - scene ready") >= 0 || !game.running(); }, 30s));
    ASSERT_TRUE(game.running()) << failWithLog("the game ended early");
    ASSERT_TRUE(waitUntil(
        [&] {
            return x.xdotool({"search", "--name", "Corvel Yard", "windowfocus"});
        },
        15s))
        << failWithLog("the window could not be focused");
    // The splash and the loading overlay go first: they take every input.
    std::this_thread::sleep_for(1500ms);

    const auto left = raisedLeftArm(), right = raisedRightArm();
    ASSERT_TRUE(x.xdotool({"keydown", "Left", "keydown", "m"}));
    int lastSeen = log.count() - 1;
    std::optional<fs::path> shot;
    const bool both = waitUntil(
        [&] {
            shot = log.screenshotAfter(lastSeen, 1s);
            if (!shot) return false;
            lastSeen = log.count() - 1;
            auto picture = platform::Texture::load(*shot);
            return picture && lightPoints(*picture, left) >= int(left.size()) - 1 &&
                   lightPoints(*picture, right) >= int(right.size()) - 1;
        },
        15s);
    ASSERT_TRUE(x.xdotool({"keyup", "Left", "keyup", "m"}));
    ASSERT_TRUE(shot) << failWithLog("no screenshot while the keys were held");
    fs::copy_file(*shot, keptPictures() / "keys_both_flippers.png", fs::copy_options::overwrite_existing);
    EXPECT_TRUE(both) << "both flippers rose while Left and M were held: " << *shot;

    const struct {
        const char* key;
        const char* line;
    } steps[] = {
        {"p", "MainPanel - paused: pause popup"},
        {"space", "GamePause - game time runs again"},
        {"Escape", "MainSceneUIManager - asking before leaving"},
        {"Return", "LeaveGamePopup - leaving the game"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        const int from = log.count();
        std::this_thread::sleep_for(400ms); // the popup before has finished opening
        ASSERT_TRUE(x.xdotool({"key", step.key}));
        EXPECT_TRUE(waitUntil([&] { return log.find(step.line, from) >= 0; }, 5s))
            << failWithLog(std::string("no \"") + step.line + "\"");
    }
    auto code = game.waitForExit(10s);
    ASSERT_TRUE(code) << failWithLog("the game did not end");
    EXPECT_EQ(*code, 0);
}

// A game controller's shoulder buttons hold the flippers, both at once, in a real window: a
// controller made in software, plugged in while the game runs.
// Clang says it builds with AddressSanitizer through __has_feature, GCC through the macro.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVEL_TEST_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define CORVEL_TEST_UNDER_ASAN 1
#endif

TEST(WindowTest, ControllerShouldersHoldTheFlippers) {
#if defined(CORVEL_TEST_UNDER_ASAN)
    // In this process the X driver and D-Bus keep allocations until exit, which the leak check
    // would count against the test; the normal build runs it.
    GTEST_SKIP() << "the in-process window test runs in the normal build";
#endif
    ASSERT_TRUE(corvel::test::findOnPath("Xvfb")) << "scripts/setup.sh installs Xvfb";
    XServer x;
    ASSERT_FALSE(x.display().empty()) << "no free display number for Xvfb";
    ::setenv("DISPLAY", x.display().c_str(), 1);
    corvel::test::GameRun run(true, {}, [](platform::EngineOptions& options) {
        options.headless = false;
        options.openScreen = platform::openDisplay;
        options.screenWidth = ScreenWidth;
        options.screenHeight = ScreenHeight;
    });
    ASSERT_FALSE(run.engine->isHeadless()) << "a real window";
    ASSERT_TRUE(run.runUntil([&] { return run.mainSceneInteractive(); }, 2000));
    platform::VirtualGameController controller;
    ASSERT_TRUE(controller.attached());
    ASSERT_TRUE(run.runUntil([&] { return run.log.contains("Display - game controller "); }, 60))
        << "the window saw the controller plugged in";

    auto flipper = [&](const char* name) {
        platform::SceneObject* object = run.engine->find(name);
        return object ? object->getComponent<Game::Flipper>() : nullptr;
    };
    Game::Flipper* leftFlipper = flipper("Left Flipper");
    Game::Flipper* rightFlipper = flipper("Right Flipper");
    ASSERT_TRUE(leftFlipper && rightFlipper);
    const struct {
        const char* what;
        bool leftDown, rightDown;
    } steps[] = {{"left shoulder", true, false},
                 {"both shoulders", true, true},
                 {"right only", false, true},
                 {"none", false, false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(controller.setButton(platform::KeyCode::ControllerLeftShoulder, step.leftDown));
        ASSERT_TRUE(controller.setButton(platform::KeyCode::ControllerRightShoulder, step.rightDown));
        EXPECT_TRUE(run.runUntil(
            [&] {
                return leftFlipper->trigger() == step.leftDown && rightFlipper->trigger() == step.rightDown;
            },
            30));
    }
}
