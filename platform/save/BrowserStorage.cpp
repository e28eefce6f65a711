/*
 * Ties the save folder to IndexedDB through Emscripten's IDBFS: one call fills the folder from the
 * database and then starts the game, the other copies the folder back. Copies run asynchronously,
 * so flags on the Module object fold calls made meanwhile into one later copy.
 */
#include "platform/save/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The database's side, in the page's JavaScript.
EM_JS(void, VelmoraMountSaveFolder, (const char* folderText, const char* thenCallText), {
    var folder = UTF8ToString(folderText), thenCall = UTF8ToString(thenCallText);
    try { FS.mkdir(folder); } catch (e) {}
    FS.mount(IDBFS, {}, folder);
    FS.syncfs(true, function(error) {
        // A failed load is only logged; the call below still runs, so the game starts regardless.
        if (error) console.error('velmora: the saved game could not be read from the browser: ' + error);
        Module['_' + thenCall]();
    });
});

EM_JS(void, VelmoraWriteSaveFolder, (), {
    var storage = Module['velmoraStorage'] = Module['velmoraStorage'] || {writing: false, again: false, writes: 0};
    if (storage.writing) {
        storage.again = true;
        return;
    }
    var write = function() {
        storage.writing = true;
        // Cleared before the copy starts: three changes during it set the flag again and cause one
        // more copy.
        storage.again = false;
        FS.syncfs(false, function(error) {
            storage.writing = false;
            if (error) console.error('velmora: the game could not be saved in the browser: ' + error);
            else storage.writes++;
            if (storage.again) write();
        });
    };
    write();
});
#endif

namespace engine::BrowserStorage {

#ifdef __EMSCRIPTEN__
void Mount(const std::string& folder, const char* thenCall) { VelmoraMountSaveFolder(folder.c_str(), thenCall); }
void Changed() { VelmoraWriteSaveFolder(); }
#else
void Mount(const std::string&, const char*) {}
void Changed() {}
#endif

}  // namespace engine::BrowserStorage
