#pragma once
// The browser build keeps the save folder in the browser's IndexedDB: the
// folder is an in-memory file system whose contents are loaded from the
// database before the game starts and written back after every change.
// Elsewhere the folder is on a disk and these do nothing.
#include <string>

namespace engine::BrowserStorage {

// Mounts the folder on IndexedDB and loads what the database kept; then
// calls the exported C function named thenCall (the game's start).
void Mount(const std::string& folder, const char* thenCall);
// Writes the folder back to the database, soon: after every replaced,
// moved or deleted save file and when the page is hidden. Writes never
// overlap: a change during a write is written by the next one.
void Changed();

}  // namespace engine::BrowserStorage
