/*
 * Starts a program with its standard output on a pipe, collects that output and then its exit
 * code. RunProgram blocks the caller until the output ends and the program exits.
 */
#include "platform/notify/ProgramRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>

extern char** environ;

namespace engine {

namespace {

// Reads until end of file or an error; what arrived before an error is still returned.
std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            // A signal interrupted the read before any data came, so it is tried again.
            continue;
        } else {
            return text;
        }
    }
}

int WaitForExit(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    // A program that calls exit(3) gives 3; one killed by a signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

ProgramResult RunProgram(const std::vector<std::string>& args) {
    ProgramResult result;
    if (args.empty()) return result;
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return result;
    std::vector<char*> argv;
    // The pointers refer to the strings in args, which outlive the spawn.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The duplicate does not inherit close-on-exec, so the program keeps its output while both
    // original pipe ends close.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // The programs' complaints are not the game's output; the exit code says enough.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this copy of the write end is open, ReadAll would never see end of file.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return result;
    }
    result.started = true;
    // Reading comes before waiting: a program that fills the pipe would block and never exit.
    result.output = ReadAll(out[0]);
    close(out[0]);
    result.exitCode = WaitForExit(pid);
    return result;
}

std::string FindProgramOnPath(const std::string& name) {
    namespace fs = std::filesystem;
    const char* path = std::getenv("PATH");
    if (!path || name.empty() || name.find('/') != std::string::npos) return {};
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty entry would mean the current folder.
        if (dir.empty() || dir.front() != '/') continue;  // only absolute folders count
        const fs::path candidate = fs::path(dir) / name;
        std::error_code ec;
        // The first match in PATH order wins; folders and files without execute permission are
        // passed over.
        if (fs::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

}  // namespace engine
