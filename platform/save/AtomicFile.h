#pragma once
// Whole-file reads and crash-safe whole-file replacement on POSIX.
//
// Replace writes the new bytes to "<path>.tmp", flushes them to the disk,
// keeps the current file as the backup (a second name for the same bytes,
// so no copy is made), renames the temporary file over the path and
// flushes the folder. A crash at any point leaves either the old or the new
// file complete under the path.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AtomicFile {
public:
    enum class ReadStatus { Ok, Missing, Failed };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::vector<uint8_t> bytes;
        std::string error;  // what went wrong, for the log
    };

    static ReadResult Read(const std::string& path);

    // On failure the file under path is untouched and error says why. An
    // empty backupPath keeps no backup.
    static bool Replace(const std::string& path, std::span<const uint8_t> bytes, const std::string& backupPath,
                        std::string& error);

    static bool Exists(const std::string& path);
    static bool FolderExists(const std::string& path);
    // Renames a file; used to keep a damaged file out of the way.
    static bool Move(const std::string& from, const std::string& to, std::string& error);

private:
    static bool WriteAndSync(const std::string& path, std::span<const uint8_t> bytes, std::string& error);
    static bool KeepBackup(const std::string& path, const std::string& backupPath);
    static void SyncFolderOf(const std::string& path);
};

}  // namespace engine
