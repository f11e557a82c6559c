/*
 * Builds the score, star, picture yard and streak parts of the main scene's interface out of the
 * shared widgets. Each builder creates its objects under the parent it is given, adds the
 * controlling component where there is one, and stores pointers to the finished texts, images and
 * buttons in that component's fields. Nothing here fills in a level's results or reacts to a
 * click; the controllers receive the parts and the data sources, such as the config, the shown
 * score and the level score. The popups share one root builder, and the win popup and the yard
 * share the picture and star row helpers.
 */
#include "content/ProgressUI.h"

#include "app/DailyStreak.h"
#include "content/GameContent.h"
#include "content/UIWidgets.h"
#include "gameplay/LevelScore.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shared/GameConfig.h"
#include "ui/framework/PushButton.h"
#include "ui/framework/TextShortNumber.h"
#include "ui/mainscene/MainPanel.h"
#include "ui/mainscene/MainSceneUIManager.h"
#include "ui/mainscene/StreakPopup.h"
#include "ui/mainscene/WinPopup.h"
#include "ui/mainscene/YardPanel.h"

#include <algorithm>
#include <memory>

namespace content {

using namespace platform;
using namespace widgets;
namespace MainUI = Game::Scene::MainScene::UI;

namespace {

// Shared by the win popup's lit stars, the yard button's glyph and the streak badge, so a change
// here recolours them together.
constexpr Color StarLit{1, 0.82f, 0.25f, 1};
constexpr Color Frame{0.06f, 0.07f, 0.13f, 1};

// Over the play field and its shade, like every popup.
SceneObject& popupRoot(SceneObject& canvas, const std::string& name) {
    SceneObject& root = fillingChild(canvas, name);
    shade(root);
    return root;
}

// Starts without a sprite. White leaves the picture's own colours untinted, and the preserved
// aspect keeps a picture that isn't square from being stretched to `size`.
Image& pictureImage(SceneObject& parent, Vector2 size, Vector2 offset) {
    Image& image = box(parent, "Picture", size, offset, Color::white());
    image.setPreserveAspect(true);
    image.setRaycastTarget(false);
    return image;
}

// Three stars in a row, `size` wide each, `gap` apart, dim until something lights them.
template <class Stars>
void starRow(SceneObject& parent, Stars& stars, const std::shared_ptr<Texture>& picture, float size,
             float gap, Vector2 at) {
    for (size_t i = 0; i < stars.size(); ++i) {
        // Subtracting 1 centres the row on `at` only for three stars: with a gap of 175 around x =
        // 0 they stand at -175, 0 and 175. An array of another length would sit off centre.
        Image& star = box(parent, "Star", {size, size}, {at.x + (static_cast<float>(i) - 1) * gap, at.y},
                          colors::Neutral);
        star.setSprite(picture);
        star.setRaycastTarget(false);
        stars[i] = &star;
    }
}

} // namespace

void addLevelBarScore(SceneObject& bar, const GameData& data) {
    Text& text = label(bar, "Score", "0", 40, {460, 50}, {0, 48}, true, colors::Ink);
    // The "0" is only the starting text; this component is bound to the shared score variable and
    // to the label it writes.
    auto& shown = text.sceneObject().addComponent<Game::UI::TextShortNumber>();
    shown.m_intVariable = data.shownScore;
    shown.m_text = &text;
}

void addYardButton(SceneObject& panelObject, MainUI::MainPanel& panel) {
    SceneObject& corner = panelObject.createChild("YardCorner");
    RectTransform& rect = RectTransform::of(corner);
    // Anchor and pivot are both the top left corner, so the position reads as 30 right of and 400
    // below that corner of the panel, whatever the panel's size.
    rect.setAnchors({0, 1}, {0, 1});
    rect.setPivot({0, 1});
    rect.setAnchoredPosition({30, -400});
    rect.setSizeDelta({130, 130});
    panel.m_yardButton = &pushButton(corner, "YardButton", "\u2605", {130, 130}, {}, colors::Neutral);
    panel.m_yardButton->m_text->setColor(StarLit);
}

MainUI::WinPopup& buildWinPopup(SceneObject& canvas, Game::LevelScore* score) {
    SceneObject& root = popupRoot(canvas, "WinPopup");
    auto& popup = root.addComponent<MainUI::WinPopup>();
    // Kept as a plain pointer and not checked here, so the score object has to outlive the popup's
    // use of it.
    popup.m_levelScore = score;
    SceneObject& panel = box(root, "Box", {900, 1320}, {0, 40}).sceneObject();
    label(panel, "Title", Localized{"win.title"}, 84, {840, 130}, {0, 560}, true, colors::Accent);
    // The finished picture, whole, on a dark frame.
    Image& frame = box(panel, "Frame", {560, 560}, {0, 200}, Frame);
    frame.setRaycastTarget(false);
    // 500 inside the 560 frame leaves a dark border of 30 on each side.
    popup.m_picture = &pictureImage(frame.sceneObject(), {500, 500}, {});
    starRow(panel, popup.m_stars, starPicture(128), 150, 175, {0, -170});
    popup.m_starLit = StarLit;
    popup.m_starDim = colors::Neutral;
    popup.m_scoreText = &label(panel, "Score", Localized{"win.score"}, 64, {840, 90}, {0, -310}, true);
    popup.m_bestText =
        &label(panel, "Best", Localized{"win.best"}, 46, {840, 70}, {0, -400}, false, colors::Accent);
    popup.m_closeButton =
        &pushButton(panel, "Button", Localized{"win.next"}, {560, 150}, {0, -540}, colors::Positive);
    return popup;
}

MainUI::YardPanel& buildYardPanel(SceneObject& canvas, const GameData& data) {
    SceneObject& object = fillingChild(canvas, "YardPanel");
    auto& panel = object.addComponent<MainUI::YardPanel>();
    panel.m_gameConfig = data.config;
    // An opaque shade to the screen's edges: the level waits under it.
    SceneObject& backdrop = object.createChild("Shade");
    RectTransform::of(backdrop).setFillsScreen(true);
    backdrop.addComponent<Image>(Color{0.09f, 0.10f, 0.18f, 1});
    label(object, "Title", Localized{"yard.title"}, 88, {900, 120}, {0, 830}, true, colors::Accent);
    panel.m_countText = &label(object, "Count", Localized{"yard.count"}, 46, {900, 70}, {0, 735});

    // Without a config the yard is still built, with its title, count and back button but no
    // cells.
    const size_t pictures = data.config ? data.config->game.levels.size() : 0;
    constexpr int Columns = 3;
    // Rounds up, so a part-filled last row counts: 20 pictures give 22 / 3 = 7 rows. The minimum
    // of 1 keeps the division below from dividing by zero when there are no pictures.
    const int rows = std::max(1, static_cast<int>((pictures + Columns - 1) / Columns));
    // Five rows of 290 fill the room between the count and the back button; more rows shrink.
    const float cellHeight = std::min(290.0f, 1450.0f / static_cast<float>(rows));
    // Sizes and offsets inside a cell are multiplied by this, so a cell shrinks as a whole. Up to
    // 15 pictures it stays 1; with 7 rows the cell height is about 207 and the scale about 0.71.
    const float scale = cellHeight / 290.0f;
    const auto star = starPicture(64);
    for (size_t i = 0; i < pictures; ++i) {
        const int column = static_cast<int>(i) % Columns, row = static_cast<int>(i) / Columns;
        // Columns stand at x = -340, 0 and 340, and rows go down from y = 560. Picture 4 falls in
        // column 1, row 1, which at full size is (0, 270).
        const Vector2 at{(static_cast<float>(column) - 1) * 340, 560 - static_cast<float>(row) * cellHeight};
        Image& cellBox = box(object, "Cell", Vector2{320, 280} * scale, at, Frame);
        cellBox.setRaycastTarget(false);
        SceneObject& cell = cellBox.sceneObject();
        MainUI::YardPanel::Cell parts;
        parts.picture = &pictureImage(cell, Vector2{170, 170} * scale, Vector2{0, 45} * scale);
        // At full size the stars cover x from -155 to -5 and the best score 10 to 160, so both
        // share one line of the 320 wide cell. Widening either makes them overlap.
        starRow(cell, parts.stars, star, 46 * scale, 52 * scale, Vector2{-80, -72} * scale);
        // Its font does not shrink with more rows: the smallest legible on a small phone.
        parts.best = &label(cell, "Best", "", 40, Vector2{150, 56} * scale, Vector2{85, -72} * scale, true,
                            colors::Ink);
        // Cells are added in level order, so a cell's index is its level's index. The entry is a
        // copy of `parts`, so its pointers must be set before this line.
        panel.m_cells.push_back(parts);
    }
    panel.m_backButton =
        &pushButton(object, "BackButton", Localized{"yard.back"}, {560, 140}, {0, -835}, colors::Positive);
    // The yard starts closed, unlike the popups built here, which are returned still active.
    object.setActive(false);
    return panel;
}

MainUI::StreakPopup& buildStreakPopup(SceneObject& canvas) {
    SceneObject& root = popupRoot(canvas, "StreakPopup");
    auto& popup = root.addComponent<MainUI::StreakPopup>();
    SceneObject& panel = box(root, "Box", {900, 860}, {0, 40}).sceneObject();
    Image& badge = box(panel, "Badge", {200, 200}, {0, 250}, StarLit);
    badge.setSprite(starPicture(128));
    badge.setRaycastTarget(false);
    popup.m_daysText =
        &label(panel, "Title", Localized{"streak.title"}, 80, {840, 130}, {0, 70}, true, colors::Accent);
    label(panel, "Body", Localized{"streak.body"}, 50, {840, 160}, {0, -100});
    popup.m_closeButton =
        &pushButton(panel, "Button", Localized{"streak.ok"}, {560, 150}, {0, -290}, colors::Positive);
    return popup;
}

Game::DailyStreak& addDailyStreak(SceneObject& canvas, MainUI::MainSceneUIManager& manager) {
    // Sits on the canvas rather than in the streak popup, so hiding the popup does not switch this
    // component off.
    auto& streak = canvas.addComponent<Game::DailyStreak>();
    streak.m_manager = &manager;
    return streak;
}

} // namespace content
