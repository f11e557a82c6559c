// The creative cache directory's budget: a walk of one flat folder, oldest first out.
#include "crosspromo/src/TevFileCache.h"

#include "crosspromo/TevLogs.h"
#include "crosspromo/src/TevTools.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace TevKit {

namespace {

// One directory entry as read during the walk; `written` is the age by which Trim orders its
// removals.
struct CachedFile {
    std::filesystem::path path;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
};

// The error_code form of the iterator makes a folder that cannot be opened give an empty list
// instead of an exception. Subfolders are neither listed nor entered.
std::vector<CachedFile> listFiles() {
    std::vector<CachedFile> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(TevTools::CacheDirectory(), ec)) {
        std::error_code fileError;
        if (!entry.is_regular_file(fileError)) continue;
        CachedFile file{entry.path(), entry.file_size(fileError), entry.last_write_time(fileError)};
        if (!fileError) files.push_back(std::move(file));
    }
    return files;
}

void removeFile(const CachedFile& file, const char* why) {
    std::error_code ec;
    std::filesystem::remove(file.path, ec);
    if (ec)
        TevLogs::LogError("TevFileCache - cannot remove " + file.path.string() + ": " + ec.message());
    else
        TevLogs::Log("TevFileCache - removed " + file.path.filename().string() + " (" + why + ")",
                     LogLevel::ALL_EVENTS);
}

} // namespace

// With a budget of 100 bytes and files of 50, 40 and 30 from oldest to newest, the total is 120:
// the 50 goes, 70 remain and the loop stops. Busy files count towards the total but are passed
// over, so newer files may leave in their place.
void TevFileCache::Trim(std::size_t maxBytes, const Paths& busy) {
    std::vector<CachedFile> files = listFiles();
    std::uintmax_t total = 0;
    for (const auto& file : files)
        total += file.size;
    if (total <= maxBytes) return;
    std::sort(files.begin(), files.end(),
              [](const CachedFile& a, const CachedFile& b) { return a.written < b.written; });
    TevLogs::LogWarning("TevFileCache - the creative cache holds " + std::to_string(total) +
                        " bytes, over its budget of " + std::to_string(maxBytes) +
                        "; removing the oldest files");
    for (const auto& file : files) {
        if (total <= maxBytes) break;
        // Matched as a full path string, so callers must spell paths just as the directory walk
        // does.
        if (busy.contains(file.path.string())) continue;
        removeFile(file, "over the cache budget");
        total -= file.size;
    }
}

// Age and size play no part here: an empty `keep` clears every listed file except the busy ones.
void TevFileCache::RemoveAllBut(const Paths& keep, const Paths& busy) {
    for (const auto& file : listFiles()) {
        const std::string path = file.path.string();
        if (!keep.contains(path) && !busy.contains(path)) removeFile(file, "no longer configured");
    }
}

// Walks the folder afresh on each call; no running total is kept.
std::uintmax_t TevFileCache::Size() {
    std::uintmax_t total = 0;
    for (const auto& file : listFiles())
        total += file.size;
    return total;
}

} // namespace TevKit
