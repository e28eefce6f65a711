#pragma once
// One encrypted save file of tagged values, read once and kept in memory;
// every change is written back as one crash-safe replacement of the whole
// file (see AtomicFile), unless it is part of a batch.
//
// Damage is never made worse: a file that exists but cannot be read,
// decrypted or parsed is renamed "<path>.damaged-<unix time>" and one line
// naming it, the reason and what happens next goes to stderr. The backup
// "<path>.bak", the file as it was before the last successful write, is used
// instead if it opens (and is written back under the path at once);
// otherwise the store starts empty. A missing file beside a backup was
// removed on purpose (every write is an atomic replacement, so no crash
// leaves the file missing): the store starts empty and the backup is renamed
// "<path>.bak.orphaned-<unix time>", with one line on stderr. If a file
// cannot be moved aside, the store refuses to write for the rest of the
// session rather than overwrite it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/save/SaveCipher.h"
#include "platform/save/SaveData.h"

namespace engine {

class SaveFile {
public:
    SaveFile(std::string path, std::string_view password);

    const std::string& Path() const { return path; }
    std::string BackupPath() const { return path + ".bak"; }

    bool Has(std::string_view key);
    template <class T>
    std::optional<T> Get(std::string_view key) {
        EnsureLoaded();
        return data.Get<T>(key);
    }
    // Creates or replaces the tag and writes the file (at once, or at the
    // end of the open batch).
    void Set(std::string_view key, SaveValue value);
    // Removes the tag if it is there.
    void Delete(std::string_view key);
    // Every tag at once.
    SaveData LoadAll();

    // Writes between BeginBatch and the matching CommitBatch reach the disk
    // as one file update at the commit. Batches nest; the outermost commits.
    void BeginBatch();
    // Returns false when the write failed or the store cannot write.
    bool CommitBatch();
    bool InBatch() const { return batchDepth > 0; }

    // Whether the last attempt to write reached the disk.
    bool LastWriteSucceeded() const { return lastWriteOk; }
    bool WritesBlocked() const { return writesBlocked; }

private:
    struct ReadOutcome {
        std::optional<SaveData> tags;  // empty when missing or damaged
        std::string damage;            // why the file is unusable; empty when missing or fine
    };

    void EnsureLoaded();
    ReadOutcome ReadTags(const std::string& filePath) const;
    // Restores the backup if it opens; returns what happened, for the log line.
    std::string RestoreBackup();
    // Renames a file out of the way to "<filePath>.<why>-<unix time>";
    // returns what happened to it, for the log line.
    std::string MoveAside(const std::string& filePath, std::string_view why);
    void Changed();
    // Writes the tags; a first failure after a success logs one line.
    bool WriteNow();
    // Writes the tags without logging; on failure error says why.
    bool TryWrite(std::string& error);

    std::string path;
    std::unique_ptr<SaveCipher> cipher;
    SaveData data;
    bool loaded = false;
    bool dirty = false;
    bool writesBlocked = false;
    bool lastWriteOk = true;
    int batchDepth = 0;
};

}  // namespace engine
