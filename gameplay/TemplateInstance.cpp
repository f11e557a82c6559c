#include "gameplay/TemplateInstance.h"

#include <deque>

namespace Game {

// Every list by its place (place 0 is no list), and the places free for reuse. A deque: a
// list keeps its address while others are added. Never destroyed, so that a list that
// outlives the program's static objects still finds it.
struct TemplateInstanceList::Table {
    std::deque<Shared> lists = std::deque<Shared>(1);
    std::vector<std::uint32_t> free;

    static Table& instance() {
        static Table* const table = new Table;
        return *table;
    }
    std::uint32_t make(std::vector<TemplateInstance> entries) {
        std::uint32_t place;
        if (free.empty()) {
            place = static_cast<std::uint32_t>(lists.size());
            lists.emplace_back();
        } else {
            place = free.back();
            free.pop_back();
        }
        lists[place] = Shared{std::move(entries), 1};
        return place;
    }
    void release(std::uint32_t place) {
        Shared& list = lists[place];
        if (--list.holders > 0) return;
        list.entries = {};
        free.push_back(place);
    }
};

TemplateInstanceList::Shared& TemplateInstanceList::shared() const {
    return Table::instance().lists[m_place];
}

const std::vector<TemplateInstance>& TemplateInstanceList::entries() const {
    return shared().entries; // place 0 holds no entries
}

void TemplateInstanceList::clear() {
    if (m_place) Table::instance().release(m_place);
    m_place = 0;
}

std::vector<TemplateInstance>& TemplateInstanceList::own() {
    Table& table = Table::instance();
    if (!m_place) {
        m_place = table.make({});
    } else if (shared().holders > 1) {
        const std::uint32_t copy = table.make(shared().entries);
        --shared().holders;
        m_place = copy;
    }
    return shared().entries;
}

} // namespace Game
