// The command line through the real binary: every switch's value is checked
// before anything starts, and a bad one ends the launch with exit code 2 and
// one line that says what was wrong.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "BinaryRun.h"

namespace {

struct SwitchCase {
    const char* args;
    int exitCode;
    const char* outputHas;
};

const SwitchCase kCases[] = {
    // Levels: the table and the HUD show up to the highest level the game keeps.
    {"--level 2147483647", 2, "--level needs a number from 1 to 1000000"},
    {"--level 1000001", 2, "from 1 to 1000000"},
    {"--level 0", 2, "from 1 to 1000000"},
    {"--level 12abc", 2, "--level needs a whole number, not '12abc'"},
    {"--print-level 1000001", 2, "--print-level needs a number from 1 to 1000000"},
    {"--print-track -4", 2, "--print-track needs a number from 1 to 1000000"},
    {"--print-level 1000000 --seed 1", 0, "\"id\":1000000"},
    // The wallet and the frame count cannot go below zero.
    {"--coins -1", 2, "--coins needs a number from 0 to 1000000000"},
    {"--coins 1000000001", 2, "--coins needs a number from 0 to 1000000000"},
    {"--frames -1", 2, "--frames needs a number from 0"},
    {"--seed -1", 2, "--seed needs a whole number"},
    {"--clock -1", 2, "--clock needs a number from 0 to 253402300799"},
    // An empty value would quietly mean "not given": the player's real save
    // folder, no script, no screenshot.
    {"--data-dir ''", 2, "--data-dir needs a value, not an empty one"},
    {"--script ''", 2, "--script needs a value, not an empty one"},
    {"--screenshot ''", 2, "--screenshot needs a value, not an empty one"},
    {"--data-dir", 2, "--data-dir needs a value"},
    {"--jump", 2, "unknown switch '--jump'"},
};

}  // namespace

TEST(CommandLine, ABadSwitchEndsTheLaunchWithExitTwoAndSaysWhy) {
    for (const SwitchCase& c : kCases) {
        SCOPED_TRACE(c.args);
        const BinaryRun r = BinaryRun::Of(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out;
        EXPECT_NE(r.out.find(c.outputHas), std::string::npos) << r.out;
    }
}

TEST(CommandLine, AHugeOrUnprintableValueIsCutAndEscapedInTheMessage) {
    const std::string huge(100000, 'x');
    const BinaryRun longValue = BinaryRun::Of("--coins " + huge);
    EXPECT_EQ(longValue.exitCode, 2);
    EXPECT_LT(longValue.LongestLine(), 200u) << "the value is cut, not echoed whole";
    EXPECT_NE(longValue.out.find("xxx...'"), std::string::npos) << longValue.out.substr(0, 300);

    const BinaryRun control = BinaryRun::Of("--level \"$(printf '7\\001\\033')\"");
    EXPECT_EQ(control.exitCode, 2);
    EXPECT_NE(control.out.find("'7\\x01\\x1b'"), std::string::npos) << control.out;
    EXPECT_EQ(control.out.find('\x1b'), std::string::npos) << "no raw control byte reaches the terminal";
}

TEST(CommandLine, TheErrorIsOneLine) {
    const BinaryRun r = BinaryRun::Of("--level 0");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
}

// The network library and the many it needs (TLS, Kerberos, LDAP, SSH) cost
// every start several milliseconds to load: a launch that fetches nothing,
// as a headless one without a service, never loads them.
TEST(CommandLine, ALaunchWithoutAServiceNeverLoadsTheNetworkLibrary) {
    char folder[] = "/tmp/velmora-launch-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const BinaryRun run =
        BinaryRun::Of(std::string("--headless --consent yes --frames 120 --data-dir ") + folder, false, "LD_DEBUG=files");
    std::filesystem::remove_all(folder);
    ASSERT_EQ(run.exitCode, 0) << run.out.substr(0, 2000);
    ASSERT_NE(run.out.find("file=libc.so.6"), std::string::npos) << "the loader's list of files is there";
    EXPECT_EQ(run.out.find("file=libcurl"), std::string::npos);
}
