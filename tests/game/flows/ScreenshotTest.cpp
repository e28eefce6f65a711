// `velmora --headless --screenshot FILE.png` draws its frames offscreen and
// writes the last one, so pictures of any scripted moment need no display.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "BinaryRun.h"
#include "HeadlessGame.h"
#include "platform/render/Texture.h"

// Runs the game binary with a screenshot path and judges it by exit code, printed output and the
// file left on disk. One run must succeed and leave a picture that loads at 540 x 960. The other
// must end in an error that names the path. Each test works in a fresh folder and removes it at
// the end.
TEST(Screenshot, HeadlessRunWritesItsLastFrameAsPng) {
    const std::string folder = HeadlessGame::FreshFolder();
    const std::string shot = folder + "/shot.png";
    const std::string script = folder + "/boot.script";
    std::ofstream(script) << "wait 1\n";
    const BinaryRun run = BinaryRun::Of("--headless --consent yes --seed 3 --data-dir " + folder + " --script " + script + " --screenshot " + shot);
    ASSERT_EQ(run.exitCode, 0) << run.out;

    // The picture is decoded from the file alone, and a null result must stop the test before its
    // size is read.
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
    const BinaryRun run = BinaryRun::Of("--headless --frames 3 --data-dir " + folder + " --screenshot " + shot);
    // The exact code is asked for, so a run that ends with some other failure does not pass.
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_NE(run.out.find(shot), std::string::npos) << run.out;
    std::filesystem::remove_all(folder);
}
