// The real binary booting over something that is not a save where the save
// file should be: a huge sparse file or a pipe. The boot goes on, one line
// says what was set aside, and the next boot is a clean one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "BinaryRun.h"
#include "HeadlessGame.h"

namespace {

struct Impostor {
    const char* what;
    void (*make)(const std::string& path);
    const char* reason;
};

const Impostor kImpostors[] = {
    {"a sparse file of 100 GB",
     [](const std::string& path) {
         const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
         ASSERT_GE(fd, 0);
         ASSERT_EQ(::ftruncate(fd, off_t{100} << 30), 0);
         ::close(fd);
     },
     "larger than 16777216 bytes"},
    {"a pipe nobody writes to", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
     "not a regular file"},
};

size_t SaveLines(const std::string& out) {
    size_t lines = 0;
    for (size_t at = out.find("velmora: save file"); at != std::string::npos; at = out.find("velmora: save file", at + 1))
        ++lines;
    return lines;
}

}  // namespace

TEST(SaveImpostor, TheGameBootsPastItAndTheNextBootIsClean) {
    for (const Impostor& impostor : kImpostors) {
        SCOPED_TRACE(impostor.what);
        const std::string folder = HeadlessGame::FreshFolder();
        impostor.make(folder + "/velmora.sav");
        std::ofstream(folder + "/boot.script") << "wait 1\ndump\n";
        const std::string args = "--headless --consent yes --data-dir " + folder + " --script " + folder + "/boot.script";

        const BinaryRun first = BinaryRun::Of(args);
        EXPECT_EQ(first.exitCode, 0) << first.out;
        EXPECT_EQ(SaveLines(first.out), 1u) << first.out;
        EXPECT_NE(first.out.find(impostor.reason), std::string::npos) << first.out;
        EXPECT_NE(first.out.find("\"state\":\"MAIN_MENU\""), std::string::npos) << first.out;

        const BinaryRun second = BinaryRun::Of(args);
        EXPECT_EQ(second.exitCode, 0) << second.out;
        EXPECT_EQ(SaveLines(second.out), 0u) << "the impostor was moved aside: " << second.out;
        std::filesystem::remove_all(folder);
    }
}
