#include "platform/render/PropertyBlock.h"

namespace platform {

template <class V>
template <class Self>
auto* PropertyBlock::Entries<V>::lookup(Self& self, std::string_view name) {
    decltype(&self.m_inline[0].value) found = nullptr;
    for (size_t i = 0; i < self.m_count && !found; ++i) {
        auto& e = i < InlineCount ? self.m_inline[i] : self.m_more[i - InlineCount];
        if (e.name == name) found = &e.value;
    }
    return found;
}

template <class V> const V* PropertyBlock::Entries<V>::find(std::string_view name) const {
    return lookup(*this, name);
}

template <class V> void PropertyBlock::Entries<V>::set(std::string_view name, V value) {
    if (V* existing = lookup(*this, name)) {
        *existing = value;
        return;
    }
    if (m_count < InlineCount)
        m_inline[m_count] = Entry{std::string(name), value};
    else
        m_more.push_back(Entry{std::string(name), value});
    ++m_count;
}

template class PropertyBlock::Entries<Color>;
template class PropertyBlock::Entries<float>;

} // namespace platform
