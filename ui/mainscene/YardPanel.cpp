/*
 * Fills a gallery of level pictures from the stored records and holds game time while the panel is
 * enabled. Cells and configured pictures are matched by index, and a record is looked up by its
 * picture's name. Refresh does the whole update and can be called again at any time; the outlines
 * it makes are kept between calls.
 */
#include "ui/mainscene/YardPanel.h"

#include "data/LevelRecords.h"
#include "gameplay/GamePause.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "shared/GameConfig.h"
#include "ui/framework/TextShortNumber.h"

#include <string>

namespace Game::Scene::MainScene::UI {

void YardPanel::onEnable() {
    // The hold is taken in this panel's name, so onDisable has to release it with the same
    // pointer.
    GamePause::HoldWhile(engine(), this, true);
    const int cleared = Refresh();
    platform::Log::info("YardPanel - shown, " + std::to_string(cleared) + " of " +
                        std::to_string(m_cells.size()) + " pictures cleared");
}

void YardPanel::onDisable() {
    platform::Log::info("YardPanel - closed");
    GamePause::HoldWhile(engine(), this, false);
    AUIPanel::onDisable();
}

std::shared_ptr<platform::Texture> YardPanel::Silhouette(const platform::Texture& picture) {
    auto outline = std::make_shared<platform::Texture>(picture.width(), picture.height());
    // Each pixel that is at all visible becomes fully opaque white: an alpha of 1 or 200 gives
    // 1.0, only 0 stays clear. Soft edges therefore turn hard.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            outline->setPixel(x, y, {1, 1, 1, picture.getPixel32(x, y).a > 0 ? 1.0f : 0.0f});
    outline->setName(picture.name() + " outline");
    outline->apply();
    return outline;
}

int YardPanel::Refresh() {
    const LevelRecords* records = engine().service<LevelRecords>();
    static const std::vector<std::shared_ptr<platform::Texture>> none;
    const auto& pictures = m_gameConfig ? m_gameConfig->game.levels : none;
    int cleared = 0;
    for (size_t i = 0; i < m_cells.size(); ++i) {
        const Cell& cell = m_cells[i];
        // A cell beyond the configured list gets no picture and a default record.
        const std::shared_ptr<platform::Texture> picture = i < pictures.size() ? pictures[i] : nullptr;
        const LevelRecords::Best best =
            records && picture ? records->best(picture->name()) : LevelRecords::Best{};
        if (best.cleared()) ++cleared;
        if (platform::Image* image = cell.picture.get()) {
            if (m_silhouettes.size() < m_cells.size()) m_silhouettes.resize(m_cells.size());
            // Outlines are made only for pictures not cleared yet, once per cell, since going
            // through every pixel at each refresh would be wasted work. The cache goes by index,
            // so it relies on the configured list keeping its order.
            if (picture && !best.cleared() && !m_silhouettes[i]) m_silhouettes[i] = Silhouette(*picture);
            image->setSprite(best.cleared() ? picture : m_silhouettes[i]);
            image->setColor(best.cleared() ? platform::Color::white() : m_notCleared);
        }
        for (size_t s = 0; s < cell.stars.size(); ++s)
            if (platform::Image* star = cell.stars[s].get())
                star->setColor(static_cast<int>(s) < best.stars ? m_starLit : m_starDim);
        if (platform::Text* text = cell.best.get())
            text->setText(best.cleared() ? Game::UI::TextShortNumber::Format(best.score) : "");
    }
    if (platform::Text* text = m_countText.get()) {
        auto& words = platform::LocalizedText::of(*text);
        words.setParameter("cleared", std::to_string(cleared));
        // The total counts the configured pictures, not the cells, so it can differ from the total
        // logged in onEnable.
        words.setParameter("total", std::to_string(pictures.size()));
        words.setKey("yard.count");
    }
    return cleared;
}

} // namespace Game::Scene::MainScene::UI
