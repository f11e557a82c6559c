// The special pieces' looks and templates (fire and switch marks, group marks, bumper, gravity
// well, shaped wall) and the level grid's SpecialBlocks, which places them from the levels'
// authored specials.
#pragma once

namespace platform {
class Engine;
class SceneObject;
} // namespace platform
namespace Game {
class SpecialBlocks;
class TextureToTemplateGrid;
} // namespace Game

namespace content {

struct GameData;

Game::SpecialBlocks& addSpecialBlocks(platform::Engine& engine, const GameData& data,
                                      Game::TextureToTemplateGrid& grid);

// The line that explains a kind of special piece the first time a level shows it, over the
// lower field of the main panel.
void addSpecialBlockHint(platform::SceneObject& mainPanel, Game::SpecialBlocks& specials);

// For --moment-shots: the first frame at which each kind of piece did its work (-1: not yet).
struct SpecialMoments {
    long long fire = -1, switched = -1, bumper = -1, well = -1;
    void see(platform::Engine& engine, long long frame);
};

} // namespace content
