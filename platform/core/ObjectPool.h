// Recycled memory for scene objects and components. A level change tears down and builds
// thousands of blocks of the same few sizes at once; the general heap spends more on that
// churn (splitting, merging and sorting its free blocks) than the objects spend on their own
// work. Here each size class hands out slots from chunks of its own; a chunk whose last slot
// comes back returns to the heap (but a class's last chunk), so what a level holds after a
// change is what it holds as built.
//
// Main thread only, like every object of the engine. Under AddressSanitizer every slot is
// its own heap block, so that a use after free is still caught.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace platform {

namespace pool {
// Larger requests (and over-aligned ones) go straight to the heap.
inline constexpr std::size_t LargestSlot = 1024;
// Aligned to its own size, so a slot finds its chunk by masking its address: no per-slot header.
inline constexpr std::size_t ChunkBytes = 16 * 1024;
void* allocate(std::size_t bytes);
void deallocate(void* slot, std::size_t bytes) noexcept;
// Slots handed out and not yet given back, over every size class (for tests and benchmarks).
std::size_t slotsInUse() noexcept;
// Bytes of the chunks taken from the heap, in use or empty (0 where every slot is a heap block).
std::size_t chunkBytes() noexcept;
} // namespace pool

template <class T> struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U> PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if constexpr (alignof(T) > alignof(std::max_align_t))
            return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(alignof(T))));
        else
            return static_cast<T*>(pool::allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if constexpr (alignof(T) > alignof(std::max_align_t))
            ::operator delete(p, n * sizeof(T), std::align_val_t(alignof(T)));
        else
            pool::deallocate(p, n * sizeof(T));
    }
    template <class U> bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
};

// make_shared from the pool: the object and its control block share one slot.
template <class T, class... A> std::shared_ptr<T> makePooled(A&&... args) {
    return std::allocate_shared<T>(PoolAllocator<T>{}, std::forward<A>(args)...);
}

} // namespace platform
