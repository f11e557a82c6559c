// Object: the base of scene objects and components. An object a Ref names holds a slot of the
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

    // Bytes the handle table takes from the heap now (for tests and benchmarks).
    static std::size_t handleTableBytes() noexcept;

private:
    friend class Engine;
    friend class SceneObject;
    template <class T> friend class Ref;

    // The slots, a page at a time: a level change needs room for two grids while it runs,
    // and the pages the old grid emptied go back to the heap. A page that is not there reads
    // as the empty page (generation 0, no object). Slot 0 is never handed out: an empty Ref
    // names it with generation 0, so reading one needs no test of its own.
    static constexpr std::uint32_t PageBits = 12;
    static constexpr std::uint32_t PageSlots = 1u << PageBits;
    union Target {
        Object* object;
        std::uint32_t nextFree; // a free slot's: 1 + the next free slot of its page, 0 for none
    };
    // Generations apart from objects: a slot costs 12 bytes, not 16.
    struct HandlePage {
        std::uint32_t generation[PageSlots];
        Target target[PageSlots];
    };
    static HandlePage s_emptyPage;
    static inline HandlePage* s_noPages[1] = {&s_emptyPage};
    static inline HandlePage** s_pages = s_noPages;
    static std::uint32_t generationOf(std::uint32_t index) {
        return s_pages[index >> PageBits]->generation[index & (PageSlots - 1)];
    }
    static Object* lookup(std::uint32_t index, std::uint32_t generation) {
        const HandlePage& page = *s_pages[index >> PageBits];
        const std::uint32_t slot = index & (PageSlots - 1);
        return page.generation[slot] == generation ? page.target[slot].object : nullptr;
    }
    struct HandleTable; // which pages are made and where their free slots are
    // Frees the slot: every reference to this object reads as absent from now on.
    void expire() noexcept;

    // The object's slot, taken by the first Ref made to it: most components of a level's
    // thousands of blocks are never named by one.
    std::uint32_t handleForRef() const;
    static constexpr std::uint32_t Gone = ~0u; // expired: a Ref made from now on reads empty

    mutable std::uint32_t m_handle = 0; // 0: no slot yet
    bool m_destroying = false;
};

template <class T> using Owned = std::unique_ptr<T, Object::Deleter>;

} // namespace platform
