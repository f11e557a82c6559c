/*
 * Answers root and name queries by walking the scene's object list in order, handing out pointers
 * the scene still owns.
 */
#include "platform/core/Scene.h"

#include "platform/core/SceneObject.h"

namespace platform {

std::vector<SceneObject*> Scene::rootObjects() const {
    std::vector<SceneObject*> roots;
    for (auto& o : m_objects)
        if (!o->transform().parent()) roots.push_back(o.get());
    return roots;
}

// With duplicate names, the first one not being destroyed wins.
SceneObject* Scene::find(std::string_view name) const {
    for (auto& o : m_objects)
        if (o->name() == name && !o->isDestroying()) return o.get();
    return nullptr;
}

} // namespace platform
