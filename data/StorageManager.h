#pragma once
// The only way the game reaches persistent storage: typed has, load and save
// operations on the named values (tags) of one encrypted save file, a bulk
// read of the whole file for the boot-time load of the player data, and the
// event that tells the other managers that storage is ready.
//
// Has and Load answer from the bulk-loaded copy while there is one, and from
// the file otherwise; Save always goes to the file (never to the copy), at
// once or, inside a save group, as one file update at the group's end.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/frame/GenericSingleton.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/save/SaveData.h"
#include "platform/save/SaveFile.h"

class StorageManager : public GenericSingleton<StorageManager> {
public:
    // Raised once, when storage is ready; subscribers do their first loads in it.
    static engine::Event<> OnStorageManagerInitialized;

    // Folder for the files the game writes beside the save: the persistent
    // data path followed by "/".
    static std::string SaveFolder;
    // Full path of the save file.
    static std::string SaveFile;

    void Init() override;

    bool HasBool(std::string_view key) const { return Has(key); }
    bool LoadBool(std::string_view key) const { return Load<bool>(key, false); }
    void SaveBool(std::string_view key, bool value) { Save(key, value); }

    bool HasInt(std::string_view key) const { return Has(key); }
    int32_t LoadInt(std::string_view key) const { return Load<int32_t>(key, 0); }
    void SaveInt(std::string_view key, int32_t value) { Save(key, value); }

    bool HasLong(std::string_view key) const { return Has(key); }
    int64_t LoadLong(std::string_view key) const { return Load<int64_t>(key, 0); }
    void SaveLong(std::string_view key, int64_t value) { Save(key, value); }

    bool HasULong(std::string_view key) const { return Has(key); }
    uint64_t LoadULong(std::string_view key) const { return Load<uint64_t>(key, 0); }
    void SaveULong(std::string_view key, uint64_t value) { Save(key, value); }

    bool HasFloat(std::string_view key) const { return Has(key); }
    float LoadFloat(std::string_view key) const { return Load<float>(key, 0.0f); }
    void SaveFloat(std::string_view key, float value) { Save(key, value); }

    bool HasString(std::string_view key) const { return Has(key); }
    std::string LoadString(std::string_view key) const { return Load<std::string>(key, {}); }
    void SaveString(std::string_view key, std::string value) { Save(key, std::move(value)); }

    bool HasVector3(std::string_view key) const { return Has(key); }
    engine::Vector3 LoadVector3(std::string_view key) const { return Load<engine::Vector3>(key, engine::Vector3(0.0f)); }
    void SaveVector3(std::string_view key, engine::Vector3 value) { Save(key, value); }

    // A list of bools; an absent key gives no list at all, not an empty one.
    bool HasList(std::string_view key) const { return Has(key); }
    std::optional<std::vector<bool>> LoadList(std::string_view key) const;
    void SaveList(std::string_view key, std::vector<bool> value) { Save(key, engine::SaveBoolList(std::move(value))); }

    // Removes the tag if the file holds it.
    void Delete(std::string_view key);

    // Reads every tag of the file into memory, replacing an earlier copy.
    void LoadSaveFile();
    // Drops the in-memory copy; later loads read the file again.
    void ClearLoadedSaveFileData();
    bool HasLoadedSaveFileData() const { return saveFileData.has_value(); }

    const std::string& GetSaveFolder() const { return SaveFolder; }

    // Saves between BeginSaveGroup and the matching EndSaveGroup reach the
    // disk as one atomic file update at the end: a pause writes the file
    // once instead of once per key, and a crash keeps all or none of them.
    void BeginSaveGroup();
    void EndSaveGroup();

    // Where the save file goes: inside the app's internal files folder when
    // the device has one, else in the persistent data path.
    static std::string ChooseSaveFile(const std::string& internalPath, const std::string& persistentPath);

protected:
    void Start() override;

private:
    bool Has(std::string_view key) const;
    void Save(std::string_view key, engine::SaveValue value);

    template <class T>
    T Load(std::string_view key, T absent) const {
        if (saveFileData && saveFileData->Has(key)) return saveFileData->Get<T>(key).value_or(absent);
        if (!file) return absent;
        return file->Get<T>(key).value_or(absent);
    }

    // The file and its settings: a plain file on disk, encrypted with a key
    // derived from the build's save password.
    std::unique_ptr<engine::SaveFile> file;
    // Every tag of the file, read at once by LoadSaveFile; none otherwise.
    std::optional<engine::SaveData> saveFileData;
};
