// The special pieces' looks and templates (fire and switch marks, group marks, bumper, gravity
// well, shaped wall) and the level grid's SpecialBlocks, which places them from the levels'
// authored specials.
#pragma once

namespace platform {
class Engine;
}
namespace Game {
class TextureToTemplateGrid;
}

namespace content {

struct GameData;

void addSpecialBlocks(platform::Engine& engine, const GameData& data, Game::TextureToTemplateGrid& grid);

} // namespace content
