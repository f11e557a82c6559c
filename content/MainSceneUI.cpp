#include "content/MainSceneUI.h"

#include "app/MainSceneManager.h"
#include "content/FeedbackContent.h"
#include "content/GameContent.h"
#include "content/ProgressUI.h"
#include "content/UIWidgets.h"
#include "content/autoplay/PopupButtonPresser.h"
#include "gameplay/Camera2DResizer.h"
#include "gameplay/LevelScore.h"
#include "platform/core/Engine.h"
#include "platform/device/DeviceInfo.h"
#include "platform/render/Texture.h"
#include "platform/services/RatingPrompt.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shared/GameConfig.h"
#include "shared/IntVariable.h"
#include "shared/IntVariableRatio.h"
#include "ui/framework/ProcessingPopup.h"
#include "ui/framework/PushButton.h"
#include "ui/framework/UIParticleEmitter.h"
#include "ui/mainscene/ControlsHint.h"
#include "ui/mainscene/LeaveGamePopup.h"
#include "ui/mainscene/LevelBar.h"
#include "ui/mainscene/LoosePopup.h"
#include "ui/mainscene/MainPanel.h"
#include "ui/mainscene/MainSceneUIManager.h"
#include "ui/mainscene/PausePopup.h"
#include "ui/mainscene/RatingPopup.h"
#include "ui/mainscene/RestartConfirmPopup.h"
#include "ui/mainscene/SaveFailureNotice.h"
#include "ui/mainscene/SettingsPopup.h"
#include "ui/mainscene/StreakPopup.h"
#include "ui/mainscene/WinPopup.h"
#include "ui/mainscene/YardPanel.h"

#include <memory>

namespace content {

using namespace platform;
using namespace widgets;
using Game::UI::PushButton;
namespace MainUI = Game::Scene::MainScene::UI;

namespace {

// A small play sign in the top right corner of a button that pays with a video ad.
SceneObject& videoMark(SceneObject& button) {
    SceneObject& mark = button.createChild("VideoMark");
    RectTransform& rect = RectTransform::of(mark);
    rect.setAnchors({1, 1}, {1, 1});
    rect.setPivot({0.5f, 0.5f});
    rect.setAnchoredPosition({-8, -8});
    rect.setSizeDelta({58, 58});
    mark.addComponent<Image>(colors::Ink).setRaycastTarget(false);
    label(mark, "Play", "\u25B6", 32, {50, 50}, {3, 0}, true, colors::Positive);
    mark.setActive(false);
    return mark;
}

// The popup's object fills the canvas; the shade under its box blocks the play field.
SceneObject& popupRoot(SceneObject& canvas, const std::string& name) {
    SceneObject& root = fillingChild(canvas, name);
    shade(root);
    return root;
}

// The bar's drawing lives in the panel; the component sits on the always-active canvas
// (`driver`), so it hears the score and the level from creation on, before the level's first
// announcement and before the level's own win test, whatever the panel's state.
void buildLevelBar(SceneObject& panel, SceneObject& driver, const GameData& data) {
    SceneObject& object = panel.createChild("LevelBar");
    RectTransform& rect = RectTransform::of(object);
    rect.setAnchors({0.5f, 1}, {0.5f, 1});
    rect.setPivot({0.5f, 1});
    rect.setAnchoredPosition({70, -70});
    rect.setSizeDelta({830, 150});
    auto& bar = driver.addComponent<Game::LevelBar>();

    Image& current = box(object, "CurrentLevelBox", {150, 150}, {-340, 0}, colors::Accent);
    Image& next = box(object, "NextLevelBox", {150, 150}, {340, 0}, colors::Neutral);
    current.setRaycastTarget(false);
    next.setRaycastTarget(false);
    // A margin inside each box, so a four-digit level shrinks clear of its edges.
    bar.m_currentLevel = &label(current.sceneObject(), "CurrentLevel", "1", 72, {126, 150}, {}, true,
                                {0.12f, 0.10f, 0.16f, 1});
    bar.m_nextLevel = &label(next.sceneObject(), "NextLevel", "2", 72, {126, 150}, {}, true);

    Image& track = box(object, "ExperienceBar", {460, 48}, {}, {0.22f, 0.24f, 0.36f, 1});
    track.setRaycastTarget(false);
    auto& slider = track.sceneObject().addComponent<Slider>();
    slider.setInteractable(false);
    slider.setTransition(Selectable::Transition::None);
    SceneObject& fill = track.sceneObject().createChild("Fill");
    fill.addComponent<Image>(colors::Accent).setRaycastTarget(false);
    slider.setFillRect(&RectTransform::of(fill));
    bar.m_experienceBar = &slider;

    bar.m_level = data.level;
    bar.m_score = data.score;
    bar.m_sliderRatio = data.progress;
    addLevelBarFeedback(object, data);
    addLevelBarScore(object, data);
}

// Over the lower field, clear of the flippers: the words, a hand mark over each half and
// a faint line between the halves. Nothing of it takes a touch.
void buildControlsHint(SceneObject& panel, const GameData& data) {
    SceneObject& hint = fillingChild(panel, "ControlsHint");
    const Color ink{1, 1, 1, 0.92f};
    Image& band = box(hint, "Band", {1000, 170}, {0, -130}, {0.05f, 0.06f, 0.12f, 0.72f});
    band.setRaycastTarget(false);
    label(hint, "Words", Localized{"controls.hint"}, 64, {980, 150}, {0, -130}, true, ink);
    Image& divider = box(hint, "Divider", {6, 440}, {0, -460}, {1, 1, 1, 0.18f});
    divider.setRaycastTarget(false);
    for (float side : {-1.0f, 1.0f}) {
        Image& disc = box(hint, "HandCircle", {230, 230}, {side * 270, -460}, {1, 1, 1, 0.16f});
        disc.setRaycastTarget(false);
        label(hint, "Hand", "\u261D", 170, {230, 230}, {side * 270, -460}, false, ink);
        label(hint, "Side", Localized{side < 0 ? "controls.leftFlipper" : "controls.rightFlipper"}, 40,
              {400, 70}, {side * 270, -620}, false, ink);
        // A desktop's keys for that flipper (the controller's shoulder buttons need no words).
        if (DeviceInfo::isDesktop())
            label(hint, "Keys", side < 0 ? "\u2190  /  Z" : "\u2192  /  M", 44, {400, 70}, {side * 270, -280},
                  false, ink);
    }
    hint.setActive(false);
    auto& controller = panel.addComponent<MainUI::ControlsHint>();
    controller.m_onPress = data.flipperPress;
    controller.m_hint = &hint;
}

// A band over the upper field, right of the corner buttons and over everything else, that
// takes no touch.
void buildSaveFailureNotice(SceneObject& canvas) {
    SceneObject& notice = fillingChild(canvas, "SaveFailureNotice");
    Image& band = box(notice, "Band", {800, 130}, {90, 480}, {0.55f, 0.08f, 0.1f, 0.88f});
    band.setRaycastTarget(false);
    label(notice, "Words", Localized{"save.failed"}, 52, {760, 110}, {90, 480}, true, {1, 1, 1, 1});
    notice.setActive(false);
    canvas.addComponent<MainUI::SaveFailureNotice>().m_notice = &notice;
}

MainUI::MainPanel& buildMainPanel(SceneObject& canvas, const GameData& data) {
    SceneObject& object = fillingChild(canvas, "MainPanel");
    auto& panel = object.addComponent<MainUI::MainPanel>();
    buildLevelBar(object, canvas, data);
    // Beside the level bar, in the top-left corner, above the play field's top wall.
    SceneObject& corner = object.createChild("PauseCorner");
    RectTransform& rect = RectTransform::of(corner);
    rect.setAnchors({0, 1}, {0, 1});
    rect.setPivot({0, 1});
    rect.setAnchoredPosition({30, -70});
    rect.setSizeDelta({130, 150});
    panel.m_pauseButton = &pushButton(corner, "PauseButton", "II", {130, 150}, {}, colors::Neutral);
    // Under the pause button, at the left edge, clear of where the thumbs hold the flippers.
    SceneObject& settingsCorner = object.createChild("SettingsCorner");
    RectTransform& settingsRect = RectTransform::of(settingsCorner);
    settingsRect.setAnchors({0, 1}, {0, 1});
    settingsRect.setPivot({0, 1});
    settingsRect.setAnchoredPosition({30, -240});
    settingsRect.setSizeDelta({130, 130});
    panel.m_settingsButton =
        &pushButton(settingsCorner, "SettingsButton", "\u2699", {130, 130}, {}, colors::Neutral);
    addYardButton(object, panel);
    buildControlsHint(object, data);
    return panel;
}

// "Out of balls": "Continue" (once per try) beside "Retry", the popup's close button; after a
// Continue, Retry alone in the middle, with words of its own.
MainUI::LoosePopup& buildLosePopup(SceneObject& canvas) {
    SceneObject& root = popupRoot(canvas, "LoosePopup");
    auto& popup = root.addComponent<MainUI::LoosePopup>();
    SceneObject& panel = box(root, "Box", {900, 760}, {0, 40}).sceneObject();
    label(panel, "Title", Localized{"lose.title"}, 84, {840, 140}, {0, 230}, true, colors::Accent);
    popup.m_continueText =
        &label(panel, "Body", Localized{"lose.body"}, 44, {840, 120}, {0, 70}).sceneObject();
    popup.m_retryText =
        &label(panel, "RetryBody", Localized{"lose.bodyRetry"}, 44, {840, 120}, {0, 70}).sceneObject();
    PushButton& proceed = pushButton(panel, "ContinueButton", Localized{"lose.continue"}, {380, 150},
                                     {-215, -220}, colors::Positive);
    popup.m_continueButton = &proceed;
    popup.m_videoMark = &videoMark(proceed.sceneObject());
    popup.m_retryBeside = {215, -220};
    popup.m_retryAlone = {0, -220};
    popup.m_closeButton = &pushButton(panel, "Button", Localized{"lose.retry"}, {380, 150},
                                      popup.m_retryBeside, colors::Accent);
    return popup;
}

MainUI::PausePopup& buildPausePopup(SceneObject& canvas) {
    SceneObject& root = popupRoot(canvas, "PausePopup");
    auto& popup = root.addComponent<MainUI::PausePopup>();
    SceneObject& panel = box(root, "Box", {900, 1000}, {0, 40}).sceneObject();
    label(panel, "Title", Localized{"pause.title"}, 84, {840, 140}, {0, 370}, true, colors::Accent);
    popup.m_closeButton =
        &pushButton(panel, "ResumeButton", Localized{"pause.resume"}, {560, 150}, {0, 190}, colors::Positive);
    // Restart away from Resume, so a hurried tap on Resume does not land on it.
    popup.m_settingsButton = &pushButton(panel, "SettingsButton", Localized{"pause.settings"}, {560, 150},
                                         {0, 20}, colors::Neutral);
    popup.m_restartButton = &pushButton(panel, "RestartButton", Localized{"pause.restart"}, {560, 150},
                                        {0, -150}, colors::Accent);
    popup.m_leaveButton =
        &pushButton(panel, "LeaveButton", Localized{"pause.leave"}, {560, 150}, {0, -320}, colors::Neutral);
    return popup;
}

// Three toggles, each showing its state in its words, the language, the version line and "Done" (the
// popup's close button).
MainUI::SettingsPopup& buildSettingsPopup(SceneObject& canvas, const GameData& data) {
    SceneObject& root = popupRoot(canvas, "SettingsPopup");
    auto& popup = root.addComponent<MainUI::SettingsPopup>();
    SceneObject& panel = box(root, "Box", {900, 1260}, {0, 40}).sceneObject();
    label(panel, "Title", Localized{"settings.title"}, 84, {840, 140}, {0, 480}, true, colors::Accent);
    // The three toggles are built with their "on" wording whatever the player has saved, since
    // this builder does not read the stored values; it only passes data.datas on to the popup
    // below.
    popup.m_soundButton = &pushButton(panel, "SoundButton", Localized{"settings.soundOn"}, {700, 150},
                                      {0, 300}, colors::Neutral);
    popup.m_musicButton = &pushButton(panel, "MusicButton", Localized{"settings.musicOn"}, {700, 150},
                                      {0, 130}, colors::Neutral);
    popup.m_vibrationButton = &pushButton(panel, "VibrationButton", Localized{"settings.vibrationOn"},
                                          {700, 150}, {0, -40}, colors::Neutral);
    popup.m_languageButton = &pushButton(panel, "LanguageButton", Localized{"settings.language"}, {700, 150},
                                         {0, -210}, colors::Neutral);
    popup.m_versionText = &label(panel, "Version", Localized{"settings.version"}, 40, {840, 80}, {0, -340});
    popup.m_closeButton =
        &pushButton(panel, "DoneButton", Localized{"settings.done"}, {560, 150}, {0, -480}, colors::Positive);
    // Without a config the version is left empty instead of reading through a null pointer.
    popup.m_version = data.config ? data.config->application.version : std::string();
    popup.m_datas = data.datas;
    return popup;
}

// A question with a yes and a no. The no is both the decline and the close button: declining
// puts the player back where the question came from.
struct QuestionLook {
    const char* name;
    const char* title; // text keys
    const char* body;
    const char* yes;
    const char* no;
    Color yesColor;
    Color noColor;
};

template <class T> T& buildQuestionPopup(SceneObject& canvas, const QuestionLook& look) {
    SceneObject& root = popupRoot(canvas, look.name);
    auto& popup = root.addComponent<T>();
    SceneObject& panel = box(root, "Box", {900, 700}, {0, 40}).sceneObject();
    label(panel, "Title", Localized{look.title}, 80, {840, 140}, {0, 200}, true);
    label(panel, "Body", Localized{look.body}, 50, {840, 110}, {0, 50});
    popup.m_acceptButton =
        &pushButton(panel, "YesButton", Localized{look.yes}, {380, 150}, {-215, -200}, look.yesColor);
    PushButton& no = pushButton(panel, "NoButton", Localized{look.no}, {380, 150}, {215, -200}, look.noColor);
    popup.m_declineButton = &no;
    popup.m_closeButton = &no;
    return popup;
}

// Two layouts fill the same box, one for each question, and their yes and no buttons lie at the
// same spots. Both leave this builder active; the popup receives them as m_likeLayout and
// m_rateLayout, which lets it switch between them.
MainUI::RatingPopup& buildRatingPopup(Engine& engine, SceneObject& canvas) {
    SceneObject& root = popupRoot(canvas, "RatingPopup");
    auto& popup = root.addComponent<MainUI::RatingPopup>();
    SceneObject& panel = box(root, "Box", {940, 1000}, {0, 40}).sceneObject();

    SceneObject& like = fillingChild(panel, "LikeLayout");
    label(like, "Question", Localized{"rating.likeQuestion"}, 72, {840, 220}, {0, 280}, true);
    SceneObject& sparks = placedChild(like, "Particles", {700, 300}, {0, -20});
    // Nine sparks in a row, 80 apart and centred: i = 0 gives -320, i = 4 gives 0 and i = 8 gives
    // 320, within the 700-wide parent.
    for (int i = 0; i < 9; ++i) {
        Image& spark =
            box(sparks, "Spark", {22, 22}, {-320.0f + 80.0f * static_cast<float>(i), -140}, colors::Accent);
        spark.setRaycastTarget(false);
    }
    popup.m_likeParticles = &sparks.addComponent<Game::UI::UIParticleEmitter>();
    popup.m_noLikeButton =
        &pushButton(like, "NoLikeButton", Localized{"rating.no"}, {380, 150}, {-215, -360}, colors::Neutral);
    popup.m_yesLikeButton = &pushButton(like, "YesLikeButton", Localized{"rating.yes"}, {380, 150},
                                        {215, -360}, colors::Positive);
    popup.m_likeLayout = &like;

    SceneObject& rate = fillingChild(panel, "RateLayout");
    SceneObject& top = placedChild(rate, "TopLayout", {760, 150}, {0, 300});
    // Drawn once and shared by the five images through the shared pointer. The white picture takes
    // its gold from each image's colour.
    auto star = starPicture(128);
    for (int i = 0; i < 5; ++i) {
        Image& image =
            box(top, "Star", {110, 110}, {-300.0f + 150.0f * static_cast<float>(i), 0}, {1, 0.82f, 0.25f, 1});
        image.setSprite(star);
        image.setRaycastTarget(false);
    }
    popup.m_topLayout = &top;
    label(rate, "Question", Localized{"rating.rateQuestion"}, 64, {840, 200}, {0, 70}, true);
    label(rate, "Body", Localized{"rating.rateBody"}, 44, {840, 100}, {0, -100});
    popup.m_noRateButton =
        &pushButton(rate, "NoRateButton", Localized{"rating.no"}, {380, 150}, {-215, -360}, colors::Neutral);
    popup.m_yesRateButton = &pushButton(rate, "YesRateButton", Localized{"rating.yes"}, {380, 150},
                                        {215, -360}, colors::Positive);
    popup.m_rateLayout = &rate;

    // Scene wiring: each answer also answers the rating prompt, then the popup closes.
    RatingPrompt* prompt = engine.service<RatingPrompt>();
    MainUI::RatingPopup* self = &popup;
    // Takes a plain function pointer, which works because the lambdas passed in below capture
    // nothing. The closure it returns copies self, prompt and reply, since it runs long after
    // these locals are gone.
    auto answer = [self, prompt](void (*reply)(RatingPrompt&)) {
        return [self, prompt, reply] {
            if (prompt) reply(*prompt);
            self->Close();
        };
    };
    // Three of the four buttons reply to the prompt. The yes to the first question gets no
    // listener here, because it is not a final answer; the popup knows that button through
    // m_yesLikeButton.
    popup.m_noLikeButton->onClick.add(answer([](RatingPrompt& p) { p.onNegative(); }));
    popup.m_noRateButton->onClick.add(answer([](RatingPrompt& p) { p.onNeutral(); }));
    // The popup's own YesRateButtonPressed (subscribed before its first frame) counts the
    // answer after this closes it; a closed popup still hears its buttons' last click.
    popup.m_yesRateButton->onClick.add(answer([](RatingPrompt& p) { p.onPositive(); }));
    return popup;
}

Game::UI::ProcessingPopup& buildProcessingPopup(SceneObject& canvas) {
    SceneObject& root = popupRoot(canvas, "ProcessingPopup");
    auto& popup = root.addComponent<Game::UI::ProcessingPopup>();
    SceneObject& panel = box(root, "Box", {900, 420}, {0, -20}).sceneObject();
    popup.m_message = &label(panel, "Message", "", 56, {840, 120}, {0, -100});
    popup.m_processIndicator = &box(panel, "Indicator", {110, 110}, {0, 80}, colors::Accent).sceneObject();
    root.setActive(false);
    return popup;
}

} // namespace

MainUI::MainSceneUIManager& buildMainSceneUI(Engine& engine, const GameData& data,
                                             Game::Scene::MainScene::MainSceneManager& scene,
                                             const Camera2DResizer& framing) {
    // Above the play field's canvas, so the popups take touches before the drag pad.
    SceneObject& canvas = scaledCanvas(engine, "UI Canvas", 10);
    // Over the framed field on every screen shape: the bar above the top wall, between the side
    // walls, and the popups on the field.
    Ref<const Camera2DResizer> field(&framing);
    canvas.getComponent<Canvas>()->setScreenArea([field](Vector2 screen) {
        const Camera2DResizer* frame = field.get();
        return frame ? frame->framedScreenRect() : Rect{0, 0, screen.x, screen.y};
    });
    auto& manager = canvas.addComponent<MainUI::MainSceneUIManager>();
    addClickSound(engine, canvas);

    MainUI::MainPanel& panel = buildMainPanel(canvas, data);
    MainUI::YardPanel& yard = buildYardPanel(canvas, data);
    // Drawn in this order: the leave popup may open over the rating popup.
    MainUI::RatingPopup& rating = buildRatingPopup(engine, canvas);
    SceneObject* gameState = engine.find("Game State");
    auto& win = buildWinPopup(canvas, gameState ? gameState->getComponent<Game::LevelScore>() : nullptr);
    auto& loose = buildLosePopup(canvas);
    auto& pause = buildPausePopup(canvas);
    auto& settings = buildSettingsPopup(canvas, data);
    auto& streak = buildStreakPopup(canvas);
    auto& restart = buildQuestionPopup<MainUI::RestartConfirmPopup>(
        canvas, {"RestartConfirmPopup", "restart.title", "restart.body", "restart.yes", "restart.no",
                 colors::Accent, colors::Neutral});
    auto& leave = buildQuestionPopup<MainUI::LeaveGamePopup>(
        canvas, {"LeaveGamePopup", "leave.title", "leave.body", "leave.leave", "leave.stay", colors::Neutral,
                 colors::Positive});
    manager.m_processingPopup = &buildProcessingPopup(canvas);
    buildSaveFailureNotice(canvas);
    manager.m_panels = {&panel, &yard};
    manager.m_popups = {&win, &loose, &pause, &settings, &streak, &restart, &leave, &rating};
    addDailyStreak(canvas, manager);

    scene.m_UIManager = &manager;
    if (data.autoplay) canvas.addComponent<PopupButtonPresser>().m_manager = &manager;
    return manager;
}

} // namespace content
