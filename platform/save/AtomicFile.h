#pragma once
// Whole-file reads and crash-safe whole-file replacement on POSIX.
//
// Replace writes the new bytes to "<path>.tmp", flushes them to the disk,
// keeps the current file as the backup (a second name for the same bytes,
// so no copy is made), renames the temporary file over the path and
// flushes the folder. A crash at any point leaves either the old or the new
// file complete under the path.
#include <cstdint>
#include <optional>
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

    // A save is a few KB; anything past this is not one, and reading it
    // whole could exhaust the memory.
    static constexpr size_t kMaxReadBytes = 16 << 20;

    // Reads a regular file of at most kMaxReadBytes; anything else (a
    // folder, a pipe, a device, a larger file) is Failed, with the reason.
    static ReadResult Read(const std::string& path);

    // What a replacement is made to outlast. PowerCut flushes the bytes and
    // the folder to the disk before it returns, which on a busy disk takes
    // anything up to a tenth of a second. ProcessCrash leaves the writing
    // out to the system: a crash of the game still finds the old or the new
    // file whole, a power cut may lose the replacement (or, on some file
    // systems, leave a file that does not read).
    enum class Durability { PowerCut, ProcessCrash };

    // On failure the file under path is untouched and error says why. An
    // empty backupPath keeps no backup. A path that is a symbolic link is
    // followed: the file it points to is replaced (beside itself, in its
    // own folder) and the link stays as it is.
    static bool Replace(const std::string& path, std::span<const uint8_t> bytes, const std::string& backupPath,
                        std::string& error, Durability durability = Durability::PowerCut);

    static bool Exists(const std::string& path);
    static bool FolderExists(const std::string& path);
    // Renames a file; used to keep a damaged file out of the way.
    static bool Move(const std::string& from, const std::string& to, std::string& error);

    // The file a path names once every symbolic link on its last part is
    // followed (the path itself when it is no link); empty on a loop.
    static std::optional<std::string> FollowLinks(const std::string& path, std::string& error);

private:
    static constexpr int kMaxLinkHops = 40;

    static bool WriteAndSync(const std::string& path, std::span<const uint8_t> bytes, std::string& error,
                             Durability durability = Durability::PowerCut);
    static bool KeepBackup(const std::string& path, const std::string& backupPath, Durability durability);
    static void SyncFolderOf(const std::string& path, Durability durability);
};

}  // namespace engine
