// One entry of a chance-based spawner's lists: what to spawn or release, where, and how likely.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "shared/IntVariable.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Game {

struct TemplateInstance {
    // The object acted on: for a list of templates the template to spawn (sceneTemplate),
    // for a list of cached objects the existing scene object to release (sceneObject).
    // An entry without the one its list needs is empty. A cached entry may name the
    // template its object is made from, by an owner that makes it only when it is needed.
    platform::Ref<platform::SceneObject> sceneObject;
    const platform::Template* sceneTemplate = nullptr;
    platform::Vector3 offset{};
    float random = 0;
    // When set, its live value is the chance in percent instead of `random`.
    std::shared_ptr<IntVariable> randomReference;

    float chance() const {
        return randomReference ? static_cast<float>(randomReference->runtimeValue) : random;
    }
};

// A spawner's list of entries. Copies share one list until one of them is changed, which
// then gets its own: the thousands of blocks made from one template carry the template's
// lists without a copy each, and a block that fills in an entry changes only its own. The
// lists live in one table and count their holders there (the engine runs on its main
// thread: no atomics), so that a holder is only its list's place in the table.
class TemplateInstanceList {
public:
    using const_iterator = std::vector<TemplateInstance>::const_iterator;

    TemplateInstanceList() = default;
    TemplateInstanceList(const TemplateInstanceList& other) noexcept : m_place(other.m_place) {
        if (m_place) ++shared().holders;
    }
    TemplateInstanceList(TemplateInstanceList&& other) noexcept : m_place(std::exchange(other.m_place, 0)) {}
    TemplateInstanceList& operator=(TemplateInstanceList other) noexcept {
        std::swap(m_place, other.m_place);
        return *this;
    }
    ~TemplateInstanceList() { clear(); }

    const_iterator begin() const { return entries().begin(); }
    const_iterator end() const { return entries().end(); }
    std::size_t size() const { return entries().size(); }
    bool empty() const { return size() == 0; }
    const TemplateInstance& operator[](std::size_t i) const { return entries()[i]; }

    void push_back(TemplateInstance entry) { own().push_back(std::move(entry)); }
    void clear();
    // The entry to change, in this list alone.
    TemplateInstance& edit(std::size_t i) { return own()[i]; }

private:
    struct Shared {
        std::vector<TemplateInstance> entries;
        std::uint32_t holders = 0;
    };
    struct Table;
    Shared& shared() const;
    const std::vector<TemplateInstance>& entries() const;
    std::vector<TemplateInstance>& own();

    std::uint32_t m_place = 0; // in the table of lists; 0 for none
};

} // namespace Game
