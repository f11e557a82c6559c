// A scene: the root objects built by one scene recipe. The engine keeps the active
// scene plus one extra scene for objects that survive scene changes.
#pragma once

#include "platform/core/Object.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Engine;
class SceneObject;

class Scene {
    using Slots = std::vector<Owned<SceneObject>>;

public:
    // The objects of a scene in creation order. Removing one empties its slot instead of
    // shifting every later object (a level holds thousands); the walk skips empty slots.
    class Objects {
    public:
        class iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = Owned<SceneObject>;
            using difference_type = std::ptrdiff_t;
            using pointer = const value_type*;
            using reference = const value_type&;
            iterator() = default;
            iterator(Slots::const_iterator at, Slots::const_iterator end) : m_at(at), m_end(end) {
                skipEmpty();
            }
            reference operator*() const { return *m_at; }
            pointer operator->() const { return &*m_at; }
            iterator& operator++() {
                ++m_at;
                skipEmpty();
                return *this;
            }
            iterator operator++(int) {
                iterator before = *this;
                ++*this;
                return before;
            }
            bool operator==(const iterator& o) const { return m_at == o.m_at; }

        private:
            void skipEmpty() {
                while (m_at != m_end && !*m_at)
                    ++m_at;
            }
            Slots::const_iterator m_at{}, m_end{};
        };
        explicit Objects(const Slots& slots) : m_slots(&slots) {}
        iterator begin() const { return {m_slots->begin(), m_slots->end()}; }
        iterator end() const { return {m_slots->end(), m_slots->end()}; }

    private:
        const Slots* m_slots;
    };

    Scene(Engine& engine, std::string name, int buildIndex)
        : m_engine(engine), m_name(std::move(name)), m_buildIndex(buildIndex) {}
    Engine& engine() const { return m_engine; }
    const std::string& name() const { return m_name; }
    int buildIndex() const { return m_buildIndex; }
    bool isLoaded() const { return m_loaded; }

    // Root objects in creation order.
    std::vector<SceneObject*> rootObjects() const;
    // Every object of the scene, roots and descendants, in creation order.
    Objects objects() const { return Objects(m_slots); }
    SceneObject* find(std::string_view name) const;

private:
    friend class Engine;
    friend class SceneObject;
    // Appends the object after every other; it learns its slot.
    void add(Owned<SceneObject> object);
    // Empties the object's slot and hands over its owner (dropping it destroys the object).
    Owned<SceneObject> take(const SceneObject& object);
    // Closes the empty slots, order kept, once they are a quarter of the list: a compaction
    // then costs at most four moves per removal since the last, and a walk visits at most a
    // third more slots than there are objects.
    void compactIfSparse();
    void clear();

    Engine& m_engine;
    std::string m_name;
    int m_buildIndex;
    bool m_loaded = false;
    Slots m_slots; // creation order; a removed object leaves an empty slot until compaction
    std::size_t m_emptySlots = 0;
};

// Progress of an asynchronous scene load.
struct SceneLoad {
    std::string sceneName;
    bool isDone = false;
    float progress = 0;
};

} // namespace platform
