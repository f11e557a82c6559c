// The level builder: every pixel of the level picture that is not fully transparent
// becomes one block made from the block template, coloured like the pixel. The grid is
// centred on the builder and scaled down so that the picture fits maxSize; the number of
// blocks is published in a shared variable and onConvert is raised after each build.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/render/PropertyBlock.h"
#include "platform/render/Texture.h"
#include "shared/IntVariable.h"
#include "shared/LevelPictureList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Game {

class TextureToTemplateGrid : public platform::Component {
public:
    using LevelList = LevelPictureList::LevelList;
    static constexpr int MaxPictureSide = LevelPictureList::MaxPictureSide;

    // The scene objects of the last build, in creation order.
    std::vector<platform::Ref<platform::SceneObject>> blocks;
    // Shared by every block of the current build; a new one per build.
    std::shared_ptr<platform::PropertyBlock> propertyBlock;
    platform::Event<> onConvert;

    // Where the level pictures come from (the game configuration's list). Returning null
    // means there is no list; unset, there is none.
    std::function<const LevelList*()> levelsSource;
    // The saved level number, read once before the first frame; unset, it is 1 (a new player).
    std::function<int32_t()> savedLevelSource;

    const std::shared_ptr<platform::Texture>& sprite() const { return m_sprite; }
    void setSprite(std::shared_ptr<platform::Texture> sprite) { m_sprite = std::move(sprite); }
    const platform::Template* blockTemplate() const { return m_template; }
    void setBlockTemplate(const platform::Template* blockTemplate) { m_template = blockTemplate; }
    float maxSize() const { return m_maxSize; }
    void setMaxSize(float maxSize) { m_maxSize = maxSize; }
    const std::shared_ptr<IntVariable>& objectNumber() const { return m_objectNumber; }
    void setObjectNumber(std::shared_ptr<IntVariable> objectNumber) {
        m_objectNumber = std::move(objectNumber);
    }

    // Chooses the picture for a level index. An index below 0, or at or past the last
    // picture's own index, draws any picture at random: a new draw per call, except that a
    // level drawn last keeps its picture where the engine has LevelRecords. Without a list,
    // or with an empty one, the current picture stays.
    void SetSpriteToApplicationLevel(int32_t level);
    // Removes the previous grid and builds the grid of the current picture.
    void Convert();
    void Init(int32_t level);
    // Destroys (at the end of the frame) every block that still exists, then empties the list.
    // Their colliders leave the physics world at once.
    void DestroyAll();

    // The block the last build made for pixel (x, y) of its picture (x right, y up from the
    // bottom-left pixel); null for a transparent pixel, one outside the picture, or after
    // DestroyAll.
    platform::SceneObject* blockAt(int x, int y) const;
    // Where pixel (x, y), or any point in pixels, sits in the builder's local space.
    platform::Vector2 cellPosition(platform::Vector2 pixel) const;
    // The last build's scale factor: the size of one block.
    float cellSize() const { return m_cellSize; }

protected:
    void start() override;

private:
    std::shared_ptr<platform::Texture> m_sprite;
    const platform::Template* m_template = nullptr;
    float m_maxSize = 64;
    std::shared_ptr<IntVariable> m_objectNumber;
    // Per pixel of the last build, its block's index in `blocks` (-1: none), row by row.
    std::vector<int32_t> m_cells;
    int m_cellsWidth = 0, m_cellsHeight = 0;
    float m_cellSize = 1;
};

} // namespace Game
