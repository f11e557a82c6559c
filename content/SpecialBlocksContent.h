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

} // namespace content
