/*
 * Fills the win popup from the score keeper's last clear each time it is enabled, before the base
 * class's own enabling runs. ShowResult copes with a missing score keeper or result: no stars lit,
 * no picture, a score of 0 and the best line hidden.
 */
#include "ui/mainscene/WinPopup.h"

#include "gameplay/Level.h"
#include "gameplay/LevelScore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "ui/framework/TextShortNumber.h"

#include <optional>

namespace Game::Scene::MainScene::UI {

void WinPopup::NextLevel() {
    MoveLevel(&Level::NextLevel, "WinPopup");
}

void WinPopup::onEnable() {
    ShowResult();
    LevelEndPopup::onEnable();
}

void WinPopup::ShowResult() {
    // An empty optional with static lifetime lets result be a reference in both cases, without
    // copying the stored result.
    static const std::optional<LevelScore::Result> none;
    const LevelScore* score = m_levelScore.get();
    const std::optional<LevelScore::Result>& result = score ? score->lastClear() : none;
    m_shownStars = result ? result->stars : 0;
    if (platform::Image* picture = m_picture.get()) {
        picture->setSprite(result ? result->picture : nullptr);
        picture->sceneObject().setActive(result && result->picture);
    }
    for (size_t i = 0; i < m_stars.size(); ++i) {
        platform::Image* star = m_stars[i].get();
        if (!star) continue;
        const bool lit = static_cast<int>(i) < m_shownStars;
        star->setColor(lit ? m_starLit : m_starDim);
        // The lit ones come in one after another, on the interface's own time.
        platform::Transform& t = star->transform();
        // Lit stars start at scale zero and grow in; dim ones are put back to full size, as an
        // earlier showing may have left them otherwise. With three lit, the delays are 0.25, 0.45
        // and 0.65 seconds, so the last one ends at 1.0.
        t.setLocalScale({lit ? 0.0f : 1.0f, lit ? 0.0f : 1.0f, 1});
        if (lit)
            platform::tweenLocalScale(t, 1.0f, 0.35f)
                ->setEase(platform::Ease::OutBack)
                .setDelay(0.25f + 0.2f * static_cast<float>(i))
                .setUnscaledTime(true);
    }
    if (platform::Text* text = m_scoreText.get()) {
        auto& words = platform::LocalizedText::of(*text);
        words.setParameter("score", Game::UI::TextShortNumber::Format(result ? result->score : 0));
        words.setKey("win.score");
    }
    if (platform::Text* text = m_bestText.get()) {
        auto& words = platform::LocalizedText::of(*text);
        // A missing result also counts as first, which keeps the branches below from reading
        // through an empty optional; the line is hidden then anyway.
        const bool first = !result || result->previousBest == 0;
        text->sceneObject().setActive(result.has_value());
        if (first) {
            words.setKey("win.firstClear"); // a new picture in the yard
        } else if (result->newBest) {
            words.setKey("win.newBest");
        } else {
            words.setParameter("best", Game::UI::TextShortNumber::Format(result->previousBest));
            words.setKey("win.best");
        }
    }
}

} // namespace Game::Scene::MainScene::UI
