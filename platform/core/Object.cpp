#include "platform/core/Object.h"

#include "platform/core/ObjectPool.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {

Object::HandlePage Object::s_emptyPage{};

// Main thread only, like every object of the engine. The table outlives every object: it is
// never freed, so an object destroyed during the program's exit still finds its slot.
struct Object::HandleTable {
    struct PageInfo {
        std::uint32_t live;      // slots handed out (slot 0 of page 0 counts as one, forever)
        std::uint32_t untouched; // slots from here on were not handed out since the page was made
        std::uint32_t firstFree; // 1 + the first free slot, 0 for none
        std::uint32_t floor;     // the highest generation the page has given, kept while it is away
    };
    static inline PageInfo firstInfo[1] = {{0, 0, 0, 0}};
    static inline PageInfo* info = firstInfo;
    static inline std::uint32_t pageCount = 1;
    static inline std::uint32_t capacity = 1; // of the page list and of its infos
    static inline std::uint32_t withRoom =
        0; // the lowest page that may have a free slot: new objects go there
    static inline std::size_t madePages = 0;

    static bool made(std::uint32_t page) { return s_pages[page] != &s_emptyPage; }
    static bool hasRoom(std::uint32_t page) {
        return !made(page) || info[page].firstFree != 0 || info[page].untouched < PageSlots;
    }
    static void addPage() {
        if (pageCount == capacity) {
            const std::uint32_t grown = capacity * 2;
            auto* pages = static_cast<HandlePage**>(::operator new(sizeof(HandlePage*) * grown));
            auto* infos = static_cast<PageInfo*>(::operator new(sizeof(PageInfo) * grown));
            std::memcpy(pages, s_pages, sizeof(HandlePage*) * pageCount);
            std::memcpy(infos, info, sizeof(PageInfo) * pageCount);
            if (s_pages != s_noPages) {
                ::operator delete(s_pages);
                ::operator delete(info);
            }
            s_pages = pages;
            info = infos;
            capacity = grown;
        }
        s_pages[pageCount] = &s_emptyPage;
        info[pageCount] = {0, 0, 0, 0};
        ++pageCount;
    }
    static void makePage(std::uint32_t index) {
        auto* page = static_cast<HandlePage*>(::operator new(sizeof(HandlePage)));
        // Every slot starts at the highest generation the page gave, which no Ref holds: a Ref
        // from before the page went to the heap never reads a newcomer, and no target is read
        // before its slot's first object, but the empty Ref's (slot 0 of page 0).
        std::fill(std::begin(page->generation), std::end(page->generation), info[index].floor);
        page->target[0].object = nullptr;
        s_pages[index] = page;
        info[index].live = info[index].untouched = index == 0 ? 1 : 0;
        info[index].firstFree = 0;
        ++madePages;
    }
    static void releasePage(std::uint32_t index) {
        HandlePage* page = s_pages[index];
        s_pages[index] = &s_emptyPage;
        ::operator delete(page);
        --madePages;
    }
};

Object::Object() = default;

std::uint32_t Object::handleForRef() const {
    if (m_handle == Gone) return 0;
    if (m_handle != 0) return m_handle;
    using T = HandleTable;
    while (T::withRoom < T::pageCount && !T::hasRoom(T::withRoom))
        ++T::withRoom;
    if (T::withRoom == T::pageCount) T::addPage();
    const std::uint32_t pageIndex = T::withRoom;
    if (!T::made(pageIndex)) T::makePage(pageIndex);
    HandlePage& page = *s_pages[pageIndex];
    T::PageInfo& info = T::info[pageIndex];
    std::uint32_t slot;
    if (info.firstFree != 0) {
        slot = info.firstFree - 1;
        info.firstFree = page.target[slot].nextFree;
    } else {
        slot = info.untouched++;
    }
    ++info.live;
    page.target[slot].object = const_cast<Object*>(this);
    // Generation 0 is never live: a reference made before the slot's first use reads empty.
    if (++page.generation[slot] == 0) page.generation[slot] = 1;
    m_handle = pageIndex << PageBits | slot;
    return m_handle;
}

Object::~Object() {
    expire();
}

void Object::expire() noexcept {
    const std::uint32_t handle = std::exchange(m_handle, Gone);
    if (handle == 0 || handle == Gone) return;
    const std::uint32_t pageIndex = handle >> PageBits, slot = handle & (PageSlots - 1);
    using T = HandleTable;
    HandlePage& page = *s_pages[pageIndex];
    T::PageInfo& info = T::info[pageIndex];
    if (++page.generation[slot] > info.floor) info.floor = page.generation[slot];
    page.target[slot].nextFree = info.firstFree;
    info.firstFree = slot + 1;
    --info.live;
    // At most one emptied page stays made: the one new objects go to next, so that an object
    // coming and going each frame does not take a page from the heap each time.
    if (pageIndex < T::withRoom) {
        const std::uint32_t previous = T::withRoom;
        T::withRoom = pageIndex;
        if (previous < T::pageCount && T::made(previous) && T::info[previous].live == 0)
            T::releasePage(previous);
    }
    if (info.live == 0 && pageIndex != T::withRoom) T::releasePage(pageIndex);
}

std::size_t Object::handleTableBytes() noexcept {
    using T = HandleTable;
    const std::size_t list =
        s_pages == s_noPages ? 0 : (sizeof(HandlePage*) + sizeof(T::PageInfo)) * T::capacity;
    return T::madePages * sizeof(HandlePage) + list;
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
