// The scripted driver, run the way developers and bug reports run it: the
// real binary, headless, with a script file and a fresh save folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "BinaryRun.h"
#include "HeadlessGame.h"

namespace {

// These tests start the game binary on a script and judge it only by exit code and printed output.
// The tables expect 0 for a script that ran through, 1 for a failed expectation and 2 for a script
// that was refused. Each run gets its own save folder, which is deleted before the result is
// returned, so no save carries over from one run to the next. Paths that are no usable script
// bypass this helper, because there the path itself is what is tested.
BinaryRun RunScript(const std::string& scriptText, const std::string& extraArgs = "") {
    const std::string folder = HeadlessGame::FreshFolder();
    BinaryRun result = BinaryRun::Script(folder, scriptText, extraArgs);
    std::filesystem::remove_all(folder);
    return result;
}

// One row of the script table: outputHas is a piece searched for anywhere in the output, so a row
// need not spell out the whole dump or message.
struct DriverCase {
    const char* name;
    std::string script;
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
    {"settle with no service to wait for goes on", "wait 3\nsettle\nframes 2\ndump\n", 0, "\"state\":\"MAIN_MENU\""},
    {"settle takes no number", "settle 3\n", 2, "test.script:1: 'settle' takes 0 argument(s), found 1"},
    {"a resize takes whole pixels", "resize 768.5 1024\n", 2, "test.script:1: 'resize' takes whole pixels"},
    {"a resize needs a visible window", "resize 768 0\n", 2, "test.script:1: 'resize' takes whole pixels"},
    // Numbers out of range are malformed lines, not waits that wrap around.
    {"a wait past the longest", "wait 3\nwait 1e9\n", 2, "test.script:2: '1e9' is more than 1000000 seconds"},
    {"a frame count past the longest wait", "frames 3e9\n", 2, "test.script:1: '3e9' is more than 60000000 frames"},
    {"a part of a frame", "frames 2.5\n", 2, "test.script:1: '2.5' is not a whole number of frames"},
    {"a drag past the longest wait", "drag 0 0 10 10 1e9\n", 2, "test.script:1: '1e9' is more than 1000000 seconds"},
    {"a point far off any screen", "tap 1e7 10\n", 2, "test.script:1: '1e7' is more than 100000 pixels"},
    {"a negative point", "move 10 -1\n", 2, "test.script:1: '-1' must not be negative"},
    {"a number too large for a float", "wait 1e39\n", 2, "test.script:1: '1e39' is not a number"},
    {"a click name with a control byte", "click Play\x01\n", 2, "test.script:1: 'Play\\x01' is not a button name"},
    {"the longest wait and point are fine", "wait 3\ntap 100000 0\ndump\nquit\nwait 1000000\nframes 60000000\n", 0, "\"state\":"},
};

// Script files that are not scripts at all.
struct FileCase {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing; the folder
    // reaches them as an argument.
    std::string (*make)(const std::string& folder);  // returns the path to pass
    const char* outputHas;
};

const FileCase kFileCases[] = {
    {"a folder", [](const std::string& folder) { return folder; }, "the script is not a regular file"},
    {"a device without end", [](const std::string&) { return std::string("/dev/zero"); },
     "the script is not a regular file"},
    {"a pipe nobody writes to",
     [](const std::string& folder) {
         const std::string path = folder + "/pipe.script";
         // A blocking open of a pipe for reading waits until somebody opens it for writing, so the
         // binary has to refuse it by its file type or this case would hang.
         mkfifo(path.c_str(), 0600);
         return path;
     },
     "the script is not a regular file"},
    {"a file past the size limit",
     [](const std::string& folder) {
         const std::string path = folder + "/big.script";
         // The stream is closed when the lambda returns, so the whole file is on disk before the
         // binary is started.
         std::ofstream out(path);
         // Each line is 49 bytes with its newline, so the file comes to 1960000 bytes, well past
         // 1048576. Every line is a valid comment, which leaves the size as the only reason to
         // refuse it.
         for (int i = 0; i < 40000; ++i) out << "# a comment line that makes the script too large\n";
         return path;
     },
     "the script is larger than 1048576 bytes"},
    {"a line past the length limit",
     [](const std::string& folder) {
         const std::string path = folder + "/long.script";
         std::ofstream(path) << "wait 1\n" << std::string(5000, 'w') << "\n";
         return path;
     },
     ":2: the line is longer than 4096 bytes"},
};

}  // namespace

TEST(Driver, ScriptsRunTheRealGameAndReportFailuresByExitCode) {
    for (const DriverCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const BinaryRun r = RunScript(c.script);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out;
        EXPECT_NE(r.out.find(c.outputHas), std::string::npos) << r.out;
    }
}

TEST(Driver, WhatIsNotAScriptIsRefusedBeforeTheGameStarts) {
    for (const FileCase& c : kFileCases) {
        SCOPED_TRACE(c.name);
        const std::string folder = HeadlessGame::FreshFolder();
        // make() creates the file while the command line is being put together, so the file exists
        // by the time the binary runs.
        const BinaryRun r = BinaryRun::Of("--headless --data-dir " + folder + " --script " + c.make(folder));
        EXPECT_EQ(r.exitCode, 2) << r.out;
        EXPECT_NE(r.out.find(c.outputHas), std::string::npos) << r.out;
        // Exactly one newline means the refusal is all that was printed; output from a started
        // game would add to it.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "one line: " << r.out;
        std::filesystem::remove_all(folder);
    }
}

TEST(Driver, AnErrorQuotesAtMostAShortEscapedPieceOfTheLine) {
    // The length is given because a string built from the bare literal would end at the NUL and
    // hold only "ju". The 8 bytes are j, u, NUL, m, p, space, 3 and newline.
    const BinaryRun nul = RunScript(std::string("ju\0mp 3\n", 8));
    EXPECT_EQ(nul.exitCode, 2);
    EXPECT_NE(nul.out.find("unknown command 'ju\\x00mp'"), std::string::npos) << nul.out;
    EXPECT_EQ(nul.out.find('\0'), std::string::npos) << "no raw NUL is echoed";

    // At 4002 characters the line stays under the 4096 limit, so the unknown word is what gets
    // reported, not the line's length.
    const BinaryRun longWord = RunScript(std::string(4000, 'j') + " 3\n");
    EXPECT_EQ(longWord.exitCode, 2);
    EXPECT_LT(longWord.out.size(), 200u) << "the word is cut: " << longWord.out.substr(0, 300);
    EXPECT_NE(longWord.out.find("jjj...'"), std::string::npos) << longWord.out.substr(0, 300);
}

TEST(Driver, SameSeedScriptAndClockGiveTheSameDump) {
    const char* script = "wait 2\ntap 270 480\nwait 1\ndump\n";
    const BinaryRun first = RunScript(script, "--clock 1700000000");
    const BinaryRun second = RunScript(script, "--clock 1700000000");
    // Checked before the comparison, since two runs failing in the same way would also print the
    // same text.
    ASSERT_EQ(first.exitCode, 0) << first.out;
    EXPECT_EQ(first.out, second.out);
}
