#pragma once
// Launches of the game one after the other on the same save folder, the way
// a player opens the app again: each Boot ends the previous game (as a killed
// process would, without saving) and boots a new one until player data is
// loaded. Fixes the clock and clears launch options while it lives.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "app/frame/LaunchOptions.h"
#include "data/DataManager.h"
#include "data/StorageManager.h"
#include "device/HelperManager.h"

class SaveFolderGames {
public:
    static constexpr int64_t kStartTime = 1'700'000'000;

    SaveFolderGames() : folder(HeadlessGame::FreshFolder()) {
        LaunchOptions::Get() = LaunchOptions{};
        HelperManager::SetUnixTimeOverride(kStartTime);
    }
    ~SaveFolderGames() {
        game.reset();
        LaunchOptions::Get() = LaunchOptions{};
        HelperManager::SetUnixTimeOverride(0);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    SaveFolderGames(const SaveFolderGames&) = delete;
    SaveFolderGames& operator=(const SaveFolderGames&) = delete;

    // True when player data became ready.
    bool Boot() {
        game.reset();
        game.emplace(7, folder);
        game->Launch();
        return game->StepUntil([] { return DataManager::HasInstance() && DataManager::Instance().initialized; });
    }

    // The device sends the app to the background and back, as a pause does.
    static void SendToBackgroundAndBack() {
        engine::Application::NotifyPause(true);
        engine::Application::NotifyPause(false);
    }

    DataManager& Data() { return DataManager::Instance(); }
    StorageManager& Storage() { return StorageManager::Instance(); }

    std::string SavePath() const { return folder + "/velmora.sav"; }
    std::vector<uint8_t> SaveBytes() const { return ReadBytes(SavePath()); }
    static std::vector<uint8_t> ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Names in the folder that start with prefix.
    std::vector<std::string> Entries(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            if (e.path().filename().string().rfind(prefix, 0) == 0) names.push_back(e.path().filename().string());
        return names;
    }

    std::string folder;
    std::optional<HeadlessGame> game;
};
