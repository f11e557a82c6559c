// The history of panels left behind, as the classes they are registered under: a stack
// that can also lose an entry from anywhere (a panel closed by hand while under others).
#pragma once

#include <algorithm>
#include <typeindex>
#include <vector>

namespace Game::UI {

class PanelHistory {
public:
    void Push(std::type_index type) { m_items.push_back(type); }
    // The caller checks Count() first: popping an empty history is a programming error.
    std::type_index Pop() {
        std::type_index top = m_items.back();
        m_items.pop_back();
        return top;
    }
    std::type_index Peek() const { return m_items.back(); }
    int Count() const { return static_cast<int>(m_items.size()); }
    bool Empty() const { return m_items.empty(); }
    void Clear() { m_items.clear(); }
    bool Contains(std::type_index type) const {
        return std::find(m_items.begin(), m_items.end(), type) != m_items.end();
    }
    // Removes the uppermost entry of this class; false when there is none.
    bool Remove(std::type_index type) {
        auto it = std::find(m_items.rbegin(), m_items.rend(), type);
        if (it == m_items.rend()) return false;
        m_items.erase(std::next(it).base());
        return true;
    }
    // Bottom (the oldest) first.
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<std::type_index> m_items;
};

} // namespace Game::UI
