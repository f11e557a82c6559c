// The persistent data folder in the browser: a folder of emscripten's file system kept in
// IndexedDB. Files are written there as anywhere (atomically: temporary file, then rename);
// every rename under the folder marks it changed, and the frame loop then copies the folder
// to IndexedDB in one transaction, so a closed tab keeps the old or the new state whole.
// Storage that is full or refused is a log line and a note on the page; play goes on.
#pragma once

#include <functional>

namespace platform::BrowserStorage {

// Mounts `folder`, fills it from IndexedDB, then calls `ready` (also when IndexedDB is
// refused: then the folder lives in memory for this visit).
void mount(const char* folder, std::function<void()> ready);
// Copies the folder to IndexedDB when a file in it changed since the last copy.
void flushIfChanged();
// Copies it now (the page is being hidden or the run ends).
void flush();

} // namespace platform::BrowserStorage
