// A scene: the root objects built by one scene recipe. The engine keeps the active
// scene plus one extra scene for objects that survive scene changes.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

class SceneObject;

class Scene {
public:
    Scene(std::string name, int buildIndex) : m_name(std::move(name)), m_buildIndex(buildIndex) {}
    const std::string& name() const { return m_name; }
    int buildIndex() const { return m_buildIndex; }
    bool isLoaded() const { return m_loaded; }

    // Root objects in creation order.
    std::vector<SceneObject*> rootObjects() const;
    // Every object of the scene, roots and descendants, in creation order.
    const std::vector<std::shared_ptr<SceneObject>>& objects() const { return m_objects; }
    SceneObject* find(std::string_view name) const;

private:
    friend class Engine;
    friend class SceneObject;
    std::string m_name;
    int m_buildIndex;
    bool m_loaded = false;
    std::vector<std::shared_ptr<SceneObject>> m_objects;
};

// Progress of an asynchronous scene load.
struct SceneLoad {
    std::string sceneName;
    bool isDone = false;
    float progress = 0;
};

} // namespace platform
