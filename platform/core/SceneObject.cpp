#include "platform/core/SceneObject.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

#include <mutex>
#include <set>

namespace platform {

namespace {
// One stored copy of every tag ever given; the set's nodes never move.
const std::string& internTag(std::string_view tag) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> tags;
    std::lock_guard lock(mutex);
    auto it = tags.find(tag);
    if (it == tags.end()) it = tags.emplace(tag).first;
    return *it;
}
} // namespace

SceneObject::SceneObject(Engine& engine, std::string_view name)
    : m_engine(engine), m_name(name), m_tag(&untaggedTag()), m_transform(*this) {}

const std::string& SceneObject::untaggedTag() {
    static const std::string& untagged = internTag("Untagged");
    return untagged;
}

void SceneObject::setTag(std::string_view tag) {
    m_tag = &internTag(tag);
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
        m_engine.activateTree(*this);
    else
        m_engine.deactivateTree(*this);
}

void SceneObject::attach(Owned<Component> component) {
    Component& c = *component;
    c.m_owner = this;
    // Most objects carry a few components: one allocation, not three (unless a template
    // reserved its own count first).
    if (m_components.capacity() == 0) m_components.reserve(4);
    m_components.push_back(std::move(component));
    m_engine.componentAttached(c);
}

SceneObject& SceneObject::createChild(std::string name) {
    return m_engine.createObject(std::move(name), this);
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
        m_engine.activateTree(*this);
    else if (!shouldBeActive && m_activeInHierarchy)
        m_engine.deactivateTree(*this);
}

} // namespace platform
