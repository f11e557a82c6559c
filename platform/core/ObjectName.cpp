#include "platform/core/ObjectName.h"

#include <unordered_map>

namespace platform {

namespace {
// Keyed by a view of the entry's own text: the entry outlives its key.
std::unordered_map<std::string_view, ObjectName::Entry*>& table() {
    static auto* entries = new std::unordered_map<std::string_view, ObjectName::Entry*>();
    return *entries; // never freed: objects destroyed during the program's exit still let go
}
} // namespace

ObjectName::ObjectName(std::string_view text) {
    auto& entries = table();
    auto found = entries.find(text);
    if (found == entries.end()) {
        auto* entry = new Entry{std::string(text)};
        found = entries.emplace(entry->text, entry).first;
    }
    m_entry = found->second;
    ++m_entry->holders;
}

ObjectName::ObjectName(const ObjectName& other) noexcept : m_entry(other.m_entry) {
    ++m_entry->holders;
}

ObjectName& ObjectName::operator=(const ObjectName& other) noexcept {
    ++other.m_entry->holders; // first: assigning a name to itself keeps it
    release();
    m_entry = other.m_entry;
    return *this;
}

ObjectName::~ObjectName() {
    release();
}

void ObjectName::release() noexcept {
    if (--m_entry->holders > 0) return;
    table().erase(m_entry->text);
    delete m_entry;
}

std::size_t ObjectName::storedCount() {
    return table().size();
}

} // namespace platform
