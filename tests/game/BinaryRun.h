#pragma once
// Runs the real game binary with a shell argument string and collects its
// exit code and everything it printed (stdout and stderr together, unless
// stderr is dropped). For a run that must be watched while it goes
// (signals, a separate stderr), see GameProcess.h.
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct BinaryRun {
    int exitCode = -1;  // -1 when it did not exit normally (a signal, an abort)
    std::string out;

    // environment: assignments put before the command ("NAME=value ...").
    static BinaryRun Of(const std::string& args, bool dropStderr = false, const std::string& environment = "") {
        const std::string command = (environment.empty() ? "" : "env " + environment + " ") +
                                    std::string(VELMORA_BINARY) + " " + args +
                                    (dropStderr ? " 2>/dev/null" : " 2>&1");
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

    // Plays a driver script headless on the given save folder, the first
    // launch's consent answered, with the seed the tests share.
    static BinaryRun Script(const std::string& folder, const std::string& script, const std::string& extraArgs = "",
                            bool dropStderr = false) {
        const std::string scriptPath = folder + "/test.script";
        std::ofstream(scriptPath) << script;
        return Of("--headless --consent yes --seed 1 --data-dir " + folder + " --script " + scriptPath + " " + extraArgs,
                  dropStderr);
    }

    // Every dump line printed, in order.
    std::vector<nlohmann::json> Dumps() const {
        std::vector<nlohmann::json> dumps;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line.front() == '{') dumps.push_back(nlohmann::json::parse(line));
        return dumps;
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
