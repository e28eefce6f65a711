#include "platform/save/AtomicFile.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/save/BrowserStorage.h"

namespace engine {

namespace {

// Call it straight after the failing call, before anything else can change errno.
std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Closes the descriptor when it leaves scope.
struct Fd {
    int fd;
    explicit Fd(int fd) : fd(fd) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    // A copy would close the same number twice, and by then it could belong to another file.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    // For writers, since close can report a late write error that the destructor would drop.
    // Setting fd to -1 even on failure keeps the destructor from closing it again.
    bool CloseChecked() {
        const int result = ::close(fd);
        fd = -1;
        return result == 0;
    }
};

}  // namespace

AtomicFile::ReadResult AtomicFile::Read(const std::string& path) {
    ReadResult result;
    // Without blocking: a pipe or a device in the file's place must not
    // wait for a writer. Its kind is checked before anything is read.
    Fd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.fd < 0) {
        // Missing is kept apart from Failed so that a caller can tell "no file yet" from a file it
        // cannot read.
        result.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
        result.error = ErrnoText("open");
        return result;
    }
    struct stat info{};
    // Asks the open descriptor, not the path, so the answer is about the very file that is read
    // below.
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.status = ReadStatus::Failed;
        result.error = "not a regular file";
        return result;
    }
    const auto tooLarge = [&] {
        result.status = ReadStatus::Failed;
        result.error = "larger than " + std::to_string(kMaxReadBytes) + " bytes";
        return result;
    };
    // Checked before the resize, so a huge file costs no memory.
    if (static_cast<uint64_t>(info.st_size) > kMaxReadBytes) return tooLarge();
    result.bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (true) {
        // Also reached when the size did not change: a 3000-byte file fills the buffer, which
        // grows to 7096, and the next read returns 0 for the end. Without spare room, a read of
        // zero bytes would look like the end of the file.
        if (done == result.bytes.size()) {  // the file grew
            if (done >= kMaxReadBytes) return tooLarge();
            result.bytes.resize(std::min(done + 4096, kMaxReadBytes + 1));
        }
        const ssize_t n = ::read(file.fd, result.bytes.data() + done, result.bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.status = ReadStatus::Failed;
            result.error = ErrnoText("read");
            return result;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    if (done > kMaxReadBytes) return tooLarge();
    result.bytes.resize(done);
    result.status = ReadStatus::Ok;
    return result;
}

bool AtomicFile::WriteAndSync(const std::string& path, std::span<const uint8_t> bytes, std::string& error,
                              Durability durability) {
    Fd file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (file.fd < 0) {
        error = ErrnoText("create");
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(file.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = ErrnoText("write");
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (durability == Durability::PowerCut && ::fsync(file.fd) != 0) {
        error = ErrnoText("fsync");
        return false;
    }
    if (!file.CloseChecked()) {
        error = ErrnoText("close");
        return false;
    }
    return true;
}

bool AtomicFile::KeepBackup(const std::string& path, const std::string& backupPath, Durability durability) {
    // A hard link gives the current bytes a second name without copying;
    // the rename then swaps it in as the backup in one step.
    const std::string linkPath = backupPath + ".tmp";
    ::unlink(linkPath.c_str());
    if (::link(path.c_str(), linkPath.c_str()) == 0) {
        if (::rename(linkPath.c_str(), backupPath.c_str()) == 0) return true;
        ::unlink(linkPath.c_str());
        return false;
    }
    // A file system without hard links (the browser's): copy instead, as
    // sure to outlast a power cut as the new bytes are.
    const ReadResult current = Read(path);
    std::string ignored;
    if (current.status != ReadStatus::Ok || !WriteAndSync(linkPath, current.bytes, ignored, durability)) {
        ::unlink(linkPath.c_str());
        return false;
    }
    return ::rename(linkPath.c_str(), backupPath.c_str()) == 0;
}

void AtomicFile::SyncFolderOf(const std::string& path, Durability durability) {
    if (durability == Durability::ProcessCrash) {
        BrowserStorage::Changed();
        return;
    }
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd >= 0) ::fsync(dir.fd);
    // In a browser the disk is the browser's database.
    BrowserStorage::Changed();
}

std::optional<std::string> AtomicFile::FollowLinks(const std::string& path, std::string& error) {
    std::string current = path;
    for (int hops = 0; hops < kMaxLinkHops; ++hops) {
        struct stat info{};
        // A name that does not exist also ends the walk, so a first save works, and a link to a
        // missing file leads to that file being created.
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        std::string target(static_cast<size_t>(PATH_MAX), '\0');
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n < 0) {
            error = ErrnoText("readlink");
            return std::nullopt;
        }
        // readlink adds no terminator; its result is the only length there is.
        target.resize(static_cast<size_t>(n));
        // A relative link is read from the folder that holds it.
        const size_t slash = current.find_last_of('/');
        // "/x/a" linking to "b" becomes "/x/b". With no slash in current, the target is already
        // relative to the working folder.
        if (!target.empty() && target.front() != '/' && slash != std::string::npos)
            target = current.substr(0, slash + 1) + target;
        current = target;
    }
    error = "more than " + std::to_string(kMaxLinkHops) + " symbolic links in a row";
    return std::nullopt;
}

bool AtomicFile::Replace(const std::string& linkOrPath, std::span<const uint8_t> bytes, const std::string& backupPath,
                         std::string& error, Durability durability) {
    // Through symbolic links to the file itself: the link stays a link and
    // what it points to gets the new bytes.
    const std::optional<std::string> resolved = FollowLinks(linkOrPath, error);
    if (!resolved) return false;
    const std::string& path = *resolved;
    const std::string tempPath = path + ".tmp";
    if (!WriteAndSync(tempPath, bytes, error, durability)) {
        ::unlink(tempPath.c_str());
        return false;
    }
    // Losing the backup is no reason to lose the save itself.
    if (!backupPath.empty() && Exists(path)) KeepBackup(path, backupPath, durability);
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        error = ErrnoText("rename");
        ::unlink(tempPath.c_str());
        return false;
    }
    SyncFolderOf(path, durability);
    return true;
}

bool AtomicFile::Exists(const std::string& path) {
    struct stat info{};
    // Follows links, so a link to a missing file counts as absent, as does any path stat cannot
    // reach.
    return ::stat(path.c_str(), &info) == 0;
}

bool AtomicFile::FolderExists(const std::string& path) {
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool AtomicFile::Move(const std::string& from, const std::string& to, std::string& error) {
    if (::rename(from.c_str(), to.c_str()) == 0) {
        BrowserStorage::Changed();
        return true;
    }
    error = ErrnoText("rename");
    return false;
}

}  // namespace engine
