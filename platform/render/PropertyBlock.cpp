// Overrides are few per block (usually only "_Color"), so a flat list beats a map.
#include "platform/render/PropertyBlock.h"

#include <algorithm>

namespace platform {

namespace {
template <class List> auto findEntry(List& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [name](const auto& e) { return e.name == name; });
}

template <class List, class V> void setEntry(List& list, std::string_view name, V value) {
    if (auto it = findEntry(list, name); it != list.end()) it->value = value;
    else list.push_back({std::string(name), value});
}

template <class List, class V> V getEntry(const List& list, std::string_view name, V missing) {
    auto it = findEntry(list, name);
    return it != list.end() ? it->value : missing;
}
} // namespace

void PropertyBlock::setColor(std::string_view name, Color value) { setEntry(m_colors, name, value); }
Color PropertyBlock::getColor(std::string_view name) const { return getEntry(m_colors, name, Color::clear()); }
bool PropertyBlock::hasColor(std::string_view name) const { return findEntry(m_colors, name) != m_colors.end(); }

void PropertyBlock::setFloat(std::string_view name, float value) { setEntry(m_floats, name, value); }
float PropertyBlock::getFloat(std::string_view name) const { return getEntry(m_floats, name, 0.0f); }
bool PropertyBlock::hasFloat(std::string_view name) const { return findEntry(m_floats, name) != m_floats.end(); }

void PropertyBlock::clear() {
    m_colors.clear();
    m_floats.clear();
}

} // namespace platform
