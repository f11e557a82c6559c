/*
 * Keeps a renderer's overrides small and registers it for drawing. The "_Color" override sits
 * inline in 8 bits; anything rarer goes into one heap record, made when first needed. Replacing
 * the overrides or removing the texture frees that record once all its values are defaults, while
 * the tint and order setters leave it in place. Enabling and disabling enter and remove the
 * renderer in the RenderSystem's list.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

#include <cstring>

namespace platform {

namespace {
// Whether the 8 bits give the colour back bit for bit (a negative zero or a NaN they do not).
bool givesBack(Color32 bits, Color colour) {
    const Color back = bits.toColor();
    return std::memcmp(&back, &colour, sizeof back) == 0;
}
} // namespace

void Renderer::setPropertyBlock(const PropertyBlock& block) {
    m_hasColorOverride = block.hasColor(ColorProperty);
    const Color colour = m_hasColorOverride ? block.getColor(ColorProperty) : Color{};
    m_colorOverrideBits = Color32::fromColor(colour);
    // The size counts "_Color" too: a block of "_Color" and one other property gives 2 != 1, so
    // the whole block is stored.
    const bool more = block.size() != (m_hasColorOverride ? 1u : 0u);
    const bool inexact = m_hasColorOverride && !givesBack(m_colorOverrideBits, colour);
    if (more || inexact) {
        Extras& e = extras();
        if (more)
            e.properties = block;
        else
            e.properties.clear();
        e.hasExactColor = inexact;
        e.exactColor = colour;
    } else if (m_extras) {
        // The texture, tint and sorting order are not part of the block and may keep the record
        // alive.
        m_extras->properties.clear();
        m_extras->hasExactColor = false;
        dropEmptyExtras();
    }
}

void Renderer::getPropertyBlock(PropertyBlock& dest) const {
    // The stored block already includes "_Color", so a plain copy is complete.
    if (m_extras && !m_extras->properties.isEmpty()) {
        dest = m_extras->properties;
        return;
    }
    dest.clear();
    if (m_hasColorOverride) dest.setColor(ColorProperty, colorOverride());
}

void Renderer::setOwnTexture(std::shared_ptr<Texture> texture) {
    if (texture)
        extras().texture = std::move(texture);
    else if (m_extras) {
        m_extras->texture.reset();
        dropEmptyExtras();
    }
}

void Renderer::setSortingOrder(int order) {
    if (m_extras)
        m_extras->sortingOrder = order;
    else if (order != 0)
        extras().sortingOrder = order;
}

// Kept once made: a tint animated through white makes no record at every pass.
void Renderer::setTint(Color tint) {
    if (m_extras)
        m_extras->tint = tint;
    else if (!(tint == Color::white()))
        extras().tint = tint;
}

Renderer::Extras& Renderer::extras() {
    if (!m_extras) m_extras = std::make_unique<Extras>();
    return *m_extras;
}

void Renderer::dropEmptyExtras() {
    // Callers must have checked that m_extras is set.
    if (m_extras->properties.isEmpty() && !m_extras->hasExactColor && !m_extras->texture &&
        m_extras->tint == Color::white() && m_extras->sortingOrder == 0)
        m_extras.reset();
}

void Renderer::onEnable() {
    if (RenderSystem* system = engine().system<RenderSystem>()) system->addRenderer(*this);
}

void Renderer::onDisable() {
    // The slot is already -1 when the system let go of this renderer first, in makeRoom or its
    // destructor.
    if (m_slot < 0) return;
    if (RenderSystem* system = engine().system<RenderSystem>()) system->removeRenderer(*this);
}

} // namespace platform
