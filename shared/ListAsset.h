// A shared list of live components (the damagers and damageables in play). Components add
// themselves when enabled and remove themselves when disabled; the list holds weak
// references, so an entry whose component is gone reads as null instead of dangling.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Game {

template <class T> class ListAsset {
public:
    ListAsset() = default;
    virtual ~ListAsset() = default;
    ListAsset(const ListAsset&) = delete;
    ListAsset& operator=(const ListAsset&) = delete;

    // The element at position i; null when i is out of range or its component is gone.
    T* Item(int32_t i) const {
        if (i < 0 || i >= count()) return nullptr;
        return objects[static_cast<size_t>(i)].get();
    }
    T* operator[](int32_t i) const { return Item(i); }
    int32_t count() const { return static_cast<int32_t>(objects.size()); }

    // The same item may be added more than once.
    void Add(T* item) {
        objects.emplace_back(item);
        onAdded.raise();
    }
    // Removes the first occurrence, if any.
    void Remove(T* item) {
        auto it =
            std::find_if(objects.begin(), objects.end(), [item](const auto& r) { return r.get() == item; });
        if (it != objects.end()) objects.erase(it);
    }
    void Clear() { objects.clear(); }

    // After each Add, with the item already listed (a cap on the count can act at once).
    platform::Event<> onAdded;

protected:
    std::vector<platform::Ref<T>> objects;
};

} // namespace Game
