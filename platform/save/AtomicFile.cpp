#include "platform/save/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Closes the descriptor when it leaves scope.
struct Fd {
    int fd;
    explicit Fd(int fd) : fd(fd) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    bool CloseChecked() {
        const int result = ::close(fd);
        fd = -1;
        return result == 0;
    }
};

}  // namespace

AtomicFile::ReadResult AtomicFile::Read(const std::string& path) {
    ReadResult result;
    Fd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.fd < 0) {
        result.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
        result.error = ErrnoText("open");
        return result;
    }
    struct stat info{};
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.status = ReadStatus::Failed;
        result.error = "not a regular file";
        return result;
    }
    result.bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (true) {
        if (done == result.bytes.size()) result.bytes.resize(done + 4096);  // the file grew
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
    result.bytes.resize(done);
    result.status = ReadStatus::Ok;
    return result;
}

bool AtomicFile::WriteAndSync(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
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
    if (::fsync(file.fd) != 0) {
        error = ErrnoText("fsync");
        return false;
    }
    if (!file.CloseChecked()) {
        error = ErrnoText("close");
        return false;
    }
    return true;
}

bool AtomicFile::KeepBackup(const std::string& path, const std::string& backupPath) {
    // A hard link gives the current bytes a second name without copying;
    // the rename then swaps it in as the backup in one step.
    const std::string linkPath = backupPath + ".tmp";
    ::unlink(linkPath.c_str());
    if (::link(path.c_str(), linkPath.c_str()) == 0) {
        if (::rename(linkPath.c_str(), backupPath.c_str()) == 0) return true;
        ::unlink(linkPath.c_str());
        return false;
    }
    // A file system without hard links: copy instead.
    const ReadResult current = Read(path);
    std::string ignored;
    if (current.status != ReadStatus::Ok || !WriteAndSync(linkPath, current.bytes, ignored)) {
        ::unlink(linkPath.c_str());
        return false;
    }
    return ::rename(linkPath.c_str(), backupPath.c_str()) == 0;
}

void AtomicFile::SyncFolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd >= 0) ::fsync(dir.fd);
}

bool AtomicFile::Replace(const std::string& path, std::span<const uint8_t> bytes, const std::string& backupPath,
                         std::string& error) {
    const std::string tempPath = path + ".tmp";
    if (!WriteAndSync(tempPath, bytes, error)) {
        ::unlink(tempPath.c_str());
        return false;
    }
    // Losing the backup is no reason to lose the save itself.
    if (!backupPath.empty() && Exists(path)) KeepBackup(path, backupPath);
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        error = ErrnoText("rename");
        ::unlink(tempPath.c_str());
        return false;
    }
    SyncFolderOf(path);
    return true;
}

bool AtomicFile::Exists(const std::string& path) {
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0;
}

bool AtomicFile::FolderExists(const std::string& path) {
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool AtomicFile::Move(const std::string& from, const std::string& to, std::string& error) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    error = ErrnoText("rename");
    return false;
}

}  // namespace engine
