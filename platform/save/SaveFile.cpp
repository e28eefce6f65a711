#include "platform/save/SaveFile.h"

#include <cstdio>
#include <ctime>

#include "platform/save/AtomicFile.h"
#include "platform/save/SaveCodec.h"

namespace engine {

SaveFile::SaveFile(std::string path, std::string_view password)
    : path(std::move(path)), cipher(std::make_unique<SaveCipher>(password)) {}

bool SaveFile::Has(std::string_view key) {
    EnsureLoaded();
    return data.Has(key);
}

void SaveFile::Set(std::string_view key, SaveValue value) {
    EnsureLoaded();
    data.Set(key, std::move(value));
    Changed();
}

void SaveFile::Delete(std::string_view key) {
    EnsureLoaded();
    if (data.Erase(key)) Changed();
}

SaveData SaveFile::LoadAll() {
    EnsureLoaded();
    return data;
}

void SaveFile::BeginBatch() {
    EnsureLoaded();
    ++batchDepth;
}

bool SaveFile::CommitBatch() {
    if (batchDepth == 0) return lastWriteOk;
    if (--batchDepth > 0 || !dirty) return lastWriteOk && !writesBlocked;
    return WriteNow();
}

void SaveFile::Changed() {
    dirty = true;
    if (batchDepth == 0) WriteNow();
}

bool SaveFile::WriteNow() {
    if (writesBlocked) {
        lastWriteOk = false;
        return false;
    }
    const std::vector<uint8_t> sealed = cipher->Seal(SaveCodec::Encode(data));
    std::string error;
    lastWriteOk = AtomicFile::Replace(path, sealed, BackupPath(), error);
    if (lastWriteOk)
        dirty = false;
    else
        std::fprintf(stderr, "velmora: could not write save file %s (%s); the previous file is kept\n",
                     path.c_str(), error.c_str());
    return lastWriteOk;
}

void SaveFile::EnsureLoaded() {
    if (loaded) return;
    loaded = true;
    bool damaged = false;
    if (std::optional<SaveData> tags = ReadTags(path, damaged)) {
        data = std::move(*tags);
        return;
    }
    if (!damaged) return;  // no file yet: an empty store
    bool backupDamaged = false;
    if (std::optional<SaveData> tags = ReadTags(BackupPath(), backupDamaged)) {
        std::fprintf(stderr, "velmora: save restored from backup %s\n", BackupPath().c_str());
        data = std::move(*tags);
    }
}

std::optional<SaveData> SaveFile::ReadTags(const std::string& filePath, bool& damaged) {
    damaged = false;
    const AtomicFile::ReadResult file = AtomicFile::Read(filePath);
    if (file.status == AtomicFile::ReadStatus::Missing) return std::nullopt;
    damaged = true;
    if (file.status == AtomicFile::ReadStatus::Failed) {
        MoveAside(filePath, "cannot be read (" + file.error + ")");
        return std::nullopt;
    }
    SaveOpenError error = SaveOpenError::None;
    const std::optional<std::vector<uint8_t>> plain = cipher->Open(file.bytes, error);
    if (!plain) {
        MoveAside(filePath, SaveCipher::Describe(error));
        return std::nullopt;
    }
    std::optional<SaveData> tags = SaveCodec::Decode(*plain);
    if (!tags) {
        MoveAside(filePath, "cannot be parsed");
        return std::nullopt;
    }
    damaged = false;
    return tags;
}

void SaveFile::MoveAside(const std::string& filePath, const std::string& reason) {
    const std::string base = filePath + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = base;
    for (int n = 1; AtomicFile::Exists(aside); ++n) aside = base + "-" + std::to_string(n);
    std::string error;
    if (AtomicFile::Move(filePath, aside, error)) {
        std::fprintf(stderr, "velmora: save file %s %s; kept as %s\n", filePath.c_str(), reason.c_str(),
                     aside.c_str());
        return;
    }
    writesBlocked = true;
    std::fprintf(stderr, "velmora: save file %s %s and cannot be moved aside (%s); saving is off\n",
                 filePath.c_str(), reason.c_str(), error.c_str());
}

}  // namespace engine
