// One entry of a chance-based spawner's lists: what to spawn or release, where, and how likely.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "shared/IntVariable.h"

#include <cstddef>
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
// list counts its holders itself, without atomics (the engine runs on its main thread), so
// that a holder is one pointer.
class TemplateInstanceList {
public:
    using const_iterator = std::vector<TemplateInstance>::const_iterator;

    TemplateInstanceList() = default;
    TemplateInstanceList(const TemplateInstanceList& other) noexcept : m_shared(other.m_shared) {
        if (m_shared) ++m_shared->holders;
    }
    TemplateInstanceList(TemplateInstanceList&& other) noexcept
        : m_shared(std::exchange(other.m_shared, nullptr)) {}
    TemplateInstanceList& operator=(TemplateInstanceList other) noexcept {
        std::swap(m_shared, other.m_shared);
        return *this;
    }
    ~TemplateInstanceList() { clear(); }

    const_iterator begin() const { return entries().begin(); }
    const_iterator end() const { return entries().end(); }
    std::size_t size() const { return m_shared ? m_shared->entries.size() : 0; }
    bool empty() const { return size() == 0; }
    const TemplateInstance& operator[](std::size_t i) const { return m_shared->entries[i]; }

    void push_back(TemplateInstance entry) { own().push_back(std::move(entry)); }
    void clear() {
        if (m_shared && --m_shared->holders == 0) delete m_shared;
        m_shared = nullptr;
    }
    // The entry to change, in this list alone.
    TemplateInstance& edit(std::size_t i) { return own()[i]; }

private:
    struct Shared {
        std::vector<TemplateInstance> entries;
        std::size_t holders = 1;
    };

    const std::vector<TemplateInstance>& entries() const {
        static const std::vector<TemplateInstance> none;
        return m_shared ? m_shared->entries : none;
    }
    std::vector<TemplateInstance>& own() {
        if (!m_shared) {
            m_shared = new Shared;
        } else if (m_shared->holders > 1) {
            Shared* copy = new Shared{m_shared->entries};
            --m_shared->holders;
            m_shared = copy;
        }
        return m_shared->entries;
    }

    Shared* m_shared = nullptr;
};

} // namespace Game
