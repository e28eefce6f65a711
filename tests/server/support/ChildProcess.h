#pragma once
// A program started for a test, its output going to a log file. Stopped
// with SIGTERM (or killed) by the test or at the latest when this object
// goes away, so no test leaves a server behind.
#include <sys/types.h>

#include <functional>

#include <string>
#include <vector>

namespace velmora::testing {

class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::string& logPath);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Running();
    // SIGTERM, then waits up to timeoutSeconds; returns the exit status
    // (-1 when it had to be killed).
    int Stop(double timeoutSeconds = 10);
    void Kill();  // SIGKILL, no waiting for anything
    pid_t Pid() const { return pid; }
    std::string Log() const;

private:
    pid_t pid = -1;
    bool reaped = false;
    int status = 0;
    std::string logPath;
};

// Runs a program to its end and returns what it printed on stdout.
std::string RunToEnd(const std::vector<std::string>& argv, int& exitCode);

// A TCP port on 127.0.0.1 that was free a moment ago.
int FreeLoopbackPort();

// Polls condition every 10 ms until it holds or the time is up.
bool WaitFor(double seconds, const std::function<bool()>& condition);

}  // namespace velmora::testing
