/*
 * Stores overrides as pairs of id and value, the first inline and later ones in a vector, with
 * names turned into ids by one table that all blocks share.
 */
#include "platform/render/PropertyBlock.h"

#include <algorithm>
#include <string>

namespace platform {

uint32_t PropertyBlock::idOf(std::string_view name) {
    static std::vector<std::string> names;
    // An id is the name's index; names are only ever appended, so ids handed out earlier stay
    // valid.
    auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) found = names.emplace(names.end(), name);
    return static_cast<uint32_t>(found - names.begin());
}

template <class V> const V* PropertyBlock::Entries<V>::slot(uint32_t id) const {
    if (m_count == 0) return nullptr;
    if (m_first.id == id) return &m_first.value;
    for (const Entry& e : m_more)
        if (e.id == id) return &e.value;
    return nullptr;
}

template <class V> const V* PropertyBlock::Entries<V>::find(std::string_view name) const {
    // An empty block answers without looking up or interning the name.
    return m_count == 0 ? nullptr : slot(idOf(name));
}

template <class V> void PropertyBlock::Entries<V>::set(std::string_view name, V value) {
    const uint32_t id = idOf(name);
    // The count is tested first because clear() leaves the old id in m_first.
    if (m_count > 0 && m_first.id == id) {
        m_first.value = value;
        return;
    }
    for (Entry& e : m_more)
        if (e.id == id) {
            e.value = value;
            return;
        }
    if (m_count == 0)
        m_first = Entry{id, value};
    else
        m_more.push_back(Entry{id, value});
    ++m_count;
}

template class PropertyBlock::Entries<Color>;
template class PropertyBlock::Entries<float>;

} // namespace platform
