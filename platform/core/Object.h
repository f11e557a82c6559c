// Object: the base of scene objects and components. Every live object holds a slot of the
// handle table; a Ref<T> names that slot and the generation it had, so a destroyed object
// reads as absent through every reference to it with one compare and no counting.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

namespace platform {

template <class T> class Ref;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True from the moment destruction is requested; the object is removed at the end of the frame.
    bool isDestroying() const { return m_destroying; }

    // Scene objects and components come and go by thousands at a level change: from the pool.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* object, std::size_t bytes) noexcept;
    static void* operator new(std::size_t bytes, std::align_val_t alignment);
    static void operator delete(void* object, std::size_t bytes, std::align_val_t alignment) noexcept;

    // Owns an object: references to it read as absent before its destructor runs.
    struct Deleter {
        template <class T> void operator()(T* object) const noexcept { destroy(object); }
        static void destroy(Object* object) noexcept;
    };

private:
    friend class Engine;
    friend class SceneObject;
    template <class T> friend class Ref;

    // The slots of live objects, by index. Slot 0 is never handed out: an empty Ref names it
    // with generation 0, so reading one needs no test of its own.
    struct Handle {
        Object* object;
        std::uint32_t generation;
        std::uint32_t nextFree;
    };
    static inline Handle s_none{nullptr, 0, 0};
    static inline Handle* s_handles = &s_none;
    static Object* lookup(std::uint32_t index, std::uint32_t generation) {
        const Handle& h = s_handles[index];
        return h.generation == generation ? h.object : nullptr;
    }
    // Frees the slot: every reference to this object reads as absent from now on.
    void expire() noexcept;

    std::uint32_t m_handle = 0;
    bool m_destroying = false;
};

template <class T> using Owned = std::unique_ptr<T, Object::Deleter>;

} // namespace platform
