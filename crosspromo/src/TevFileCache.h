// Internal to the cross-promotion kit: keeps the creative cache directory inside its budget.
// The oldest files leave first; files of placements the configuration no longer names leave
// when a new configuration arrives. A file being written is never touched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

namespace TevKit {

class TevFileCache {
public:
    // Full paths of files that must stay whatever their age (downloads under way).
    using Paths = std::set<std::string>;

    // Removes the least recently written files until the directory holds at most `maxBytes`.
    static void Trim(std::size_t maxBytes, const Paths& busy);
    // Removes every file that is neither in `keep` nor in `busy`.
    static void RemoveAllBut(const Paths& keep, const Paths& busy);
    // Bytes the directory holds now.
    static std::uintmax_t Size();
};

} // namespace TevKit
