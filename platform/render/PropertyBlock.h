// Per-renderer overrides of material properties (the "_Color" a block is painted with).
// Applying a block to a renderer copies its values, so one block can serve many renderers.
#pragma once

#include "platform/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class PropertyBlock {
public:
    void setColor(std::string_view name, Color value);
    // The stored colour, or transparent black when the block has no such property.
    Color getColor(std::string_view name) const;
    bool hasColor(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    bool hasFloat(std::string_view name) const;

    bool isEmpty() const { return m_colors.empty() && m_floats.empty(); }
    void clear();

private:
    template <class V> struct Entry {
        std::string name;
        V value;
    };
    std::vector<Entry<Color>> m_colors;
    std::vector<Entry<float>> m_floats;
};

} // namespace platform
