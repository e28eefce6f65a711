// The scripted driver, run the way developers and bug reports run it: the
// real binary, headless, with a script file and a fresh save folder.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "HeadlessGame.h"

namespace {

struct RunResult {
    int exitCode = -1;
    std::string out;
};

RunResult RunScript(const std::string& scriptText, const std::string& extraArgs = "") {
    const std::string folder = HeadlessGame::FreshFolder();
    const std::string scriptPath = folder + "/test.script";
    std::ofstream(scriptPath) << scriptText;
    const std::string command = std::string(VELMORA_BINARY) + " --headless --seed 3 --data-dir " + folder +
                                " --script " + scriptPath + " " + extraArgs + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) result.out += buffer.data();
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::filesystem::remove_all(folder);
    return result;
}

struct DriverCase {
    const char* name;
    const char* script;
    int exitCode;
    const char* outputHas;
};

const DriverCase kCases[] = {
    {"a dump is one JSON line with the state", "wait 3\ndump\n", 0, "\"state\":\""},
    {"comments and blank lines are skipped", "# boot\n\nwait 3 # seconds\ndump\n", 0, "\"frame\":"},
    {"a failed expectation says what it found", "wait 3\nexpect state PLAYING\n", 1,
     "expect state: expected PLAYING, found "},
    {"an unknown command names file and line", "wait 1\njump 3\n", 2, "test.script:2:"},
    {"a malformed number names file and line", "wait soon\n", 2, "test.script:1:"},
    {"an unknown state is a malformed line", "expect state FLYING\n", 2, "test.script:1:"},
    {"a resized window plays on", "wait 3\nresize 768 1024\nframes 2\nclick PlayButton\nframes 2\ndump\n", 0,
     "\"state\":\"PLAYING\""},
    {"a resize takes whole pixels", "resize 768.5 1024\n", 2, "test.script:1: 'resize' takes whole pixels"},
    {"a resize needs a visible window", "resize 768 0\n", 2, "test.script:1: 'resize' takes whole pixels"},
};

}  // namespace

TEST(Driver, ScriptsRunTheRealGameAndReportFailuresByExitCode) {
    for (const DriverCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const RunResult r = RunScript(c.script);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out;
        EXPECT_NE(r.out.find(c.outputHas), std::string::npos) << r.out;
    }
}

TEST(Driver, SameSeedScriptAndClockGiveTheSameDump) {
    const char* script = "wait 2\ntap 270 480\nwait 1\ndump\n";
    const RunResult first = RunScript(script, "--clock 1700000000");
    const RunResult second = RunScript(script, "--clock 1700000000");
    ASSERT_EQ(first.exitCode, 0) << first.out;
    EXPECT_EQ(first.out, second.out);
}
