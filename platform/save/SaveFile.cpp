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
    std::string error;
    const bool wasOk = lastWriteOk;
    if (!TryWrite(error) && wasOk)  // one line per run of failures, not one per coin
        std::fprintf(stderr, "velmora: could not write save file %s (%s); the previous file is kept\n",
                     path.c_str(), error.c_str());
    return lastWriteOk;
}

bool SaveFile::TryWrite(std::string& error) {
    if (writesBlocked) {
        error = "saving is off for this session";
        lastWriteOk = false;
        return false;
    }
    const std::vector<uint8_t> sealed = cipher->Seal(SaveCodec::Encode(data));
    lastWriteOk = AtomicFile::Replace(path, sealed, BackupPath(), error);
    if (lastWriteOk) dirty = false;
    return lastWriteOk;
}

void SaveFile::EnsureLoaded() {
    if (loaded) return;
    loaded = true;
    ReadOutcome current = ReadTags(path);
    if (current.tags) {
        data = std::move(*current.tags);
        return;
    }
    std::string line = "velmora: save file " + path + " ";
    if (!current.damage.empty()) {
        // In this order: the damaged file must be out of the way before the
        // restore writes under its name.
        line += current.damage + "; " + MoveAside(path, "damaged");
        line += "; " + RestoreBackup();
    } else if (AtomicFile::Exists(BackupPath())) {
        // Every write replaces the file in one step, so a missing file was
        // removed on purpose: the player wants a fresh start. The backup is
        // kept out of the way, where the next writes cannot replace it.
        line += "is missing; starting from an empty save; the backup " + BackupPath() + ": ";
        line += MoveAside(BackupPath(), "orphaned");
    } else {
        return;  // no file yet: an empty store
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

std::string SaveFile::RestoreBackup() {
    const std::string backup = BackupPath();
    ReadOutcome outcome = ReadTags(backup);
    if (outcome.tags) {
        data = std::move(*outcome.tags);
        // Written back under the main name at once, so that the restore
        // survives a quit before the next save.
        dirty = true;
        // Quietly: the one line about the damage says how the write went.
        std::string error;
        if (TryWrite(error)) return "restored the backup " + backup;
        return "restored the backup " + backup + " for this session only (it could not be written back: " + error +
               ")";
    }
    if (outcome.damage.empty()) return "no backup; starting from an empty save";
    return "the backup " + backup + " " + outcome.damage + ", " + MoveAside(backup, "damaged") +
           "; starting from an empty save";
}

SaveFile::ReadOutcome SaveFile::ReadTags(const std::string& filePath) const {
    ReadOutcome outcome;
    const AtomicFile::ReadResult file = AtomicFile::Read(filePath);
    if (file.status == AtomicFile::ReadStatus::Missing) return outcome;
    if (file.status == AtomicFile::ReadStatus::Failed) {
        outcome.damage = "cannot be read (" + file.error + ")";
        return outcome;
    }
    SaveOpenError error = SaveOpenError::None;
    const std::optional<std::vector<uint8_t>> plain = cipher->Open(file.bytes, error);
    if (!plain) {
        outcome.damage = SaveCipher::Describe(error);
        return outcome;
    }
    outcome.tags = SaveCodec::Decode(*plain);
    if (!outcome.tags) outcome.damage = "cannot be parsed";
    return outcome;
}

std::string SaveFile::MoveAside(const std::string& filePath, std::string_view why) {
    const std::string base =
        filePath + "." + std::string(why) + "-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = base;
    for (int n = 1; AtomicFile::Exists(aside); ++n) aside = base + "-" + std::to_string(n);
    std::string error;
    if (AtomicFile::Move(filePath, aside, error)) return "kept as " + aside;
    writesBlocked = true;
    return "cannot be moved aside (" + error + "), so saving is off for this session";
}

}  // namespace engine
