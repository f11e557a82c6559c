// The yard: every level picture in a gallery, in colour with its best stars and score once
// cleared, a dark outline of its shape until then. Opened from the main panel; game time
// stands still while it shows, and back returns to the level.
#pragma once

#include "platform/core/Math.h"
#include "ui/framework/AUIPanel.h"

#include <array>
#include <memory>
#include <vector>

namespace platform {
class Image;
class Text;
class Texture;
} // namespace platform

namespace Game {
class GameConfig;
}

namespace Game::Scene::MainScene::UI {

class YardPanel : public Game::UI::AUIPanel {
public:
    struct Cell {
        platform::Ref<platform::Image> picture;
        std::array<platform::Ref<platform::Image>, 3> stars;
        platform::Ref<platform::Text> best;
    };

    // Authored: one cell per picture of the configuration's list, in its order.
    std::shared_ptr<GameConfig> m_gameConfig;
    std::vector<Cell> m_cells;
    platform::Ref<platform::Text> m_countText; // "yard.count" with {[cleared]} and {[total]}
    platform::Color m_starLit{1, 0.82f, 0.25f, 1};
    platform::Color m_starDim{0.30f, 0.32f, 0.45f, 1};
    platform::Color m_notCleared{0.20f, 0.22f, 0.34f, 1}; // the outline of a picture not cleared yet

    // A picture's outline: its shape in white, its colours kept for when it is cleared.
    static std::shared_ptr<platform::Texture> Silhouette(const platform::Texture& picture);

    // Reads the records again into the cells; returns how many pictures are cleared.
    int Refresh();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    // Made at the first showing of each outline.
    std::vector<std::shared_ptr<platform::Texture>> m_silhouettes;
};

} // namespace Game::Scene::MainScene::UI
