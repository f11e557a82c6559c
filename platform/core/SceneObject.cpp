#include "platform/core/SceneObject.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <memory>

namespace platform {

namespace {
// Every tag ever given, by number, "Untagged" first: a game has a handful. A deque never
// moves what it holds, so a tag read stays valid. Main thread only, like every object.
std::deque<std::string>& tags() {
    static auto* table = new std::deque<std::string>{"Untagged"};
    return *table; // never freed: objects destroyed during the program's exit still read theirs
}
} // namespace

SceneObject::SceneObject(Scene& scene, std::string_view name)
    : m_scene(&scene), m_name(name), m_transform(*this) {}

Engine& SceneObject::engine() const {
    return m_scene->engine();
}

const std::string& SceneObject::tag() const {
    return tags()[m_tag];
}

void SceneObject::setTag(std::string_view tag) {
    auto& table = tags();
    auto found = std::find(table.begin(), table.end(), tag);
    if (found == table.end()) {
        if (table.size() > std::numeric_limits<decltype(m_tag)>::max()) {
            Log::error("SceneObject - too many tags; " + name() + " keeps " + this->tag() + ", not " +
                       std::string(tag));
            return;
        }
        found = table.emplace(table.end(), tag);
    }
    m_tag = static_cast<decltype(m_tag)>(found - table.begin());
}

SceneObject::~SceneObject() {
    // Children are destroyed with their parent, so only the link to a parent can remain.
    if (m_transform.parent()) {
        m_transform.parent()->removeChild(m_transform);
        m_transform.leaveParent();
    }
    for (Transform* child : m_transform.children())
        child->leaveParent();
}

void SceneObject::setLayer(int layer) {
    if (layer == m_layer) return;
    m_layer = layer;
    m_transform.layerChanged();
}

void SceneObject::setActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    if (!m_inWorld) return;
    if (active)
        engine().activateTree(*this);
    else
        engine().deactivateTree(*this);
}

void SceneObject::attach(Owned<Component> component) {
    Component& c = *component;
    c.m_owner = this;
    m_components.push_back(std::move(component));
    engine().componentAttached(c);
}

SceneObject& SceneObject::createChild(std::string name) {
    return engine().createObject(std::move(name), this);
}

// Every object of the subtree listed in `from` moves: a child left behind would be dropped
// with the old scene while its parent, now in the other one, still holds it.
void SceneObject::moveSubtree(Scene& from, Scene& to) {
    if (m_scene == &from) {
        to.add(from.take(*this));
        m_scene = &to;
    }
    for (Transform* t : m_transform.children())
        t->sceneObject().moveSubtree(from, to);
}

void SceneObject::onParentChanged() {
    if (!m_inWorld) return;
    Transform* parent = m_transform.parent();
    // A re-parented object follows its new parent's scene.
    if (parent && parent->sceneObject().m_scene != m_scene)
        if (Scene* to = parent->sceneObject().m_scene) moveSubtree(*m_scene, *to);
    bool shouldBeActive = m_activeSelf && (!parent || parent->sceneObject().m_activeInHierarchy);
    if (shouldBeActive && !m_activeInHierarchy)
        engine().activateTree(*this);
    else if (!shouldBeActive && m_activeInHierarchy)
        engine().deactivateTree(*this);
}

// ---------------------------------------------------------------------------------------
// The component list

SceneObject::ComponentList::~ComponentList() {
    std::destroy_n(m_items, m_size); // first to last, the order they were added
    if (m_items) pool::deallocate(m_items, m_capacity * sizeof(Owned<Component>));
}

void SceneObject::ComponentList::reserve(std::size_t count) {
    if (count <= m_capacity) return;
    auto* grown = static_cast<Owned<Component>*>(pool::allocate(count * sizeof(Owned<Component>)));
    std::uninitialized_move_n(m_items, m_size, grown);
    std::destroy_n(m_items, m_size);
    if (m_items) pool::deallocate(m_items, m_capacity * sizeof(Owned<Component>));
    m_items = grown;
    m_capacity = static_cast<std::uint32_t>(count);
}

void SceneObject::ComponentList::push_back(Owned<Component> component) {
    // Most objects carry a few components: one allocation, not three (unless a template
    // reserved its own count first).
    if (m_size == m_capacity) reserve(m_capacity == 0 ? 4 : 2 * std::size_t{m_capacity});
    std::construct_at(m_items + m_size, std::move(component));
    ++m_size;
}

void SceneObject::ComponentList::erase(const Component& component) {
    for (std::uint32_t i = 0; i < m_size; ++i) {
        if (m_items[i].get() != &component) continue;
        Owned<Component> taken = std::move(m_items[i]);
        std::move(m_items + i + 1, m_items + m_size, m_items + i);
        std::destroy_at(m_items + --m_size);
        return; // the list is whole again before the component's destructor runs
    }
}

} // namespace platform
