// A scene object: name, physics layer, active flag, transform and its components.
// Objects are owned by their scene; everyone else holds a Ref<SceneObject>.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ObjectName.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Component;
class Engine;
class Scene;

class SceneObject : public Object {
public:
    // The components in the order they were added. A pointer and two counts, the array from
    // the pool: a level makes one for each of thousands of blocks.
    class ComponentList {
    public:
        ComponentList() = default;
        ~ComponentList();
        ComponentList(const ComponentList&) = delete;
        ComponentList& operator=(const ComponentList&) = delete;

        const Owned<Component>* begin() const { return m_items; }
        const Owned<Component>* end() const { return m_items + m_size; }
        std::size_t size() const { return m_size; }
        bool empty() const { return m_size == 0; }
        const Owned<Component>& operator[](std::size_t index) const { return m_items[index]; }

    private:
        friend class SceneObject;
        friend class Engine;
        void reserve(std::size_t count);
        void push_back(Owned<Component> component);
        // Takes the component out, the others keeping their order, and destroys it.
        void erase(const Component& component);

        Owned<Component>* m_items = nullptr;
        std::uint32_t m_size = 0;
        std::uint32_t m_capacity = 0;
    };

    // In the scene the engine puts it in: the object reaches its engine through it.
    SceneObject(Scene& scene, std::string_view name);
    ~SceneObject() override;

    const std::string& name() const { return m_name.str(); }
    void setName(std::string_view name) { m_name = ObjectName(name); }
    int layer() const { return m_layer; }
    void setLayer(int layer);
    const std::string& tag() const;
    void setTag(std::string_view tag);

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    Engine& engine() const;
    Scene* scene() const { return m_scene; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    // Runs enable/disable hooks of this object's subtree at once.
    void setActive(bool active);

    // Adds a component. Outside a template build its creation and enable steps run at once;
    // inside a build they run when the build completes, after every field has been set.
    template <class T, class... A> T& addComponent(A&&... args) {
        T* component = new T(std::forward<A>(args)...);
        component->Component::m_componentType = detail::componentType<T>();
        attach(Owned<Component>(component));
        return *component;
    }
    template <class T> T* getComponent() const {
        for (auto& c : m_components)
            if (T* t = c->template as<T>()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (T* t = c->template as<T>()) out.push_back(t);
        return out;
    }
    template <class T> T* getComponentInParent() const {
        for (const Transform* t = &m_transform; t; t = t->parent())
            if (T* found = t->sceneObject().getComponent<T>()) return found;
        return nullptr;
    }
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (T* found = getComponent<T>()) return found;
        for (Transform* child : m_transform.children()) {
            SceneObject& o = child->sceneObject();
            if (!includeInactive && !o.activeInHierarchy()) continue;
            if (T* found = o.getComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        for (T* c : getComponents<T>())
            out.push_back(c);
        for (Transform* child : m_transform.children()) {
            SceneObject& o = child->sceneObject();
            if (includeInactive || o.activeInHierarchy()) o.getComponentsInChildren<T>(out, includeInactive);
        }
    }
    const ComponentList& components() const { return m_components; }
    // Room for this many components: a template made by thousands (the level's blocks) grows
    // its list once instead of by doubling.
    void reserveComponents(size_t count) { m_components.reserve(count); }

    // Creates a child object (no components yet) under this one.
    SceneObject& createChild(std::string name);

private:
    friend class Engine;
    friend class Component;
    friend class Transform;
    friend class Scene;
    void attach(Owned<Component> component);
    void onParentChanged();
    void moveSubtree(Scene& from, Scene& to);

    // The flags first: they fill the room left after the base's own flag.
    bool m_activeSelf : 1 = true;
    bool m_activeInHierarchy : 1 = false; // true once the object has entered a running scene and is active
    bool m_inWorld : 1 = false;           // entered a scene (creation steps may run)
    std::uint16_t m_tag = 0;              // its number among the tags given, 0 "Untagged"
    int m_layer = 0;
    std::uint32_t m_sceneSlot = 0; // place in the scene's list: removal finds it without a search
    Scene* m_scene;
    ObjectName m_name; // shared: the blocks of a level all bear their template's
    Transform m_transform;
    ComponentList m_components;
};

} // namespace platform
