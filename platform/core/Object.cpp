#include "platform/core/Object.h"

#include "platform/core/ObjectPool.h"

#include <cstring>

namespace platform {

namespace {
// Main thread only, like every object of the engine. The table outlives every object: it is
// never freed, so an object destroyed during the program's exit still finds its slot.
struct HandleTable {
    std::uint32_t size = 1; // slot 0 is the empty reference's
    std::uint32_t capacity = 1;
    std::uint32_t firstFree = 0; // 0: none
};
HandleTable s_table;
} // namespace

Object::Object() {
    if (s_table.firstFree == 0 && s_table.size == s_table.capacity) {
        const std::uint32_t capacity = s_table.capacity * 2 < 1024 ? 1024 : s_table.capacity * 2;
        auto* grown = static_cast<Handle*>(::operator new(sizeof(Handle) * capacity));
        std::memcpy(grown, s_handles, sizeof(Handle) * s_table.size);
        if (s_handles != &s_none) ::operator delete(s_handles);
        s_handles = grown;
        s_table.capacity = capacity;
    }
    if (s_table.firstFree != 0) {
        m_handle = s_table.firstFree;
        s_table.firstFree = s_handles[m_handle].nextFree;
    } else {
        m_handle = s_table.size++;
        s_handles[m_handle].generation = 0;
    }
    Handle& h = s_handles[m_handle];
    h.object = this;
    // Generation 0 is never live: a reference made before the slot's first use reads empty.
    if (++h.generation == 0) h.generation = 1;
    h.nextFree = 0;
}

Object::~Object() {
    expire();
}

void Object::expire() noexcept {
    if (m_handle == 0) return;
    Handle& h = s_handles[m_handle];
    h.object = nullptr;
    ++h.generation;
    h.nextFree = s_table.firstFree;
    s_table.firstFree = m_handle;
    m_handle = 0;
}

void Object::Deleter::destroy(Object* object) noexcept {
    object->expire();
    delete object;
}

void* Object::operator new(std::size_t bytes) {
    return pool::allocate(bytes);
}

void Object::operator delete(void* object, std::size_t bytes) noexcept {
    pool::deallocate(object, bytes);
}

void* Object::operator new(std::size_t bytes, std::align_val_t alignment) {
    return ::operator new(bytes, alignment);
}

void Object::operator delete(void* object, std::size_t bytes, std::align_val_t alignment) noexcept {
    (void)bytes;
    ::operator delete(object, alignment);
}

} // namespace platform
