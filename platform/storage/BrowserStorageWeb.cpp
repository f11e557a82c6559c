/*
 * Connects the C++ calls to emscripten's IDBFS. Mounting loads the folder from IndexedDB
 * asynchronously, and the exported function at the end then runs the callback kept in g_ready.
 * Afterwards a wrapper around FS.rename marks the folder changed, and a flush copies it back. Both
 * JavaScript functions share their state through Module.corvelStorage, so a flush before mounting
 * does nothing.
 */
#include "platform/storage/BrowserStorage.h"

#include "platform/core/Log.h"

#include <emscripten.h>

#include <string>
#include <utility>

namespace platform::BrowserStorage {

namespace {

std::function<void()> g_ready;

// clang-format off
EM_JS(void, mountInBrowser, (const char* folderText), {
    const folder = UTF8ToString(folderText);
    const note = (text) => {
        console.error(text);
        if (Module.showMessage) Module.showMessage(text);
    };
    Module.corvelStorage = {folder : folder, changed : false, syncing : false, again : false, broken : false};
    const storage = Module.corvelStorage;
    try {
        FS.mkdirTree(folder);
        FS.mount(IDBFS, {}, folder);
    } catch (e) {
        note("BrowserStorage - cannot keep the data folder: " + e + "; progress lasts this visit only");
        storage.broken = true;
        // On this path the callback runs before mount() returns, not later as after a sync.
        _corvel_storage_ready();
        return;
    }
    // Atomic writes end with a rename: that is when a file is whole and worth keeping. The
    // rename system call looks FS.rename up at each call, so this sees every one.
    const rename = FS.rename;
    FS.rename = (from, to) => {
        rename(from, to);
        if (to.startsWith(folder + "/")) storage.changed = true;
    };
    FS.syncfs(
        true, (error) => {
            if (error) {
                note("BrowserStorage - IndexedDB refused the saved data (" + error +
                     "); progress lasts this visit only");
                // Stops later flushes: copying out a folder that was not loaded could replace
                // saved data with an incomplete state.
                storage.broken = true;
            }
            _corvel_storage_ready();
        });
});
// clang-format on

// clang-format off
EM_JS(void, flushInBrowser, (int onlyIfChanged), {
    const storage = Module.corvelStorage;
    if (!storage || storage.broken) return;
    if (onlyIfChanged && !storage.changed) return;
    if (storage.syncing) {
        // Requests during a running copy are merged: three of them cause one further run, which
        // picks up files written since.
        storage.again = true;
        return;
    }
    storage.changed = false;
    storage.syncing = true;
    const run = () => FS.syncfs(
                           false, (error) => {
                               if (error) {
                                   const text = "BrowserStorage - cannot save to IndexedDB (" + error +
                                                "); play goes on, the last saved " + "progress is kept";
                                   console.error(text);
                                   if (Module.showMessage) Module.showMessage(text);
                               }
                               if (storage.again) {
                                   storage.again = false;
                                   run();
                               } else {
                                   storage.syncing = false;
                               }
                           });
    run();
});
// clang-format on

} // namespace

void mount(const char* folder, std::function<void()> ready) {
    // Stored before mounting starts, because a failed mount calls back immediately.
    g_ready = std::move(ready);
    mountInBrowser(folder);
}

void flushIfChanged() {
    flushInBrowser(1);
}

void flush() {
    flushInBrowser(0);
}

} // namespace platform::BrowserStorage

extern "C" EMSCRIPTEN_KEEPALIVE void corvel_storage_ready() {
    // Moved to a local first, so the callback may itself call mount() without replacing the
    // function being run. An empty callback is skipped.
    if (auto ready = std::move(platform::BrowserStorage::g_ready)) ready();
}
