/*
 * Turns a picture's authored entries into pieces each time the grid raises onConvert. Apply
 * removes what the previous build placed, then one Build runs the entry lists in a fixed order:
 * fires and switches change blocks that the grid already made, while bumpers, wells and walls
 * become new objects under the placer. Its steps share the claimed cells and the tally of extra
 * points. Apply then publishes the level's points and raises onPlaced with the sorted kinds.
 */
#include "gameplay/PiecePlacer.h"

#include "gameplay/AddForce.h"
#include "gameplay/BlockDamageableEvent.h"
#include "gameplay/CollisionEventDispatch.h"
#include "gameplay/ConvertPolygonToEdge.h"
#include "gameplay/Damageable.h"
#include "gameplay/GravityWell.h"
#include "gameplay/SetRendererColor.h"
#include "gameplay/SpreadFire.h"
#include "gameplay/SwitchTarget.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace Game {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;

const char* pieceKindName(PieceKind kind) {
    switch (kind) {
    case PieceKind::Fire:
        return "fire";
    case PieceKind::Bumper:
        return "bumper";
    case PieceKind::Well:
        return "well";
    case PieceKind::Wall:
        return "wall";
    case PieceKind::Switch:
        return "switch";
    }
    return "?";
}

namespace {

// Dark under its bright flame, so a fire stands out on a picture of any colour.
constexpr Color FireColor{0.5f, 0.06f, 0.04f, 1};

// How far a point is from a wall's chain, and whether it lies inside the chain's outline.
struct ChainDistance {
    float distance;
    bool inside;
};
// Projects p on each segment and keeps the shortest distance. With a (0, 0), b (4, 0) and p (7,
// 4), the projection 28 / 16 = 1.75 is clamped to 1, so the nearest point is b and the distance 5.
// Fewer than two points leave 1e9.
ChainDistance chainDistance(const std::vector<Vector2>& points, Vector2 p) {
    ChainDistance out{1e9f, false};
    for (size_t i = 1; i < points.size(); ++i) {
        const Vector2 a = points[i - 1], b = points[i], ab = b - a;
        const float len2 = ab.sqrMagnitude();
        // Two equal points in a row have no length between them; t = 0 then measures to that point
        // instead of dividing by zero.
        const float t = len2 > 0 ? std::clamp(((p - a).x * ab.x + (p - a).y * ab.y) / len2, 0.0f, 1.0f) : 0;
        out.distance = std::min(out.distance, (p - (a + ab * t)).magnitude());
        // A ray from p towards larger x flips inside at each edge it crosses. Level edges fail the
        // first test, so b.y - a.y is not zero in the division. An open chain has no real inside,
        // so callers test for a closed one first.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            out.inside = !out.inside;
    }
    return out;
}

// A closed wall (its last point on its first) is filled and outlined; an open one is a
// stroke along its chain. White, tinted by the renderer; `pixelsPerUnit` sets the detail.
std::shared_ptr<platform::Texture> wallPicture(const std::vector<Vector2>& points, Vector2 low, Vector2 size,
                                               bool closed) {
    constexpr float PixelsPerUnit = 8, Stroke = 0.28f;
    const int w = std::max(1, static_cast<int>(std::ceil(size.x * PixelsPerUnit)));
    const int h = std::max(1, static_cast<int>(std::ceil(size.y * PixelsPerUnit)));
    auto picture = std::make_shared<platform::Texture>(w, h, platform::Color32{0, 0, 0, 0});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Vector2 p{low.x + (static_cast<float>(x) + 0.5f) / PixelsPerUnit,
                            low.y + (static_cast<float>(y) + 0.5f) / PixelsPerUnit};
            const ChainDistance d = chainDistance(points, p);
            // The stroke is tested before the fill, so a closed wall's outline stays bright on its
            // inner side too.
            if (d.distance < Stroke)
                picture->setPixel(x, y, {1, 1, 1, 1});
            else if (closed && d.inside)
                picture->setPixel(x, y, {0.62f, 0.62f, 0.62f, 1});
        }
    picture->setName("shaped wall");
    picture->apply();
    return picture;
}

} // namespace

// One application: the grid's picture, its cells and the pieces of that picture.
struct PiecePlacer::Build {
    PiecePlacer& self;
    TextureToTemplateGrid& grid;
    const std::string& picture;
    int width, height;
    int32_t extraPoints;
    std::set<std::pair<int, int>> taken; // cells that already carry a piece
    std::set<std::pair<int, int>> fireCells;

    // Authored cells count from the top-left; the grid's from the bottom-left.
    std::pair<int, int> gridCell(PictureCell c) const { return {c.x, height - 1 - c.y}; }
    SceneObject* block(std::pair<int, int> cell) const { return grid.blockAt(cell.first, cell.second); }
    Vector2 world(Vector2 authored) const {
        return grid.transform().position().xy() +
               grid.cellPosition({authored.x, static_cast<float>(height - 1) - authored.y});
    }
    void warn(const std::string& what) const {
        platform::Log::warning("PiecePlacer - " + picture + ": " + what);
    }
    std::string at(PictureCell c) const {
        return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
    }

    // A piece block: marked, recoloured, worth its value.
    SceneObject* mark(PictureCell c, const char* kind, int32_t value, Color colour) {
        const auto cell = gridCell(c);
        SceneObject* b = block(cell);
        if (!b) {
            warn(std::string("no block at ") + at(c) + " for a " + kind + "; skipped");
            return nullptr;
        }
        // The insert both tests and claims the cell. Fires run before switches, so a fire keeps a
        // cell that both list.
        if (!taken.insert(cell).second) {
            warn(std::string("the block at ") + at(c) + " is already a piece; the " + kind + " is skipped");
            return nullptr;
        }
        if (auto* reaction = b->getComponent<BlockDamageableEvent>()) {
            // Apply already counts each block as one point, so only the difference is added: a
            // value of 5 adds 4, a value of 0 takes one away.
            reaction->value = value;
            extraPoints += value - 1;
        }
        if (auto* paint = b->getComponentInChildren<SetRendererColor>())
            paint->Init(grid.propertyBlock, colour);
        self.m_blocks.emplace_back(b);
        return b;
    }

    void look(SceneObject& b, const platform::Template* tmpl, Color colour) {
        if (!tmpl) return;
        SceneObject& look = b.engine().instantiate(*tmpl, b.transform().position(), 0, &b);
        look.transform().setLocalPosition({0, 0, 0});
        if (auto* r = look.getComponentInChildren<platform::SpriteRenderer>()) r->setColor(colour);
    }

    // The first block straight above a cell: what a fire's first-frame ray meets first.
    std::pair<int, int> firstAbove(std::pair<int, int> cell) const {
        // Rows count upwards here, and gaps are passed over. The (-1, -1) for none matches no cell
        // inside the picture.
        for (int y = cell.second + 1; y < height; ++y)
            if (block({cell.first, y})) return {cell.first, y};
        return {-1, -1};
    }

    // The first loop records the fires before the second judges them, so a fire also sees one
    // listed after it. The delay is capped at 60 % of the punch: 0.25 s allows at most 0.15 s.
    void fires(const std::vector<FireEntry>& list) {
        for (const FireEntry& f : list)
            fireCells.insert(gridCell(f.cell));
        for (const FireEntry& f : list) {
            const auto cell = gridCell(f.cell);
            // A fire switches off the fire straight above it at its first frame: that block
            // would be gone unscored, and the level could not be won.
            if (fireCells.count(firstAbove(cell))) {
                warn("the fire at " + at(f.cell) + " has another fire straight above it; skipped");
                // A skipped fire no longer counts against the one below it. With fires in rows 5,
                // 6 and 7 of one full column, listed from the top, 7 stays, 6 is skipped and 5 is
                // placed.
                fireCells.erase(cell);
                continue;
            }
            SceneObject* b = mark(f.cell, "fire", f.value, FireColor);
            if (!b) continue;
            auto& fire = b->addComponent<SpreadFire>();
            // The wait ends with the block's break punch: it must be over before.
            if (const auto* reaction = b->getComponent<BlockDamageableEvent>())
                fire.spreadDelay = std::min(fire.spreadDelay, reaction->punchScale.duration * 0.6f);
            // Collects the blocks of the square around the fire, itself left out: a reach of 1
            // gives up to 8 neighbours, 2 up to 24, 0 none.
            for (int dy = -f.reach; dy <= f.reach; ++dy)
                for (int dx = -f.reach; dx <= f.reach; ++dx)
                    if (SceneObject* n = (dx || dy) ? block({cell.first + dx, cell.second + dy}) : nullptr)
                        fire.neighbours.emplace_back(n);
            look(*b, self.fireLook, Color::white());
            placed(PieceKind::Fire);
        }
    }

    void switches(const std::vector<SwitchEntry>& list) {
        size_t index = 0;
        for (const SwitchEntry& s : list) {
            // The colours repeat: with three of them, the fourth switch takes the first again. The
            // empty list is caught first, as a remainder by zero is undefined.
            const Color colour =
                self.groupColors.empty() ? Color::white() : self.groupColors[index % self.groupColors.size()];
            // Counted before a switch can be skipped, so a skipped entry does not shift the
            // colours of the later ones.
            ++index;
            // The switch's block is its group's colour, darker: its button shows over it.
            const Color dark{colour.r * 0.5f, colour.g * 0.5f, colour.b * 0.5f, 1};
            SceneObject* b = mark(s.cell, "switch", s.value, dark);
            if (!b) continue;
            auto& dispatch = b->addComponent<CollisionEventDispatch>();
            // Members are not claimed as pieces: this loop leaves their colour and value alone,
            // and a member may itself be a fire or another switch.
            for (PictureCell member : s.group) {
                SceneObject* m = block(gridCell(member));
                if (!m || m == b) continue;
                if (m->getComponent<SwitchTarget>()) continue; // listed twice, or in two groups: told once
                auto& target = m->addComponent<SwitchTarget>();
                target.m_damageable = m->getComponent<Damageable>();
                dispatch.listeners.emplace_back(m);
                look(*m, self.groupMark, colour);
            }
            if (dispatch.listeners.empty())
                warn("the switch at " + at(s.cell) + " has no block in its group");
            look(*b, self.switchLook, colour);
            placed(PieceKind::Switch);
        }
    }

    // A bumper or a wall over a block would keep the ball from it for good: the level could
    // not be won. `reach(centre)` is how far the piece comes to a block's centre.
    template <class Reach> bool overBlock(const char* kind, const std::string& where, Reach reach) const {
        // The limit below is slightly more than half the cell's diagonal, so it covers the block's
        // corners: a cell size of 1 gives 0.71.
        const float half = grid.cellSize() * 0.5f;
        for (const auto& ref : grid.blocks) {
            const SceneObject* b = ref.get();
            if (b && reach(b->transform().position().xy()) < half * 1.42f) {
                warn(std::string("the ") + kind + " at " + where + " lies over a block; skipped");
                return true;
            }
        }
        return false;
    }
    static std::string at(Vector2 p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

    // Makes the object under the placer and records it, so that clearPieces can destroy it at the
    // next build. Without a template the caller gets null and skips the entry silently.
    SceneObject* piece(const platform::Template* tmpl, Vector2 position, float scale) {
        if (!tmpl) return nullptr;
        SceneObject& o =
            self.engine().instantiate(*tmpl, {position.x, position.y, 0}, 0, &self.sceneObject());
        o.transform().setLocalScale({scale, scale, 1});
        self.m_pieces.emplace_back(&o);
        return &o;
    }

    void bumpers(const std::vector<BumperEntry>& list) {
        for (const BumperEntry& item : list) {
            const Vector2 centre = world(item.at);
            // Measures from the bumper's rim to the block's centre. With a cell size of 1, a
            // radius of 1 at distance 1.5 leaves 0.5, under the limit of 0.71, so the bumper is
            // skipped.
            if (overBlock("bumper", at(item.at),
                          [&](Vector2 c) { return (c - centre).magnitude() - item.radius; }))
                continue;
            SceneObject* o = piece(self.bumperTemplate, centre, item.radius);
            if (!o) continue;
            if (auto* kick = o->getComponent<AddForce>()) kick->m_force = item.force;
            placed(PieceKind::Bumper);
        }
    }

    void wells(const std::vector<WellEntry>& list) {
        for (const WellEntry& item : list) {
            // Wells are not tested against the blocks, so one may lie over them.
            SceneObject* o = piece(self.wellTemplate, world(item.at), item.radius);
            if (!o) continue;
            if (auto* well = o->getComponent<GravityWell>()) {
                well->radius = item.radius;
                well->pull = item.pull;
                well->lift = item.lift;
            }
            placed(PieceKind::Well);
        }
    }

    void walls(const std::vector<WallEntry>& list) {
        for (const WallEntry& item : list) {
            std::vector<Vector2> points;
            for (Vector2 p : item.points)
                points.push_back(world(p));
            // An entry needs at least one point for front() and back(). The tolerance lets ends
            // that differ only by rounding still close the wall.
            const bool closed = (points.front() - points.back()).magnitude() < 1e-3f;
            // Inside a closed wall the reach is 0, so a block shut in by it is found however far
            // it is from the chain.
            auto reach = [&](Vector2 c) {
                const ChainDistance d = chainDistance(points, c);
                return closed && d.inside ? 0.0f : d.distance;
            };
            if (overBlock("wall", at(item.points.front()), reach)) continue;
            Vector2 low = points.front(), high = points.front();
            for (Vector2 p : points) {
                low = {std::min(low.x, p.x), std::min(low.y, p.y)};
                high = {std::max(high.x, p.x), std::max(high.y, p.y)};
            }
            const Vector2 centre = (low + high) * 0.5f;
            // The object stands at the centre, so its points become relative to it: x from 2 to 6
            // turns into -2 to 2. The box's low and high stay in world units.
            for (Vector2& p : points)
                p = p - centre;
            SceneObject* o = piece(self.wallTemplate, centre, 1);
            if (!o) continue;
            auto* polygon = o->getComponent<platform::PolygonCollider2D>();
            if (polygon) polygon->setPoints(points);
            // In step from the first physics step on, before the first frame's copy.
            if (auto* edge = o->getComponent<platform::EdgeCollider2D>()) edge->setPoints(points);
            if (auto* r = o->getComponentInChildren<platform::SpriteRenderer>()) {
                // Leaves room for the stroke, which reaches 0.28 units past the outer points. A 4
                // by 2 wall gets a picture of 40 by 24 pixels shown at 5 by 3 units, so it lines
                // up with the colliders.
                const Vector2 margin{0.5f, 0.5f};
                r->setTexture(wallPicture(points, low - centre - margin, high - low + margin * 2, closed));
                r->size = high - low + margin * 2;
                r->setColor(self.wallColor);
            }
            placed(PieceKind::Wall);
        }
    }

    void placed(PieceKind kind) {
        if (std::find(self.m_placed.begin(), self.m_placed.end(), kind) == self.m_placed.end())
            self.m_placed.push_back(kind);
    }
};

// onDisable must run while m_grid is still the old grid, or that one would go on calling Apply. A
// disabled placer only stores the grid. Nothing is built here: pieces come with the next
// onConvert.
void PiecePlacer::setGrid(TextureToTemplateGrid* grid) {
    const bool listening = isActiveAndEnabled();
    if (listening) onDisable();
    m_grid = grid;
    if (listening) onEnable();
}

void PiecePlacer::onEnable() {
    if (TextureToTemplateGrid* grid = m_grid.get()) grid->onConvert.add(this, &PiecePlacer::Apply);
}

void PiecePlacer::onDisable() {
    if (TextureToTemplateGrid* grid = m_grid.get()) grid->onConvert.remove(this, &PiecePlacer::Apply);
}

// Destroys the pieces but only forgets the marked blocks, which the grid made.
void PiecePlacer::clearPieces() {
    for (auto& ref : m_pieces)
        if (SceneObject* o = ref.get()) engine().destroy(*o);
    m_pieces.clear();
    m_blocks.clear();
    m_placed.clear();
}

void PiecePlacer::Apply() {
    clearPieces();
    TextureToTemplateGrid* grid = m_grid.get();
    if (!grid) return;
    const auto blockCount = static_cast<int32_t>(grid->blocks.size());
    const std::shared_ptr<platform::Texture>& sprite = grid->sprite();
    // A missing picture, source or entry ends as null: the level's points are then just its number
    // of blocks.
    const LevelPieces* pieces = sprite && piecesSource ? piecesSource(sprite->name()) : nullptr;
    int32_t extra = 0;
    if (pieces) {
        Build build{*this, *grid, sprite->name(), sprite->width(), sprite->height(), 0, {}, {}};
        build.fires(pieces->fires);
        build.switches(pieces->switches);
        build.bumpers(pieces->bumpers);
        build.wells(pieces->wells);
        build.walls(pieces->walls);
        extra = build.extraPoints;
        // Enum order is also the order of PieceKinds, which onPlaced promises.
        std::sort(m_placed.begin(), m_placed.end());
        std::string kinds;
        for (PieceKind kind : m_placed)
            kinds += std::string(kinds.empty() ? "" : ", ") + pieceKindName(kind);
        platform::Log::info("PiecePlacer - " + sprite->name() + ": " +
                            (kinds.empty() ? "none placed" : kinds));
    }
    // 40 blocks with a fire worth 5 and a switch worth 3 give 40 + 4 + 2 = 46. Set before onPlaced
    // is raised, so its listeners can read the new total.
    if (m_levelPoints) m_levelPoints->Set(blockCount + extra);
    if (onPlaced.hasListeners()) onPlaced.raise(m_placed);
}

} // namespace Game
