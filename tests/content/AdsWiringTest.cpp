/*
 * Plays the whole game with the simulated ad agent and checks what an ad does to sound, game time,
 * rewards, the field's framing and the lose popup. Ads are asked for through the policy, the test
 * overlay or a real press on Continue. A full-screen ad opens some frames after its request, so
 * the tests run the engine until the agent reports a current ad, then press one of its buttons by
 * pointer. Each case builds a fresh run, because both ad managers keep class-wide state.
 */
#include "tests/support/GameRun.h"

#include "ads/AdsManager.h"
#include "ads/AdsManagerHUD.h"
#include "ads/EditorAdAgent.h"
#include "ads/GameAdsManager.h"
#include "gameplay/Camera2DResizer.h"
#include "gameplay/DamagerList.h"
#include "gameplay/GameState.h"
#include "platform/audio/AudioMixer.h"
#include "platform/render/Camera.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/PushButton.h"
#include "ui/mainscene/LoosePopup.h"
#include "ui/mainscene/MainSceneUIManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Game;
using corvel::test::GameRun;

namespace {

// The whole game with the simulated agent chosen, as CORVEL_AD_AGENT=simulated would.
struct SimulatedAdsRun {
    // Must stay declared before the run: members are built in order, so the variable is set by the
    // time the game starts, and it is unset only after the game has been destroyed.
    struct Agent {
        Agent() { setenv("CORVEL_AD_AGENT", "simulated", 1); }
        ~Agent() { unsetenv("CORVEL_AD_AGENT"); }
    } agent;
    GameRun run;
    explicit SimulatedAdsRun(int width = 1080, int height = 1920)
        : run(true, {}, [&](platform::EngineOptions& o) {
              o.screenWidth = width;
              o.screenHeight = height;
          }) {
        // Ready, and the loading view has faded out and no longer covers the screen.
        EXPECT_TRUE(run.runUntil([&] {
            // A loading view that cannot be found counts as not ready, so the wait goes on instead
            // of reading through null.
            const platform::SceneObject* loading = run.engine->find("LoadingScreen");
            return run.mainSceneReady() && loading && !loading->activeInHierarchy();
        }));
    }
    // This body runs before the members are destroyed, so the class-wide state is cleared while
    // the engine still exists.
    ~SimulatedAdsRun() {
        AdsManagement::AdsManager::resetClassState();
        Game::AdsManager::resetClassState();
    }
    float master() const {
        // Starts at a level no test expects, so a read that left it untouched would match neither
        // 0 nor -80.
        float db = 1;
        ApplicationManager::assets().audioMixer->getFloat("Master", db);
        return db;
    }
    // The lose popup, shown after a loss with ads on.
    Scene::MainScene::UI::LoosePopup& lose() {
        // Ads are switched on before the loss, since the popup comes up in the frame after it and
        // its Continue depends on the setting.
        ApplicationManager::config().application.enableAds = true;
        auto* ui = run.engine->find("UI Canvas")->getComponent<Scene::MainScene::UI::MainSceneUIManager>();
        auto& popup = *ui->GetPopup<Scene::MainScene::UI::LoosePopup>();
        GameState::instance()->Loose();
        run.engine->runFrame();
        EXPECT_TRUE(popup.sceneObject().activeInHierarchy());
        return popup;
    }
    // A real press and release at the centre of a button of the game.
    void tap(platform::SceneObject& button) {
        const platform::Vector2 at = platform::RectTransform::of(button).screenRect().center();
        // Down and Up go into separate frames, so the button sees a press and then a release. The
        // point is in screen pixels, taken from the button's resolved rectangle, so the tap holds
        // for any screen size.
        run.engine->queuePointer({0, platform::PointerPhase::Down, at});
        run.engine->runFrame();
        run.engine->queuePointer({0, platform::PointerPhase::Up, at});
        run.engine->runFrame();
    }
    // A real press and release at the centre of an element of the simulated ad.
    void click(platform::SceneObject& ad, const std::string& name) {
        platform::SceneObject* target = nullptr;
        // Looks at the ad's direct children only; a button nested deeper would not be found.
        for (platform::Transform* t : ad.transform().children())
            if (t->sceneObject().name() == name) target = &t->sceneObject();
        // A failed ASSERT returns from this helper alone; the calling test carries on with its own
        // expectations.
        ASSERT_NE(target, nullptr) << name;
        const platform::Vector2 at = platform::RectTransform::of(*target).screenRect().center();
        run.engine->queuePointer({0, platform::PointerPhase::Down, at});
        run.engine->runFrame();
        run.engine->queuePointer({0, platform::PointerPhase::Up, at});
        run.engine->runFrame();
    }
};

} // namespace

TEST(AdsWiring, SimulatedRewardedVideoMutesTheGameUntilItsCloseButtonIsPressed) {
    struct Case {
        const char* button;
        bool granted;
        int views;
    };
    // Closing the video grants the reward and skipping it does not. The first row's count of 1
    // must not leak into the second, which expects 0.
    for (const Case& c : {Case{"CloseButton", true, 1}, Case{"SkipButton", false, 0}}) {
        SimulatedAdsRun s;
        ApplicationManager::config().application.enableAds = true;
        std::vector<bool> answers;
        AdsManager::RequestReward("continue", [&](bool granted) { answers.push_back(granted); });
        // Levels are in decibels: 0 leaves the sound as it is, -80 scales its amplitude to one
        // ten-thousandth.
        EXPECT_EQ(s.master(), 0) << "not muted before the ad opens";
        ASSERT_TRUE(
            s.run.runUntil([] { return AdsManagement::EditorAdAgent::singleton().currentRewardedVideo(); }));
        EXPECT_EQ(s.master(), -80) << "muted while the ad is up";
        s.click(*AdsManagement::EditorAdAgent::singleton().currentRewardedVideo(), c.button);
        EXPECT_EQ(s.master(), 0) << c.button;
        // Comparing the whole vector also catches a request answered twice.
        EXPECT_EQ(answers, std::vector<bool>{c.granted}) << c.button;
        EXPECT_EQ(AdsManager::totalRewardedViews, c.views);
        // The count has to reach the stored preferences as well as the static field.
        EXPECT_EQ(s.run.engine->service<platform::PreferenceStore>()->getInt("TotalRewardedViews"), c.views);
    }
}

// Whoever opens a full-screen ad, the game stands still and is silent behind it: here the
// test overlay, which asks the facade directly, around the policy.
TEST(AdsWiring, GameTimeStopsAndTheGameIsSilentBehindAFullScreenAdFromTheOverlay) {
    // Member pointers let one loop body serve both kinds of ad: one starts the ad from the
    // overlay, the other asks the agent for the ad now open.
    struct Case {
        const char* ad;
        void (AdsManagement::AdsManagerHUD::*show)();
        platform::SceneObject* (AdsManagement::EditorAdAgent::*current)() const;
        const char* closeButton;
    };
    const Case cases[] = {
        {"interstitial", &AdsManagement::AdsManagerHUD::ShowInterstitial,
         &AdsManagement::EditorAdAgent::currentInterstitial, "CloseButton"},
        {"rewarded video, closed", &AdsManagement::AdsManagerHUD::ShowRewardedVideo,
         &AdsManagement::EditorAdAgent::currentRewardedVideo, "CloseButton"},
        {"rewarded video, skipped", &AdsManagement::AdsManagerHUD::ShowRewardedVideo,
         &AdsManagement::EditorAdAgent::currentRewardedVideo, "SkipButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        SimulatedAdsRun s;
        auto* hud = s.run.engine->find("AdsManagerHUD")->getComponent<AdsManagement::AdsManagerHUD>();
        hud->setEnabled(true);
        auto& agent = AdsManagement::EditorAdAgent::singleton();
        auto& balls = *s.run.data->damagerList;
        // The ball at index 0 is the witness that play has stopped, so there must be one.
        ASSERT_GE(balls.count(), 1);
        (hud->*c.show)();
        ASSERT_TRUE(s.run.runUntil([&] { return (agent.*c.current)() != nullptr; }));
        // One more frame with the ad open before time and ball are sampled, so that the stop is in
        // force when the comparison starts.
        s.run.engine->runFrame();
        const double stoppedAt = s.run.time();
        const auto ball = [&] { return balls.Item(0)->transform().position(); };
        const platform::Vector3 ballAt = ball();
        EXPECT_EQ(s.master(), -80) << "the game's sounds stop";
        for (int i = 0; i < 300; ++i) // five seconds of an open ad: a ball left alone would drain
            s.run.engine->runFrame();
        // Exact equality is meant: time must not advance at all, not merely slow down.
        EXPECT_EQ(s.run.time(), stoppedAt) << "game time stands still";
        EXPECT_EQ(ball(), ballAt);
        EXPECT_EQ(GameState::instance()->state, GameState::State::Play) << "nothing is lost under the ad";

        s.click(*(agent.*c.current)(), c.closeButton);
        EXPECT_EQ((agent.*c.current)(), nullptr);
        EXPECT_EQ(s.master(), 0) << "heard again";
        // Time moves only when a frame runs, so one is needed before it can be seen to have passed
        // the stopped value.
        s.run.engine->runFrame();
        EXPECT_GT(s.run.time(), stoppedAt) << "and game time runs again";
        EXPECT_EQ(s.run.engine->time().timeScale, 1.0f);
    }
}

// A bottom banner sits under the framed field on every shape: the field's view is fitted above
// it, so neither flipper nor the halves of the screen the thumbs hold lie under the banner.
TEST(AdsWiring, ABottomBannerSitsUnderTheFramedFieldOnEveryShape) {
    struct Screen {
        int width, height;
    };
    // Height over width runs from 1.333 (1536x2048) through 1.778 to 2.167 (1080x2340), and
    // 720x1280 repeats 1.778 with fewer pixels.
    for (const Screen screen :
         {Screen{1080, 1920}, Screen{1080, 2340}, Screen{1536, 2048}, Screen{720, 1280}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        SimulatedAdsRun s(screen.width, screen.height);
        auto* framing = s.run.engine->find("Main Camera")->getComponent<Camera2DResizer>();
        auto* camera = s.run.engine->find("Main Camera")->getComponent<platform::Camera>();
        // Taken before any banner is shown, as the framing that must come back after each hide.
        const platform::Rect alone = framing->framedScreenRect();
        auto* hud = s.run.engine->find("AdsManagerHUD")->getComponent<AdsManagement::AdsManagerHUD>();
        for (bool smart : {false, true}) {
            hud->ShowBanner(smart);
            s.run.engine->runFrame();
            platform::SceneObject* banner = AdsManagement::EditorAdAgent::singleton().currentBanner();
            ASSERT_NE(banner, nullptr);
            // Measures the child that is the bar itself, not the object that holds it. Screen y
            // grows upwards here, so y plus height is the bar's top edge.
            const platform::Rect bar =
                platform::RectTransform::resolve(banner->transform().find("Banner")->sceneObject())
                    .screenRect();
            const platform::Rect field = framing->framedScreenRect();
            // Half a pixel of slack absorbs rounding in the fit.
            EXPECT_GE(field.y + 0.5f, bar.y + bar.height) << "the field starts above the banner";
            EXPECT_LE(field.y + field.height, static_cast<float>(screen.height) + 0.5f);
            for (const char* flipper : {"Left Flipper", "Right Flipper"}) {
                const platform::Vector3 at = s.run.engine->find(flipper)->transform().position();
                // The flipper's world position goes through the camera, so this checks what is
                // really seen and not just the rectangle the framing reports.
                EXPECT_GT(camera->worldToScreenPoint(at).y, bar.y + bar.height)
                    << flipper << " above the banner";
            }
            hud->HideBanner();
            s.run.engine->runFrame();
            // Compared exactly, and also the starting point for the second kind of banner.
            EXPECT_EQ(framing->framedScreenRect(), alone)
                << "without a banner the field takes its room again";
        }
    }
}

TEST(AdsWiring, TheOverlayKeyShowsAndHidesTheOverlayInTheMainScene) {
    SimulatedAdsRun s;
    platform::ImmediateGui* gui = platform::ImmediateGui::of(*s.run.engine);
    ASSERT_NE(gui, nullptr);
    s.run.engine->runFrame();
    EXPECT_TRUE(gui->drawnRects().empty()) << "hidden unless asked for";
    for (bool shown : {true, false}) {
        // The key is released in a frame of its own, so the second round is a new press and not a
        // key still held. The first press shows the overlay, the second hides it.
        s.run.engine->queueKey({'a', true});
        s.run.engine->runFrame();
        s.run.engine->queueKey({'a', false});
        s.run.engine->runFrame();
        EXPECT_EQ(gui->drawnRects().size(), shown ? 4u : 0u)
            << "the four show buttons of the simulated agent";
    }
}

// The lose popup's Continue is the policy's caller: with ads on, a rewarded video pays for it.
TEST(AdsWiring, ContinueOnTheLosePopupIsGrantedByTheRewardedVideo) {
    struct Case {
        const char* button;
        bool continued; // the level goes on; otherwise the popup stays with its Retry
    };
    // The skipped video is the counter-case: it ends the ad and restarts game time, yet leaves the
    // loss standing.
    for (const Case& c : {Case{"CloseButton", true}, Case{"SkipButton", false}}) {
        SCOPED_TRACE(c.button);
        SimulatedAdsRun s;
        auto& lose = s.lose();
        EXPECT_TRUE(lose.m_videoMark->activeInHierarchy()) << "Continue says it shows a video";
        s.tap(lose.m_continueButton->sceneObject());
        ASSERT_TRUE(
            s.run.runUntil([] { return AdsManagement::EditorAdAgent::singleton().currentRewardedVideo(); }));
        EXPECT_EQ(GameState::instance()->state, GameState::State::Loose)
            << "nothing goes on before the video";
        EXPECT_EQ(s.run.engine->time().timeScale, 0.0f) << "the policy's video stops game time too";
        // The click takes two frames, and the extra one after it lets the answer reach the popup
        // and the game state before they are read.
        s.click(*AdsManagement::EditorAdAgent::singleton().currentRewardedVideo(), c.button);
        s.run.engine->runFrame();
        EXPECT_EQ(lose.sceneObject().activeInHierarchy(), !c.continued);
        // Compares two truth values, so the skipped row also fails if play resumes.
        EXPECT_EQ(GameState::instance()->state == GameState::State::Play, c.continued);
        EXPECT_EQ(s.run.engine->time().timeScale, 1.0f);
    }
}

// The video takes a moment to open: a second press of Continue meanwhile must not open a
// second video that pays a second time.
TEST(AdsWiring, ASecondContinuePressWhileTheVideoIsOnItsWayIsIgnored) {
    SimulatedAdsRun s;
    auto& lose = s.lose();
    // Each tap runs two frames, and the check before it makes sure the video has not opened yet;
    // otherwise the second tap would land on the ad and prove nothing.
    for (int press = 0; press < 2; ++press) {
        ASSERT_FALSE(AdsManagement::EditorAdAgent::singleton().currentRewardedVideo()) << "still on its way";
        s.tap(lose.m_continueButton->sceneObject());
    }
    ASSERT_TRUE(
        s.run.runUntil([] { return AdsManagement::EditorAdAgent::singleton().currentRewardedVideo(); }));
    s.click(*AdsManagement::EditorAdAgent::singleton().currentRewardedVideo(), "CloseButton");
    // The result is ignored on purpose: 120 frames, two seconds, give a second video time to open,
    // and the next line fails if one did.
    s.run.runUntil([] { return AdsManagement::EditorAdAgent::singleton().currentRewardedVideo(); }, 120);
    EXPECT_FALSE(AdsManagement::EditorAdAgent::singleton().currentRewardedVideo()) << "no second video";
    // One view for two presses shows that the reward was paid once.
    EXPECT_EQ(AdsManager::totalRewardedViews, 1);
    EXPECT_EQ(GameState::instance()->state, GameState::State::Play);
}
