// The displayer on a real headless engine with a screen that turns: canvas sizes, picture
// fitting, the choice of picture, rotation, the click areas, and real decoded videos played
// to their end or closed.
#include "tests/support/KitHarness.h"

#include "crosspromo/TevPanelClicks.h"
#include "crosspromo/src/TevDisplayer.h"
#include "crosspromo/src/TevOrientation.h"
#include "crosspromo/src/TevPanelTemplates.h"

#include "platform/audio/AudioOutput.h"
#include "platform/core/Log.h"
#include "platform/render/Display.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Texture.h"
#include "platform/services/StorePageOpener.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "platform/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using corvel::test::KitState;
using TevKit::TevDisplayer;
using TevKit::TevPlacement;
using TevKit::TevPlacementType;

// Built from CORVEL_SOURCE_DIR so the tests find the clip from any working directory. The tests
// below rely on its properties: 360 x 640, 60 frames, about two seconds long.
const std::string kVideo = std::string(CORVEL_SOURCE_DIR) + "/assets/devserver/media/lantern.mp4";

// A kit on a headless engine with a display that can turn, the user interface, and a store
// opener that only counts.
struct Screen {
    KitState state;
    // Must stay above engine: members are initialised in declaration order and the engine's
    // options read dir.path(). In reverse, the engine is destroyed before its data directory. The
    // reference members below engine likewise need it built first.
    corvel::test::TempDir dir;
    platform::Engine engine;
    platform::PreferenceStore& preferences;
    platform::NetworkReachability& reachability;
    platform::UISystem& ui;
    platform::SceneObject& object;
    TevKit::TevManager& manager;
    corvel::test::RecordingDelegate listener;
    std::vector<std::string> opened;

    // beforeInit runs once the services and the manager component exist but before Init, so a test
    // can register its own template ahead of the kit's set-up.
    Screen(int width, int height, const std::function<void(platform::Engine&)>& beforeInit = {})
        : engine([&] {
              platform::EngineOptions options;
              options.openScreen = platform::openDisplay;
              options.dataDirectory = dir.path();
              options.screenWidth = width;
              options.screenHeight = height;
              options.resizableScreen = true;
              return options;
          }()),
          preferences(engine.addService<platform::PreferenceStore>(engine.dataDirectory())),
          reachability(engine.addService<platform::NetworkReachability>()),
          ui(engine.addSystem<platform::UISystem>(engine)), object(engine.createObject("TevKit")),
          manager(object.addComponent<TevKit::TevManager>()) {
        // Forces the network state, so no result depends on the connection of the machine that
        // runs the tests.
        reachability.setOverride(true);
        if (beforeInit) beforeInit(engine);
        manager.Init(&listener);
        // Records the address instead of opening a store page, and returns true so the caller sees
        // a launch that worked. The lambda captures this, so a Screen must not be copied or moved.
        manager.appstoreHandler->setLauncher([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }

    TevDisplayer& displayer() { return *manager.displayer; }
    // Null when nothing is on screen. Turning the screen replaces the panel, so ask again after a
    // turn instead of keeping the pointer.
    platform::SceneObject* panel() { return displayer().currentPanel.get(); }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.runFrame();
    }
    // A tap at a screen position in pixels (origin bottom-left), delivered in the next frame.
    void queueTap(platform::Vector2 at) {
        // Press and release are queued at the same point, which makes a complete tap. Calling this
        // twice before running a frame gives two taps in one frame, which the double-tap cases
        // depend on.
        engine.queuePointer({-1, platform::PointerPhase::Down, at});
        engine.queuePointer({-1, platform::PointerPhase::Up, at});
    }
    platform::Vector2 centre() const {
        auto size = platform::UISystem::screenSize(engine);
        return {size.x / 2, size.y / 2};
    }
    // The close button: 64 canvas units wide, 20 units in from the top-right corner.
    platform::Vector2 closeButton() {
        auto size = platform::UISystem::screenSize(engine);
        // canvasScalerRatio is canvas units per pixel, so its inverse is pixels per canvas unit.
        // The button's centre lies 20 + 64 / 2 = 52 units from both edges. At 1080 x 1920 a unit
        // is about 1.62 pixels, so the tap lands near (995.6, 1835.6).
        float units = 1 / displayer().canvasScalerRatio;
        return {size.x - 52 * units, size.y - 52 * units};
    }
    // A fullscreen placement whose pictures (portrait and, when given, landscape) are in memory.
    std::shared_ptr<TevPlacement> picturePlacement(int id, platform::Vector2 portrait,
                                                   std::optional<platform::Vector2> landscape = {}) {
        // The id goes into the addresses as well, so two placements in one test do not share a
        // cached picture.
        auto p = corvel::test::placement(TevPlacementType::FULLSCREEN, id, "menu", false);
        const std::string portraitURL = "https://cdn.test/p" + std::to_string(id) + ".png";
        const std::string landscapeURL = "https://cdn.test/l" + std::to_string(id) + ".png";
        p->SetMedia(portraitURL, landscape ? std::optional<std::string>(landscapeURL) : std::nullopt);
        p->SetIcon("icon");
        auto picture = [](platform::Vector2 size) {
            // The tests that use these pictures check only their dimensions, so a texture of the
            // right size is enough and no file has to be decoded.
            return std::make_shared<platform::Texture>(static_cast<int>(size.x), static_cast<int>(size.y));
        };
        // The same string is the cache key and the placement's portrait path. That match is what
        // lets the displayer find the picture in memory without a file.
        displayer().PutInCache(portraitURL, picture(portrait));
        p->SetPortrait(portraitURL);
        if (landscape) {
            displayer().PutInCache(landscapeURL, picture(*landscape));
            p->SetLandscape(landscapeURL);
        }
        return p;
    }
    std::shared_ptr<TevPlacement> videoPlacement(int id, const std::string& file) {
        auto p = corvel::test::placement(TevPlacementType::FULLSCREEN, id, "menu", false);
        // Both picture addresses are emptied first, so the video is the placement's only visual
        // and a show cannot fall back on a picture.
        p->SetMedia(std::nullopt, std::nullopt);
        p->SetMedia(std::optional<std::string>("https://cdn.test/v.mp4"));
        p->SetIcon("icon");
        // This local file is what gets played. The address above is the same for every video
        // placement and is not fetched by these tests.
        p->SetVideo(file);
        return p;
    }
    // Hands the placements over and ends the loading as a finished download would, then drops the
    // calls recorded so far, so the tests compare only what a show reports.
    void start(const std::vector<std::shared_ptr<TevPlacement>>& placements) {
        manager.SetLoadedPlacements(placements, true);
        manager.HandleLoadingEnd();
        listener.calls.clear();
    }
    // Closes through the panel's own click component, so the normal closing path runs. Does
    // nothing when no panel is on screen.
    void closePanel() {
        if (platform::SceneObject* shown = panel())
            shown->getComponent<TevKit::TevPanelClicks>()->OnVoidClick();
    }
    // The first child of the panel's root carries the picture or the video. The panel is
    // dereferenced unchecked, so a panel must be on screen, and the returned reference belongs to
    // that panel only.
    platform::RectTransform& pictureRect() {
        return platform::RectTransform::of(panel()->transform().children().front()->sceneObject());
    }
};

TEST(Displayer, CanvasSizesAndPictureFitting) {
    struct Case {
        int width, height;
        float ratio, canvasWidth, canvasHeight;
        platform::Vector2 picture, shown;
    };
    // Canvas size is screen size times ratio: 1080 * 0.61584 = 665.11. That ratio equals 1 /
    // sqrt((1080 / 768) * (1920 / 1024)). Pictures keep their proportions and grow or shrink until
    // one side touches: 1200 x 628 is limited by width (665.11 / 1200 * 628 = 348.07), while 600 x
    // 900 on the 1024 x 768 canvas is limited by height (768 / 900 * 600 = 512).
    const Case cases[] = {
        {1536, 2048, 0.5f, 768, 1024, {768, 1024}, {768, 1024}},
        {1080, 1920, 0.61584f, 665.11f, 1182.41f, {1200, 628}, {665.11f, 348.07f}},
        {2048, 1536, 0.5f, 1024, 768, {600, 900}, {512, 768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen screen(c.width, c.height);
        TevDisplayer& d = screen.displayer();
        EXPECT_NEAR(d.canvasScalerRatio, c.ratio, 1e-4f);
        EXPECT_NEAR(d.RealCanvasWidth, c.canvasWidth, 0.01f);
        EXPECT_NEAR(d.RealCanvasHeight, c.canvasHeight, 0.01f);
        // screenSize does not follow the orientation: for 2048 x 1536 its x is still 1536, whereas
        // RealCanvasWidth above is the long side, 1024.
        EXPECT_EQ(d.screenSize.x, static_cast<float>(std::min(c.width, c.height))) << "short side first";

        auto p = screen.picturePlacement(1, c.picture);
        screen.start({p});
        ASSERT_TRUE(screen.manager.ShowInterstitial(p));
        ASSERT_NE(screen.panel(), nullptr);
        platform::RectTransform& rect = screen.pictureRect();
        EXPECT_NEAR(rect.sizeDelta().x, c.shown.x, 0.01f);
        EXPECT_NEAR(rect.sizeDelta().y, c.shown.y, 0.01f);
        // Both anchors sit on the canvas centre, so sizeDelta is the picture's full size and not a
        // difference from its parent's size.
        EXPECT_EQ(rect.anchorMin(), (platform::Vector2{0.5f, 0.5f}));
        EXPECT_EQ(rect.anchorMax(), (platform::Vector2{0.5f, 0.5f}));
        EXPECT_TRUE(p->AlreadySeen());
        EXPECT_EQ(screen.listener.calls, (std::vector<std::string>{"WillShowAd menu 1", "DidShowAd menu 1"}));
    }
}

TEST(Displayer, TurningTheScreenRebuildsThePanelWithoutASecondShowReport) {
    Screen screen(1536, 2048);
    // Capturing starts before the first show because the count of 2 below covers that show and the
    // rebuild after the turn.
    platform::LogCapture log;
    TevKit::TevLogs::SetLevel(TevKit::LogLevel::ALL_EVENTS);
    auto p = screen.picturePlacement(1, {600, 900}, platform::Vector2{1200, 628});
    screen.start({p});
    ASSERT_TRUE(screen.manager.ShowInterstitial(p));
    // Kept only for comparison. The old panel can still be asked isDestroying() after the turn
    // because destruction is deferred and no frame has run in between.
    platform::SceneObject* first = screen.panel();
    auto* picture = screen.pictureRect().sceneObject().getComponent<platform::RawImage>();
    EXPECT_EQ(picture->texture()->width(), 600) << "portrait screen: the portrait picture";

    // The watcher reacts inside resize(): everything checked next is already true without running
    // a frame.
    ASSERT_TRUE(screen.engine.service<platform::Display>()->resize(2048, 1536));
    EXPECT_TRUE(log.contains("TevOrientation : Orientation changed from Portrait to LandscapeLeft"));
    EXPECT_NE(screen.panel(), first) << "a new panel";
    EXPECT_TRUE(first->isDestroying());
    // The earlier component belonged to the old panel, so it has to be looked up again on the new
    // one.
    picture = screen.pictureRect().sceneObject().getComponent<platform::RawImage>();
    EXPECT_EQ(picture->texture()->width(), 1200) << "landscape screen: the landscape picture";
    EXPECT_NEAR(screen.pictureRect().sizeDelta().x, 1024, 0.01f);
    // 1200 x 628 on the 1024 x 768 canvas is limited by its width: 1024 / 1200 * 628 = 535.89.
    EXPECT_NEAR(screen.pictureRect().sizeDelta().y, 535.89f, 0.01f);
    EXPECT_NEAR(screen.displayer().RealCanvasWidth, 1024, 0.01f);
    // Unlike the panel, the canvas survives a turn, so this pointer is used again after the second
    // one.
    auto* scaler = screen.displayer().TevCanvas->getComponent<platform::CanvasScaler>();
    EXPECT_EQ(scaler->referenceResolution(), (platform::Vector2{1024, 768}));
    EXPECT_EQ(log.count("Show fullscreen interstitial menu, ID 1"), 2) << "logged again";
    EXPECT_EQ(screen.listener.count("DidShowAd menu 1"), 1) << "but reported once";

    // Turned after the panel was closed: only the canvas size follows.
    screen.closePanel();
    // Lets the engine finish the deferred removal of the closed panel, so the next turn finds
    // nothing to rebuild.
    screen.frames(1);
    ASSERT_TRUE(screen.engine.service<platform::Display>()->resize(1536, 2048));
    EXPECT_EQ(screen.panel(), nullptr);
    EXPECT_NEAR(screen.displayer().RealCanvasWidth, 768, 0.01f);
    EXPECT_EQ(scaler->referenceResolution(), (platform::Vector2{768, 1024}));
}

TEST(Displayer, OrientationWatch) {
    Screen screen(1080, 1920);
    platform::LogCapture log;
    auto* watch = screen.displayer().TevCanvas->getComponent<TevKit::TevOrientation>();
    ASSERT_NE(watch, nullptr);
    int calls = 0;
    // Replaces the component's callback, so notifications are only counted here and do not reach
    // the handler that was set before.
    watch->onOrientationChange = [&] { ++calls; };
    // Steps build on one another: each starts from the size and orientation the previous one left,
    // and calls is the running total, not the number for that step.
    struct Step {
        std::optional<platform::ScreenOrientation> reported;
        int width, height;
        const char* message;
        int calls;
    };
    // With nothing reported, the orientation comes from the size, and wider than high reads as
    // LandscapeLeft. The third step keeps the orientation but changes the width from 1920 to 1900,
    // which still notifies. In the last step an unknown orientation suppresses both the message
    // and the call, although the size did turn.
    const Step steps[] = {
        {std::nullopt, 1920, 1080, "Orientation changed from Portrait to LandscapeLeft", 1},
        {platform::ScreenOrientation::LandscapeRight, 1920, 1000, "from LandscapeLeft to LandscapeRight", 2},
        {platform::ScreenOrientation::LandscapeRight, 1900, 1000, "from LandscapeRight to LandscapeRight", 3},
        {platform::ScreenOrientation::Unknown, 1080, 1920, nullptr, 3},
    };
    for (const Step& step : steps) {
        // Without this, messages of earlier steps would still be there and the last step could not
        // show that nothing was logged.
        log.clear();
        // Set before the resize because the resize is what triggers the check. Setting the report
        // alone does not notify, otherwise the second step would raise the total by two.
        screen.engine.service<platform::Display>()->setReportedOrientation(step.reported);
        ASSERT_TRUE(screen.engine.service<platform::Display>()->resize(step.width, step.height));
        if (step.message)
            EXPECT_TRUE(log.contains(step.message)) << step.message;
        else
            EXPECT_FALSE(log.contains("TevOrientation")) << "unknown: nothing logged";
        EXPECT_EQ(calls, step.calls);
    }
}

// A missing landscape picture does not block the show: the portrait one is fitted to the landscape
// canvas, limited by its height of 768.
TEST(Displayer, PortraitOnlyPlacementOnALandscapeScreenShowsItsPortraitPicture) {
    Screen screen(2048, 1536);
    auto p = screen.picturePlacement(1, {600, 900});
    screen.start({p});
    ASSERT_TRUE(screen.manager.ShowInterstitial(p));
    EXPECT_NEAR(screen.pictureRect().sizeDelta().x, 512, 0.01f);
    EXPECT_NEAR(screen.pictureRect().sizeDelta().y, 768, 0.01f);
}

// These two types go straight to the displayer. It returns true and marks them seen, yet opens no
// panel and leaves the callback uncalled, so true does not mean that something is on screen.
TEST(Displayer, EmbedAndAppPageAreMarkedSeenAndShowNothing) {
    for (TevPlacementType type : {TevPlacementType::EMBED, TevPlacementType::APP_PAGE}) {
        Screen screen(1080, 1920);
        auto p = std::make_shared<TevPlacement>(3, type, "menu");
        bool called = false;
        EXPECT_TRUE(screen.displayer().ShowPlacement(p, [&] { called = true; }));
        EXPECT_TRUE(p->AlreadySeen());
        EXPECT_FALSE(called);
        EXPECT_EQ(screen.panel(), nullptr);
    }
}

TEST(Displayer, ShowsThatCannotWorkReturnFalse) {
    struct Case {
        const char* name;
        bool panelOnScreen;
        bool emptyPicture;
        const char* message;
    };
    const Case cases[] = {
        {"a panel on screen", true, false, "a cross-promotion panel is already on screen"},
        {"a picture that decoded to nothing", false, true, "Cannot show placement menu : no visual is ready"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen(1080, 1920);
        auto shown = screen.picturePlacement(1, {600, 900});
        auto other = screen.picturePlacement(2, {600, 900});
        if (c.emptyPicture) {
            // The good pictures are dropped first, so the only entry under the placement's key is
            // the 0 x 0 texture, which counts as no visual.
            screen.displayer().buffer.clear();
            screen.displayer().PutInCache(*shown->GetPortrait(), std::make_shared<platform::Texture>(0, 0));
            // Only this placement is loaded, so no other one named "menu" can be shown in its
            // stead and turn the expected false into true.
            screen.start({shown});
        } else {
            screen.start({shown, other});
        }
        if (c.panelOnScreen) {
            // This show has to succeed, since its panel is what makes the second attempt below
            // fail.
            ASSERT_TRUE(screen.manager.ShowInterstitial(shown));
        }
        // Removes the reports of the first show, so that an empty list proves the refused one
        // reported nothing.
        screen.listener.calls.clear();
        platform::LogCapture log;
        EXPECT_FALSE(screen.manager.ShowInterstitial(shown));
        EXPECT_TRUE(log.contains(c.message));
        EXPECT_TRUE(screen.listener.calls.empty()) << "not even WillShowAd";
    }
}

TEST(Displayer, EnablingAgainKeepsOneCanvas) {
    Screen screen(1080, 1920);
    platform::SceneObject* canvas = screen.displayer().TevCanvas.get();
    screen.displayer().setEnabled(false);
    screen.displayer().setEnabled(true);
    EXPECT_EQ(screen.displayer().TevCanvas.get(), canvas);
    int canvases = 0;
    // Comparing the pointer alone would miss a second canvas left in the scene, so the objects are
    // counted by name too.
    for (auto& o : screen.engine.persistentScene().objects())
        canvases += o->name() == "TevCanvas" ? 1 : 0;
    EXPECT_EQ(canvases, 1);
}

TEST(Displayer, ClickAreasOfThePicturePanel) {
    struct Case {
        const char* name;
        bool ad;
        int taps;
        std::vector<std::string> calls;
        size_t storePages;
    };
    // A click on the ad closes the panel but reports only the click, with no DidCloseAd. A second
    // tap in the same frame must add neither a report nor a store page, although it is delivered
    // while the first one is already closing the panel.
    const Case cases[] = {
        {"ad", true, 1, {"DidClickOnAd menu 1"}, 1},
        {"ad tapped twice in one frame", true, 2, {"DidClickOnAd menu 1"}, 1},
        {"close button", false, 1, {"DidCloseAd menu 1"}, 0},
        {"close button tapped twice in one frame", false, 2, {"DidCloseAd menu 1"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen(1080, 1920);
        auto p = screen.picturePlacement(1, {600, 900});
        screen.start({p});
        ASSERT_TRUE(screen.manager.ShowInterstitial(p));
        screen.listener.calls.clear();
        for (int i = 0; i < c.taps; ++i)
            screen.queueTap(c.ad ? screen.centre() : screen.closeButton());
        // The first frame delivers the taps, the second leaves room for the removal they cause.
        screen.frames(2);
        EXPECT_EQ(screen.listener.calls, c.calls);
        EXPECT_EQ(screen.opened.size(), c.storePages) << "one store page per click";
        EXPECT_EQ(screen.panel(), nullptr) << "the panel closed";
    }
}

TEST(Displayer, ClickWithoutListenerStillClosesThePanel) {
    Screen screen(1080, 1920);
    const platform::Template* tmpl = screen.engine.templates().find("Prefabs/PanelFullscreen");
    ASSERT_NE(tmpl, nullptr);
    // Instantiated straight from its template, bypassing the displayer, so nobody has subscribed
    // to its clicks. OnAdClick must cope with that and still destroy the panel.
    platform::SceneObject& panel =
        screen.engine.instantiate(*tmpl, {}, 0, screen.displayer().TevCanvas.get());
    panel.getComponent<TevKit::TevPanelClicks>()->OnAdClick();
    EXPECT_TRUE(panel.isDestroying());
}

TEST(Displayer, VideoWatchedToItsEndReportsOneClose) {
    Screen screen(1080, 1920);
    auto p = screen.videoPlacement(5, kVideo);
    screen.start({p});
    ASSERT_TRUE(screen.manager.ShowInterstitial(p));
    EXPECT_EQ(screen.listener.calls, (std::vector<std::string>{"WillShowAd menu 5", "DidShowAd menu 5"}));
    platform::SceneObject* panel = screen.panel();
    ASSERT_NE(panel, nullptr);
    auto* player = panel->transform().children().front()->sceneObject().getComponent<platform::VideoPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->width(), 360);
    EXPECT_EQ(player->frameCount(), 60u);
    // 360 x 640 fitted into 665.11 x 1182.41: the width fills.
    EXPECT_NEAR(screen.pictureRect().sizeDelta().x, 665.11f, 0.01f);
    EXPECT_NEAR(screen.pictureRect().sizeDelta().y, 1182.41f, 0.01f);
    // Audio outputs sit on the manager's object, not on the panel, so destroying the panel does
    // not remove them by itself. The count shows whether the closing path cleaned up.
    auto outputs = [&] { return screen.object.getComponents<platform::AudioOutput>().size(); };
    EXPECT_EQ(outputs(), 1u);

    // A Ref turns false once its object is destroyed, whereas the raw pointer would dangle in the
    // loop below.
    platform::Ref<platform::SceneObject> watched(panel);
    int frames = 0;
    // The limit ends the test if the video does not finish. Two seconds at 60 frames a second take
    // about 120 frames, so 400 leaves ample room.
    while (watched && frames < 400) {
        screen.frames(1);
        ++frames;
    }
    EXPECT_FALSE(watched) << "the panel went at the end";
    // Ten frames below the expected 120, so small timing differences pass but a panel that closes
    // early does not.
    EXPECT_GE(frames, 110) << "two seconds of video at 60 frames a second";
    EXPECT_EQ(screen.listener.calls,
              (std::vector<std::string>{"WillShowAd menu 5", "DidShowAd menu 5", "DidCloseAd menu 5"}));
    EXPECT_EQ(outputs(), 0u) << "its audio output went with it";
    EXPECT_EQ(screen.panel(), nullptr);
}

TEST(Displayer, VideoClosedOrClicked) {
    struct Case {
        const char* name;
        bool ad;
        std::vector<std::string> calls;
        size_t storePages;
    };
    const Case cases[] = {
        {"close button", false, {"DidCloseAd menu 5"}, 0},
        {"ad", true, {"DidClickOnAd menu 5"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen(1080, 1920);
        auto p = screen.videoPlacement(5, kVideo);
        screen.start({p});
        ASSERT_TRUE(screen.manager.ShowInterstitial(p));
        screen.listener.calls.clear();
        // Lets playback get under way, so the taps interrupt a running video and not one that is
        // just opening.
        screen.frames(10);
        screen.queueTap(c.ad ? screen.centre() : screen.closeButton());
        // The repeated tap arrives in the same frame as the first and must not lead to a second
        // report or store page.
        screen.queueTap(c.ad ? screen.centre() : screen.closeButton());
        screen.frames(200); // past the video's end
        // Playing to the end also reports a close, as the test above shows, so an interrupted
        // video must not report again when its end would have come.
        EXPECT_EQ(screen.listener.calls, c.calls) << "one report, none at the end";
        EXPECT_EQ(screen.opened.size(), c.storePages);
        EXPECT_EQ(screen.panel(), nullptr);
        EXPECT_TRUE(screen.object.getComponents<platform::AudioOutput>().empty());
    }
}

TEST(Displayer, VideoThatCannotPlayEndsItsShowWithOneClose) {
    struct Case {
        const char* name;
        bool brokenTemplate;
        std::string file;
    };
    const Case cases[] = {
        {"a file that is no video", false, "not-a-video.mp4"},
        {"a missing file", false, "missing.mp4"},
        {"a template without a player", true, kVideo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen(1080, 1920, [&](platform::Engine& engine) {
            // Registered before Init under the name of the kit's video template, and the test
            // expects the kit to use this one. It has the click component but only a RawImage
            // where the VideoPlayer should be.
            if (c.brokenTemplate)
                engine.templates().add("Prefabs/PanelFullscreenVideo", [](platform::SceneObject& root) {
                    root.addComponent<TevKit::TevPanelClicks>();
                    root.createChild("NoPlayer").addComponent<platform::RawImage>();
                });
        });
        std::string file = c.file;
        if (file == "not-a-video.mp4") {
            file = (screen.dir.path() / file).string();
            // Text under a video name, as when an error page was saved in place of the download:
            // the file exists but cannot be opened as a video.
            std::ofstream(file) << "<html>404</html>";
        } else if (file == "missing.mp4") {
            // Only the path is formed. Nothing is written there, so opening it fails.
            file = (screen.dir.path() / file).string();
        }
        auto p = screen.videoPlacement(5, file);
        screen.start({p});
        platform::LogCapture log;
        // A video that does not open fails inside the call: with nothing else of the name, false.
        EXPECT_EQ(screen.manager.ShowInterstitial(p), c.brokenTemplate);
        // With the broken template the call has already returned true, so its outcome is checked
        // only after a few frames.
        screen.frames(3);
        // A creative that does not play is the placement's fault, a template without a player the kit's.
        EXPECT_TRUE(log.contains(c.brokenTemplate ? "cannot be shown" : "failed to show"));
        EXPECT_EQ(p->HasFailed(), !c.brokenTemplate);
        // WillShowAd was already sent when the failure appeared, so a DidCloseAd must pair with
        // it. DidShowAd stays out because nothing was shown.
        EXPECT_EQ(screen.listener.calls,
                  (std::vector<std::string>{"WillShowAd menu 5", "DidCloseAd menu 5"}));
        EXPECT_EQ(screen.panel(), nullptr);
        int panels = 0;
        // A null current panel does not prove that its object is gone, so the scene is searched
        // for leftover click components.
        for (auto& o : screen.engine.persistentScene().objects())
            panels += o->getComponent<TevKit::TevPanelClicks>() ? 1 : 0;
        EXPECT_EQ(panels, 0) << "the panel was removed";
    }
}

} // namespace

// A video larger than the budget on either side is not played: its show ends with a close,
// the placement is marked failed, and a video of exactly the limit plays.
TEST(Displayer, AVideoOverTheSideBudgetIsNotPlayed) {
    struct Case {
        int maxSide;
        bool plays;
    };
    // The longer side decides: 640 equals the limit and plays, while a limit of 639 refuses the
    // same clip by a single pixel, even though its width of 360 would fit.
    for (const Case& c : {Case{640, true}, Case{639, false}}) {
        SCOPED_TRACE(c.maxSide);
        Screen screen(1080, 1920);
        // Set before the show because the frame size is checked when the video is opened.
        screen.manager.budgets.maxVideoSide = c.maxSide; // the video is 360 x 640
        auto p = screen.videoPlacement(5, kVideo);
        screen.start({p});
        platform::LogCapture log;
        EXPECT_EQ(screen.manager.ShowInterstitial(p), c.plays);
        screen.frames(2);
        EXPECT_EQ(p->HasFailed(), !c.plays);
        EXPECT_EQ(log.contains("frame size not accepted (360x640, at most 639 a side)"), !c.plays);
        const std::vector<std::string> calls =
            c.plays ? std::vector<std::string>{"WillShowAd menu 5", "DidShowAd menu 5"}
                    : std::vector<std::string>{"WillShowAd menu 5", "DidCloseAd menu 5"};
        EXPECT_EQ(screen.listener.calls, calls);
    }
}

// A failed show deletes the placement's files only inside the kit's cache directory.
TEST(Displayer, AFailedShowDeletesOnlyCacheFiles) {
    Screen screen(1080, 1920);
    const std::string outside = (screen.dir.path() / "not-a-video.mp4").string();
    // Gives the path inside the cache directory that belongs to this address, so the second file
    // lies where the kit may delete, while the first lies in the test's own directory.
    const std::string cached = TevKit::TevTools::FilenameFromURL("https://cdn.test/broken.mp4");
    // Both files are really created, so the checks at the end tell a deleted file from one that
    // was not there.
    for (const std::string& file : {outside, cached})
        std::ofstream(file) << "<html>404</html>";
    auto kept = screen.videoPlacement(5, outside), gone = screen.videoPlacement(6, cached);
    screen.start({kept, gone});
    // The failure handler is called directly, with no playback involved, so only its treatment of
    // the files is tested. Both placements are marked failed whether or not their file goes.
    screen.manager.HandleFailedShow(kept, "test");
    screen.manager.HandleFailedShow(gone, "test");
    EXPECT_TRUE(kept->HasFailed() && gone->HasFailed());
    EXPECT_TRUE(std::filesystem::exists(outside));
    EXPECT_FALSE(std::filesystem::exists(cached));
}

// The close button's "X" is drawn with the kit's own fonts wherever the host runs: an
// installed package hands Init its font folder, which the panels use over the engine's
// assets (here a folder without any font).
TEST(Displayer, ThePanelsFontComesFromTheKitsFontFolder) {
    corvel::test::TempDir elsewhere;
    platform::EngineOptions options = corvel::test::engineIn(elsewhere.path());
    // This folder is not created, so a font found later can only have come from the folder handed
    // to Init.
    options.assetsDirectory = elsewhere.path() / "no-assets";
    platform::Engine engine(options);
    const std::string fonts = std::string(CORVEL_SOURCE_DIR) + "/assets/fonts";

    auto& manager = engine.createObject("TevKit").addComponent<TevKit::TevManager>();
    manager.Init(nullptr, fonts);
    EXPECT_EQ(manager.fontsDirectory, fonts);
    auto& hostSet = engine.createObject("Other").addComponent<TevKit::TevManager>();
    // Set before Init, which takes its font argument only when the host has not already chosen a
    // folder.
    hostSet.fontsDirectory = "/host/fonts";
    hostSet.Init(nullptr, fonts);
    EXPECT_EQ(hostSet.fontsDirectory, "/host/fonts") << "the host's choice stays";

    const platform::Template* panel = engine.templates().find(TevKit::PanelFullscreenTemplate);
    ASSERT_NE(panel, nullptr);
    platform::SceneObject& root = engine.instantiate(*panel, {}, 0, nullptr);
    platform::Text* label = nullptr;
    // The label is two levels below the root, a grandchild of the panel. If several texts were
    // there, the last one would be taken.
    for (auto* child : root.transform().children())
        for (auto* grandchild : child->children())
            if (auto* text = grandchild->sceneObject().getComponent<platform::Text>()) label = text;
    ASSERT_NE(label, nullptr);
    // The first manager's folder is expected, even though a second manager with another folder was
    // initialised on the same engine afterwards.
    EXPECT_EQ(label->font(), fonts + "/DejaVuSans");
    platform::TextLook look;
    look.font = label->font();
    look.bold = true;
    look.pixelSize = 40;
    // Comparing the path is not enough: a picture comes back only if the font can really be loaded
    // and the letter drawn.
    EXPECT_NE(platform::FontLibrary::of(engine).render(engine, "X", look).picture, nullptr);
}

// Pictures downloaded together are decoded ahead of their show one a frame, so no frame
// pays for several decodes.
TEST(Displayer, PrefetchDecodesOnePictureAFrame) {
    Screen screen(1080, 1920);
    const std::string media = std::string(CORVEL_SOURCE_DIR) + "/assets/devserver/media/";
    std::vector<std::string> files;
    // Two of the names differ only in their extension. They must still become separate entries, or
    // the count would stop at 2.
    for (const char* name : {"harbor-portrait.png", "harbor-portrait.jpg", "harbor-landscape.png"}) {
        files.push_back((screen.dir.path() / name).string());
        std::filesystem::copy_file(media + name, files.back());
        screen.displayer().Prefetch(files.back());
    }
    std::vector<size_t> sizes;
    for (int frame = 0; frame < 5; ++frame) {
        screen.frames(1);
        sizes.push_back(screen.displayer().buffer.size());
    }
    // One entry more per frame shows that Prefetch only queues the files. The last two frames add
    // nothing because the queue is empty by then.
    EXPECT_EQ(sizes, (std::vector<size_t>{1, 2, 3, 3, 3}));
}
