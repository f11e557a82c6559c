// Object: the base of scene objects and components. Ref<T>: a weak reference that
// reads as empty once its object has been destroyed (never a dangling pointer).
#pragma once

#include <memory>
#include <type_traits>

namespace platform {

class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True from the moment destruction is requested; the object is removed at the end of the frame.
    bool isDestroying() const { return m_destroying; }

private:
    friend class Engine;
    friend class SceneObject;
    bool m_destroying = false;
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) m_ptr = std::shared_ptr<T>(object->weak_from_this().lock(), object);
    }
    Ref(T& object) : Ref(&object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return m_ptr.lock().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }

    template <class U> Ref<U> as() const { return Ref<U>(dynamic_cast<U*>(get())); }

private:
    std::weak_ptr<T> m_ptr;
};

} // namespace platform
