/*
 * Puts a single save file behind the typed operations. Init chooses the path and creates the file
 * object, and Start then raises the ready event inside a save group. Before Init there is no file
 * object, so loads give their defaults and saves do nothing.
 */
#include "data/StorageManager.h"

#include "app/frame/GameConfig.h"
#include "device/HardwareManager.h"
#include "platform/core/Application.h"
#include "platform/save/AtomicFile.h"

engine::Event<> StorageManager::OnStorageManagerInitialized;
std::string StorageManager::SaveFolder;
std::string StorageManager::SaveFile;

std::string StorageManager::ChooseSaveFile(const std::string& internalPath, const std::string& persistentPath) {
    // The empty path is ruled out first because adding "/" would turn it into the root folder,
    // which exists.
    const bool internalUsable = !internalPath.empty() && engine::AtomicFile::FolderExists(internalPath + "/");
    return (internalUsable ? internalPath : persistentPath) + "/" + GameConfig::SAVE_FILE_NAME;
}

void StorageManager::Init() {
    initialized = false;
    const std::string& persistentPath = engine::Application::PersistentDataPath();
    SaveFile = ChooseSaveFile(HardwareManager::Instance().GetAndroidInternalPath(), persistentPath);
    // Stays on the persistent path even when the save file itself goes to the internal folder.
    SaveFolder = persistentPath + "/";
    file = std::make_unique<engine::SaveFile>(SaveFile, GameConfig::SAVE_ENCRYPTION_SALT);
    // A copy read through the previous file object must not answer for the new one.
    saveFileData.reset();
}

void StorageManager::Start() {
    // Set before the event, so subscribers already see storage as initialized.
    initialized = true;
    // Every manager waiting for storage does its first loads and saves now,
    // before the first frame: one file update for all of them rather than
    // one each (a first launch saved the language, then the player data).
    BeginSaveGroup();
    OnStorageManagerInitialized.Raise();
    EndSaveGroup();
}

bool StorageManager::Has(std::string_view key) const {
    if (saveFileData) return saveFileData->Has(key);
    return file && file->Has(key);
}

void StorageManager::Save(std::string_view key, engine::SaveValue value) {
    if (file) file->Set(key, std::move(value));
}

std::optional<std::vector<bool>> StorageManager::LoadList(std::string_view key) const {
    if (saveFileData && saveFileData->Has(key)) return saveFileData->Get<engine::SaveBoolList>(key);
    if (!file) return std::nullopt;
    // Asks for SaveBoolList, the type SaveList wraps its vector in, and passes a missing value on
    // as none instead of a default.
    return file->Get<engine::SaveBoolList>(key);
}

void StorageManager::Delete(std::string_view key) {
    if (file) file->Delete(key);
}

// The copy is a snapshot: later saves and deletes go to the file alone, so drop the copy once the
// bulk read is done.
void StorageManager::LoadSaveFile() {
    if (file) saveFileData = file->LoadAll();
}

void StorageManager::ClearLoadedSaveFileData() { saveFileData.reset(); }

void StorageManager::BeginSaveGroup() {
    if (file) file->BeginBatch();
}

void StorageManager::EndSaveGroup() {
    if (file) file->CommitBatch();
}
