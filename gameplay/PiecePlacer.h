// Places the level's pieces after every build of the grid, from the picture's
// authored pieces: fire blocks (SpreadFire), switches (CollisionEventDispatch to their
// group's SwitchTarget blocks), bumpers (Bumper and AddForce), gravity wells (GravityWell)
// and shaped walls (a polygon turned into an edge by ConvertPolygonToEdge). Pieces
// are worth their authored value; the level's points (what wins it) are published after
// each build. Bumpers, wells and walls live until the next build.
#pragma once

#include "gameplay/TextureToTemplateGrid.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "shared/IntVariable.h"
#include "shared/LevelPieces.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Game {

enum class PieceKind { Fire, Bumper, Well, Wall, Switch };
inline constexpr PieceKind PieceKinds[] = {PieceKind::Fire, PieceKind::Bumper, PieceKind::Well,
                                           PieceKind::Wall, PieceKind::Switch};
const char* pieceKindName(PieceKind kind);

class PiecePlacer : public platform::Component {
public:
    // The grid whose builds it follows (it listens to each build's onConvert).
    void setGrid(TextureToTemplateGrid* grid);
    // The authored pieces of a picture (by name); null when it has none.
    std::function<const LevelPieces*(std::string_view picture)> piecesSource;
    // Receives the level's points after each build: the blocks, each worth its value.
    std::shared_ptr<IntVariable> m_levelPoints;

    // The looks, made as children of the marked blocks (each may be missing).
    const platform::Template* fireLook = nullptr;
    const platform::Template* switchLook = nullptr;
    const platform::Template* groupMark = nullptr;
    // The pieces; each is scaled so that one unit of its template is its radius.
    const platform::Template* bumperTemplate = nullptr;
    const platform::Template* wellTemplate = nullptr;
    const platform::Template* wallTemplate = nullptr;
    // One colour per switch group, in turn: a switch and its group share it.
    std::vector<platform::Color> groupColors{{0.3f, 0.85f, 1.0f, 1}};
    platform::Color wallColor{0.62f, 0.66f, 0.82f, 1};

    // The kinds placed by the last build, in the order of PieceKinds.
    platform::Event<const std::vector<PieceKind>&> onPlaced;
    const std::vector<PieceKind>& placed() const { return m_placed; }
    const std::vector<platform::Ref<platform::SceneObject>>& pieces() const { return m_pieces; }
    // The blocks of the last build that carry a fire or a switch.
    const std::vector<platform::Ref<platform::SceneObject>>& pieceBlocks() const { return m_blocks; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    struct Build;
    // After each build of the grid: the build's pieces on its new blocks.
    void Apply();
    void clearPieces();

    platform::Ref<TextureToTemplateGrid> m_grid;
    std::vector<platform::Ref<platform::SceneObject>> m_pieces;
    std::vector<platform::Ref<platform::SceneObject>> m_blocks;
    std::vector<PieceKind> m_placed;
};

} // namespace Game
