#include "platform/core/ObjectPool.h"

#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define CORVEL_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVEL_POOL_BYPASS 1
#endif
#endif

namespace platform::pool {

namespace {

std::size_t s_inUse = 0;
std::size_t s_chunkBytes = 0;

#ifndef CORVEL_POOL_BYPASS
constexpr std::size_t Granule = 16; // the heap's own alignment
constexpr std::size_t ClassCount = LargestSlot / Granule;

struct FreeSlot {
    FreeSlot* next;
};

struct SizeClass;

struct Chunk {
    SizeClass* owner;
    FreeSlot* free;  // slots given back, last first
    char* untouched; // slots past here were never handed out
    char* end;
    std::uint32_t live;     // slots handed out
    std::uint32_t capacity; // slots it has
    bool listed;            // on the owner's list of chunks with room
    Chunk* prev;
    Chunk* next;
};
constexpr std::size_t HeaderBytes = (sizeof(Chunk) + Granule - 1) / Granule * Granule;

// Trivially destructible: objects destroyed during the program's exit still give slots back.
struct SizeClass {
    Chunk* withRoom; // chunks that can hand out a slot, the one to use first at the head
};
SizeClass s_classes[ClassCount];

void link(SizeClass& cls, Chunk& chunk) {
    chunk.prev = nullptr;
    chunk.next = cls.withRoom;
    if (cls.withRoom) cls.withRoom->prev = &chunk;
    cls.withRoom = &chunk;
    chunk.listed = true;
}

void unlink(SizeClass& cls, Chunk& chunk) {
    if (chunk.prev)
        chunk.prev->next = chunk.next;
    else
        cls.withRoom = chunk.next;
    if (chunk.next) chunk.next->prev = chunk.prev;
    chunk.prev = chunk.next = nullptr;
    chunk.listed = false;
}

Chunk& newChunk(SizeClass& cls, std::size_t slotBytes) {
    auto* memory = static_cast<char*>(::operator new(ChunkBytes, std::align_val_t(ChunkBytes)));
    s_chunkBytes += ChunkBytes;
    auto* chunk = new (memory) Chunk{};
    chunk->owner = &cls;
    chunk->untouched = memory + HeaderBytes;
    chunk->end = memory + ChunkBytes;
    chunk->capacity = static_cast<std::uint32_t>((ChunkBytes - HeaderBytes) / slotBytes);
    link(cls, *chunk);
    return *chunk;
}
#endif

} // namespace

void* allocate(std::size_t bytes) {
    ++s_inUse;
#ifdef CORVEL_POOL_BYPASS
    return ::operator new(bytes);
#else
    if (bytes == 0 || bytes > LargestSlot) return ::operator new(bytes);
    SizeClass& cls = s_classes[(bytes - 1) / Granule];
    const std::size_t slotBytes = ((bytes - 1) / Granule + 1) * Granule;
    Chunk& chunk = cls.withRoom ? *cls.withRoom : newChunk(cls, slotBytes);
    void* slot;
    if (chunk.free) {
        slot = chunk.free;
        chunk.free = chunk.free->next;
    } else {
        slot = chunk.untouched;
        chunk.untouched += slotBytes;
    }
    ++chunk.live;
    if (!chunk.free && static_cast<std::size_t>(chunk.end - chunk.untouched) < slotBytes) unlink(cls, chunk);
    return slot;
#endif
}

void deallocate(void* slot, std::size_t bytes) noexcept {
    --s_inUse;
#ifdef CORVEL_POOL_BYPASS
    (void)bytes;
    ::operator delete(slot);
#else
    if (bytes == 0 || bytes > LargestSlot) return ::operator delete(slot);
    auto* chunk = reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(slot) & ~(ChunkBytes - 1));
    SizeClass& cls = *chunk->owner;
    auto* freed = static_cast<FreeSlot*>(slot);
    freed->next = chunk->free;
    chunk->free = freed;
    // Only a chunk more than half full takes new slots; an emptier one is left to drain. A
    // level change builds the new grid while the old one lives: refilling the chunk the old
    // build ended in would tie it to the new grid, and one more such chunk would stay after
    // every change. A chunk more than half full of one grid is at most half full of the next.
    const bool takesSlots = --chunk->live > chunk->capacity / 2;
    if (takesSlots && !chunk->listed) link(cls, *chunk);
    if (!takesSlots && chunk->listed && chunk->live > 0) unlink(cls, *chunk);
    if (chunk->live > 0) return;
    // An empty chunk goes back to the heap at once, unless it is the only room its class has
    // left: a level change would otherwise hold the old grid's memory until the next build.
    if (cls.withRoom == chunk && !chunk->next) return;
    if (chunk->listed) unlink(cls, *chunk);
    s_chunkBytes -= ChunkBytes;
    ::operator delete(chunk, std::align_val_t(ChunkBytes));
#endif
}

std::size_t slotsInUse() noexcept {
    return s_inUse;
}

std::size_t chunkBytes() noexcept {
    return s_chunkBytes;
}

} // namespace platform::pool
