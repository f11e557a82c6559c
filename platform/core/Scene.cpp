#include "platform/core/Scene.h"

#include "platform/core/SceneObject.h"

namespace platform {

std::vector<SceneObject*> Scene::rootObjects() const {
    std::vector<SceneObject*> roots;
    for (auto& o : objects())
        if (!o->transform().parent()) roots.push_back(o.get());
    return roots;
}

SceneObject* Scene::find(std::string_view name) const {
    for (auto& o : objects())
        if (o->name() == name && !o->isDestroying()) return o.get();
    return nullptr;
}

void Scene::add(Owned<SceneObject> object) {
    object->m_sceneSlot = static_cast<std::uint32_t>(m_slots.size());
    m_slots.push_back(std::move(object));
}

Owned<SceneObject> Scene::take(const SceneObject& object) {
    Owned<SceneObject> owner = std::move(m_slots[object.m_sceneSlot]);
    ++m_emptySlots;
    // Objects that come and go at the end (effects, labels) leave no slots behind.
    while (!m_slots.empty() && !m_slots.back()) {
        m_slots.pop_back();
        --m_emptySlots;
    }
    return owner;
}

void Scene::compactIfSparse() {
    if (m_emptySlots * 4 <= m_slots.size()) return;
    std::erase_if(m_slots, [](const auto& o) { return !o; });
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        m_slots[i]->m_sceneSlot = static_cast<std::uint32_t>(i);
    m_emptySlots = 0;
    // A level change leaves room for two grids, the old one gone: keep room for one.
    if (m_slots.capacity() > 2 * m_slots.size()) m_slots.shrink_to_fit();
}

void Scene::clear() {
    m_slots.clear();
    m_emptySlots = 0;
}

} // namespace platform
