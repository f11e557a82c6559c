// The pieces' looks and templates (fire and switch marks, group marks, bumper, gravity
// well, shaped wall) and the level grid's PiecePlacer, which places them from the levels'
// authored pieces.
#pragma once

namespace platform {
class Engine;
class SceneObject;
} // namespace platform
namespace Game {
class PiecePlacer;
class TextureToTemplateGrid;
} // namespace Game

namespace content {

struct GameData;

Game::PiecePlacer& addPiecePlacer(platform::Engine& engine, const GameData& data,
                                  Game::TextureToTemplateGrid& grid);

// The line that explains a kind of piece the first time a level shows it, over the
// lower field of the main panel.
void addPieceHint(platform::SceneObject& mainPanel, Game::PiecePlacer& pieces);

// For --moment-shots: the first frame at which each kind of piece did its work (-1: not yet).
struct PieceMoments {
    long long fire = -1, switched = -1, bumper = -1, well = -1;
    void see(platform::Engine& engine, long long frame);
};

} // namespace content
