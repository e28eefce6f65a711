// `velmora --headless --screenshot FILE.png` draws its frames offscreen and
// writes the last one, so pictures of any scripted moment need no display.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "HeadlessGame.h"
#include "platform/render/Texture.h"

namespace {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
};

ProcessResult Velmora(const std::string& args) {
    const std::string command = std::string(VELMORA_BINARY) + " " + args + " 2>&1";
    ProcessResult run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) run.out += buffer.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace

TEST(Screenshot, HeadlessRunWritesItsLastFrameAsPng) {
    const std::string folder = HeadlessGame::FreshFolder();
    const std::string shot = folder + "/shot.png";
    const std::string script = folder + "/boot.script";
    std::ofstream(script) << "wait 1\n";
    const ProcessResult run = Velmora("--headless --consent yes --seed 3 --data-dir " + folder + " --script " + script + " --screenshot " + shot);
    ASSERT_EQ(run.exitCode, 0) << run.out;

    std::string error;
    const engine::TexturePtr picture = engine::Texture::Load(shot, error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->Width(), 540);
    EXPECT_EQ(picture->Height(), 960);
    std::filesystem::remove_all(folder);
}

TEST(Screenshot, AnUnwritablePathFailsTheRunAndSaysWhere) {
    const std::string folder = HeadlessGame::FreshFolder();
    const std::string shot = folder + "/no-such-folder/shot.png";
    const ProcessResult run = Velmora("--headless --frames 3 --data-dir " + folder + " --screenshot " + shot);
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_NE(run.out.find(shot), std::string::npos) << run.out;
    std::filesystem::remove_all(folder);
}
