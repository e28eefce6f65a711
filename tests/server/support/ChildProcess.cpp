/*
 * Starts programs and collects their exit codes and output: ChildProcess keeps one running in the
 * background, while RunToEnd blocks until one ends. Both go through Spawn, which sends stdout and
 * stderr to a log file that is read back afterwards. Once waitpid has collected a child, reaped
 * stops any further signal or wait, since the system may give its pid to another process. WaitFor
 * supplies the time limit for a polite stop.
 */
#include "support/ChildProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace velmora::testing {

namespace {

pid_t Spawn(const std::vector<std::string>& argv, const std::string& logPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // Must follow the open above, because it copies descriptor 1 as it is at that moment.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    // No PATH search takes place, so argv[0] has to be a path to the program.
    const int error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + argv[0]);
    return pid;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& logPath)
    : pid(Spawn(argv, logPath)), logPath(logPath) {}

ChildProcess::~ChildProcess() {
    if (!reaped) Stop(5);
}

bool ChildProcess::Running() {
    if (reaped) return false;
    // With WNOHANG the call returns 0 while the child runs, and its pid just once, when it is
    // collected.
    if (::waitpid(pid, &status, WNOHANG) == pid) reaped = true;
    return !reaped;
}

int ChildProcess::Stop(double timeoutSeconds) {
    if (!reaped) {
        ::kill(pid, SIGTERM);
        if (!WaitFor(timeoutSeconds, [&] { return !Running(); })) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            reaped = true;
            return -1;
        }
    }
    // The saved status makes a repeated Stop return the same code. A child ended by a signal gives
    // -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildProcess::Kill() {
    if (reaped) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    reaped = true;
}

std::string ChildProcess::Log() const {
    std::ifstream in(logPath);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string RunToEnd(const std::vector<std::string>& argv, int& exitCode) {
    char logPath[] = "/tmp/velmora-run-XXXXXX";
    const int fd = ::mkstemp(logPath);
    // Only the unique name is needed; Spawn opens the file again by path.
    if (fd >= 0) ::close(fd);
    const pid_t pid = Spawn(argv, logPath);
    int status = 0;
    ::waitpid(pid, &status, 0);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(logPath);
    std::ostringstream text;
    text << in.rdbuf();
    ::unlink(logPath);
    return text.str();
}

int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose, and getsockname reads the choice. The socket is closed before
    // returning so the caller can bind the port.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("no free port");
    }
    ::close(fd);
    return ntohs(address.sin_port);
}

bool WaitFor(double seconds, const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the clock, so even a limit of zero tests it once.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace velmora::testing
