#pragma once
// Where the save file and other files the game writes live on the desktop:
// --data-dir, else $XDG_DATA_HOME/velmora, else ~/.local/share/velmora.
#include <string>

// Picks the folder and creates it. Returns an empty string and sets error
// when the folder cannot be created.
std::string PrepareDataFolder(const std::string& overridePath, std::string& error);

// Where the game keeps what it can make again, shared by every save on the
// machine: $XDG_CACHE_HOME/velmora, else ~/.cache/velmora; empty without a
// home. Not created here.
std::string CacheFolder();
