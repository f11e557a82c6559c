// Per-renderer overrides of material properties (the "_Color" a block is painted with).
// Applying a block to a renderer copies its values, so one block can serve many renderers.
#pragma once

#include "platform/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

class PropertyBlock {
public:
    void setColor(std::string_view name, Color value) { m_colors.set(name, value); }
    // The stored colour, or transparent black when the block has no such property.
    Color getColor(std::string_view name) const {
        const Color* c = m_colors.find(name);
        return c ? *c : Color::clear();
    }
    bool hasColor(std::string_view name) const { return m_colors.find(name) != nullptr; }
    void setFloat(std::string_view name, float value) { m_floats.set(name, value); }
    float getFloat(std::string_view name) const {
        const float* f = m_floats.find(name);
        return f ? *f : 0.0f;
    }
    bool hasFloat(std::string_view name) const { return m_floats.find(name) != nullptr; }

    bool isEmpty() const { return m_colors.empty() && m_floats.empty(); }
    // How many overrides it holds, colours and numbers together.
    std::size_t size() const { return m_colors.size() + m_floats.size(); }
    void clear() {
        m_colors.clear();
        m_floats.clear();
    }

private:
    // Property names are interned once (there are a handful), so an override is a number
    // and its value: a renderer's block stays small and copying one never copies strings.
    static uint32_t idOf(std::string_view name);

    // A block holds one override nearly always (thousands of blocks per level): it lives
    // inline, so making and copying blocks does not touch the heap.
    template <class V> class Entries {
    public:
        const V* find(std::string_view name) const;
        void set(std::string_view name, V value);
        bool empty() const { return m_count == 0; }
        std::size_t size() const { return m_count; }
        void clear() {
            m_count = 0;
            m_more.clear();
        }

    private:
        // The value stored under an interned name, or null.
        const V* slot(uint32_t id) const;
        struct Entry {
            uint32_t id = 0;
            V value{};
        };
        Entry m_first;
        uint32_t m_count = 0; // m_first, then m_more
        std::vector<Entry> m_more;
    };

    Entries<Color> m_colors;
    Entries<float> m_floats;
};

} // namespace platform
