#include "gameplay/TextureToTemplateGrid.h"

#include "data/LevelRecords.h"
#include "gameplay/SetRendererColor.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Game {

void TextureToTemplateGrid::start() {
    SetSpriteToApplicationLevel(savedLevelSource ? savedLevelSource() : 1);
    Convert();
}

void TextureToTemplateGrid::Init(int32_t level) {
    SetSpriteToApplicationLevel(level);
    Convert();
}

void TextureToTemplateGrid::SetSpriteToApplicationLevel(int32_t level) {
    const LevelList* levels = levelsSource ? levelsSource() : nullptr;
    if (!levels || levels->empty()) return;
    const int32_t count = static_cast<int32_t>(levels->size());
    // The last picture is only ever drawn at random: its own index counts as past the end.
    if (level >= 0 && level < count - 1) {
        m_sprite = (*levels)[static_cast<size_t>(level)];
        return;
    }
    // A level past the fixed pictures keeps the picture drawn for it, so a relaunch on that
    // level shows the same one; a kept name the list no longer has draws again.
    LevelRecords* records = engine().service<LevelRecords>();
    if (records && level >= 0)
        if (std::optional<std::string> kept = records->keptPicture(level))
            for (const auto& picture : *levels)
                if (picture && picture->name() == *kept) {
                    m_sprite = picture;
                    return;
                }
    std::uniform_int_distribution<int32_t> pick(0, count - 1);
    m_sprite = (*levels)[static_cast<size_t>(pick(engine().random()))];
    if (records && level >= 0 && m_sprite) records->keepPicture(level, m_sprite->name());
}

namespace {
// What getComponentsInChildren<Collider2D> finds (the object's own, then its active
// descendants'), added to the caller's list: no list of its own for each of thousands of blocks.
void collectColliders(const platform::SceneObject& object, std::vector<platform::Collider2D*>& out) {
    for (const auto& c : object.components())
        if (auto* collider = c->as<platform::Collider2D>()) out.push_back(collider);
    for (const platform::Transform* child : object.transform().children())
        if (child->sceneObject().activeInHierarchy()) collectColliders(child->sceneObject(), out);
}
} // namespace

void TextureToTemplateGrid::DestroyAll() {
    // The blocks' colliders leave the physics world at once, so the next grid's first step
    // never holds both grids; the objects themselves go at the end of the frame. Newest first:
    // each shape is then the head of its shared body's list, found without a walk.
    std::vector<platform::Collider2D*> colliders;
    for (auto ref = blocks.rbegin(); ref != blocks.rend(); ++ref)
        if (platform::SceneObject* block = ref->get()) {
            colliders.clear();
            collectColliders(*block, colliders);
            for (auto c = colliders.rbegin(); c != colliders.rend(); ++c)
                (*c)->setEnabled(false);
        }
    for (auto& ref : blocks)
        if (platform::SceneObject* block = ref.get()) engine().destroy(*block);
    blocks.clear();
    m_cells.clear();
}

platform::SceneObject* TextureToTemplateGrid::blockAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_cellsWidth || y >= m_cellsHeight || m_cells.empty()) return nullptr;
    const int32_t index =
        m_cells[static_cast<size_t>(y) * static_cast<size_t>(m_cellsWidth) + static_cast<size_t>(x)];
    return index < 0 ? nullptr : blocks[static_cast<size_t>(index)].get();
}

platform::Vector2 TextureToTemplateGrid::cellPosition(platform::Vector2 pixel) const {
    return {(pixel.x - static_cast<float>(m_cellsWidth) / 2.0f) * m_cellSize,
            (pixel.y - static_cast<float>(m_cellsHeight) / 2.0f) * m_cellSize};
}

void TextureToTemplateGrid::Convert() {
    propertyBlock = std::make_shared<platform::PropertyBlock>();
    DestroyAll();
    if (!m_sprite) return;

    const int width = m_sprite->width();
    const int height = m_sprite->height();
    if (width > MaxPictureSide || height > MaxPictureSide) {
        platform::Log::warning("TextureToTemplateGrid - level picture '" + m_sprite->name() + "' is " +
                               std::to_string(width) + "x" + std::to_string(height) + ", larger than " +
                               std::to_string(MaxPictureSide) + " pixels a side; not built");
        return;
    }
    // The height decides first, so a picture larger both ways may end up wider than maxSize.
    float f = 1;
    if (m_maxSize < static_cast<float>(height))
        f = m_maxSize / static_cast<float>(height);
    else if (m_maxSize < static_cast<float>(width))
        f = m_maxSize / static_cast<float>(width);

    m_cellsWidth = width;
    m_cellsHeight = height;
    m_cellSize = f;
    m_cells.assign(static_cast<size_t>(width) * static_cast<size_t>(height), -1);

    const float halfW = static_cast<float>(width) / 2.0f;
    const float halfH = static_cast<float>(height) / 2.0f;
    const platform::Vector3 origin = transform().position();
    const std::vector<platform::Color32>& pixels = m_sprite->pixels();
    platform::Engine& e = engine();
    platform::SceneObject& self = sceneObject();
    // The pixel list has row 0 at the bottom: x right and y up keep the picture upright.
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const platform::Color32 pixel =
                pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            if (pixel.a == 0) continue;
            if (!m_template) {
                // No block can be made: the build ends here, with no count and no onConvert.
                platform::Log::error("TextureToTemplateGrid - no block template; the level is not built");
                return;
            }
            platform::SceneObject& block = e.instantiate(*m_template, origin, 0, &self);
            platform::Transform& t = block.transform();
            t.setLocalPosition({(static_cast<float>(x) - halfW) * f, (static_cast<float>(y) - halfH) * f, 0});
            m_cells[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                static_cast<int32_t>(blocks.size());
            blocks.emplace_back(&block);
            if (auto* colour = block.getComponentInChildren<SetRendererColor>())
                colour->Init(propertyBlock, pixel.toColor());
            const float s = f * t.localScale().x;
            t.setLocalScale({s, s, s});
        }
    }

    if (m_objectNumber) m_objectNumber->Set(static_cast<int32_t>(blocks.size()));
    if (onConvert.hasListeners()) onConvert.raise();
}

} // namespace Game
