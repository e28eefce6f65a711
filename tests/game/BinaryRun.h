#pragma once
// Runs the real game binary with a shell argument string and collects its
// exit code and everything it printed (stdout and stderr together).
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <string>

struct BinaryRun {
    int exitCode = -1;  // -1 when it did not exit normally (a signal, an abort)
    std::string out;

    static BinaryRun Of(const std::string& args) {
        const std::string command = std::string(VELMORA_BINARY) + " " + args + " 2>&1";
        BinaryRun result;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return result;
        char buffer[4096];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
        const int status = pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    // The longest line printed, in bytes.
    size_t LongestLine() const {
        size_t longest = 0, start = 0;
        for (size_t at = out.find('\n'); ; at = out.find('\n', start)) {
            const size_t end = at == std::string::npos ? out.size() : at;
            longest = std::max(longest, end - start);
            if (at == std::string::npos) return longest;
            start = at + 1;
        }
    }
};
