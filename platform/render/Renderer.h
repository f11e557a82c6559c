// The base of everything the world draws: a sorting order, a shared material and the
// per-renderer property overrides. A renderer takes part in drawing while it is enabled
// on an active object; the RenderSystem sorts and batches what the cameras see.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/PropertyBlock.h"

#include <cstddef>
#include <memory>

namespace platform {

class RenderBatch;
class RenderSystem;
class Texture;

class Renderer : public Component {
public:
    // The colour property blocks are painted with.
    static constexpr const char* ColorProperty = "_Color";

    std::shared_ptr<Material> sharedMaterial;
    // Lower orders draw first (further back); equal orders draw back to front by z. Few
    // renderers leave the default 0 (no block does): any other is kept in the extras.
    int sortingOrder() const { return m_extras ? m_extras->sortingOrder : 0; }
    void setSortingOrder(int order);

    // Copies the block's values into this renderer.
    void setPropertyBlock(const PropertyBlock& block);
    // Replaces dest's contents with this renderer's overrides.
    void getPropertyBlock(PropertyBlock& dest) const;
    void clearPropertyBlock() { setPropertyBlock(PropertyBlock{}); }
    bool hasPropertyBlock() const {
        return m_hasColorOverride || (m_extras && !m_extras->properties.isEmpty());
    }

    // "_Color" from the overrides, else the material's colour, else white.
    Color baseColor() const {
        if (m_hasColorOverride) return colorOverride();
        return sharedMaterial ? sharedMaterial->color : Color::white();
    }

    // Appends this renderer's geometry; worldToPixels maps world x, y to display pixels.
    virtual void draw(RenderBatch& batch, const Affine2D& worldToPixels) const = 0;

protected:
    using Component::Component;
    // "_Color" from the overrides in 8 bits, or null without one. It is converted when the
    // overrides are set: a level's blocks keep theirs frame after frame.
    const Color32* colorOverrideBits() const { return m_hasColorOverride ? &m_colorOverrideBits : nullptr; }
    // A picture of this renderer's own, or null.
    Texture* ownTexture() const { return m_extras ? m_extras->texture.get() : nullptr; }
    void setOwnTexture(std::shared_ptr<Texture> texture);
    // A colour of this renderer's own that multiplies its base colour; white without one.
    Color tint() const { return m_extras ? m_extras->tint : Color::white(); }
    void setTint(Color tint);
    // Subclasses that override these must call them: they register with the RenderSystem.
    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderSystem;
    // A level has thousands of renderers: the fields are laid out to leave no holes.
    // A place in the RenderSystem's list: a list of a billion renderers is far off.
    void setSlot(std::size_t slot) { m_slot = static_cast<int>(slot & 0x3fffffffu); }

    int m_slot : 31 = -1; // place in the RenderSystem's list while registered, else -1
    bool m_hasColorOverride : 1 = false;
    // "_Color" in 8 bits, read every frame. A block's colour is its pixel's, which the 8 bits
    // give back exactly; any other is kept as it was given beside them, in the extras.
    Color32 m_colorOverrideBits;
    // What few renderers have: overrides beyond "_Color", a picture or a tint of their own.
    // The thousands of blocks of a level have only "_Color", kept inline, and none of this.
    struct Extras {
        PropertyBlock properties;   // every override when there is more than "_Color", else empty
        bool hasExactColor = false; // "_Color" is exactColor: its 8 bits do not give it back
        Color exactColor;
        std::shared_ptr<Texture> texture;
        Color tint = Color::white();
        int sortingOrder = 0;
    };
    Extras& extras();
    void dropEmptyExtras();
    Color colorOverride() const {
        return m_extras && m_extras->hasExactColor ? m_extras->exactColor : m_colorOverrideBits.toColor();
    }

    std::unique_ptr<Extras> m_extras;
};

} // namespace platform
