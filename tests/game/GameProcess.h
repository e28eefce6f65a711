#pragma once
// The real binary as a separate process, the way a developer's shell or a
// service manager runs it: headless, on its own save folder, driven by a
// script, with its dump lines read as they come (so that a test can act in
// the middle of a run, e.g. send a signal) and stderr kept in a file.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class GameProcess {
public:
    struct Ending {
        bool exited = false;  // false when a signal killed it
        int exitCode = -1;
        int killedBy = 0;
    };

    // Starts `velmora --headless --data-dir folder --script <folder>/run.script`
    // followed by the switches; a first launch's consent question is answered
    // yes at once unless answerConsent is false.
    GameProcess(const std::string& folder, const std::string& script, const std::vector<std::string>& switches,
                bool answerConsent = true)
        : errPath(folder + "/stderr.txt") {
        const std::string scriptPath = folder + "/run.script";
        std::ofstream(scriptPath) << script;
        std::vector<std::string> args = {VELMORA_BINARY, "--headless", "--data-dir", folder, "--script", scriptPath};
        if (answerConsent) args.insert(args.end(), {"--consent", "yes"});
        args.insert(args.end(), switches.begin(), switches.end());
        // Everything the child needs is made before the fork: after it, only
        // calls that are safe in a copy of a threaded process.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        int out[2];
        if (err < 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::dup2(err, STDERR_FILENO);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(err);
        ::close(out[1]);
        stdoutStream = ::fdopen(out[0], "r");
    }
    ~GameProcess() {
        if (pid > 0 && !waited) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (stdoutStream) std::fclose(stdoutStream);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return pid > 0 && stdoutStream; }

    // The next dump line of stdout; empty once stdout has ended.
    std::optional<nlohmann::json> NextDump() {
        std::string line;
        while (ReadLine(line))
            if (!line.empty() && line.front() == '{') return nlohmann::json::parse(line);
        return std::nullopt;
    }

    void Signal(int signal) const { ::kill(pid, signal); }

    // Reads stdout to its end (the dumps go to Rest) and waits for the exit.
    Ending Wait() {
        for (std::optional<nlohmann::json> d; (d = NextDump());) rest.push_back(*d);
        int status = 0;
        ::waitpid(pid, &status, 0);
        waited = true;
        Ending ending;
        ending.exited = WIFEXITED(status);
        if (ending.exited) ending.exitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) ending.killedBy = WTERMSIG(status);
        return ending;
    }

    // The dumps read by Wait.
    const std::vector<nlohmann::json>& Rest() const { return rest; }
    // Everything the game wrote on stderr; complete after Wait.
    std::string Errors() const {
        std::ifstream in(errPath);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    bool ReadLine(std::string& line) {
        line.clear();
        if (!stdoutStream) return false;
        for (int c; (c = std::fgetc(stdoutStream)) != EOF;) {
            if (c == '\n') return true;
            line += static_cast<char>(c);
        }
        return !line.empty();
    }

    std::string errPath;
    pid_t pid = -1;
    bool waited = false;
    FILE* stdoutStream = nullptr;
    std::vector<nlohmann::json> rest;
};
