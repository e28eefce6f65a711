// The window the game draws into, on SDL's offscreen driver (CI has no
// display): an ES 3 context, the portrait size, and the fallback when the
// display driver asked for does not work.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <string>

#include "platform/backend/SdlWindow.h"

using namespace engine;

TEST(SdlWindow, OpensPortraitWithAnEs3Context) {
    WindowOptions options;
    options.offscreen = true;
    std::string error;
    const auto window = SdlWindow::Open(options, error);
    ASSERT_TRUE(window) << error;
    EXPECT_TRUE(window->Offscreen());
    EXPECT_EQ(window->Size().width, 540);
    EXPECT_EQ(window->Size().height, 960);
    EXPECT_FALSE(window->HasVsync()) << "nothing to wait for offscreen; the loop paces itself";
    GLint major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    EXPECT_GE(major, 3);
}

TEST(SdlWindow, FallsBackToOffscreenWhenTheDisplayDriverFails) {
    // A display driver that cannot work anywhere: the window must still open.
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    WindowOptions options;
    std::string error;
    const auto window = SdlWindow::Open(options, error);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_TRUE(window) << error;
    EXPECT_TRUE(window->Offscreen());
    EXPECT_TRUE(window->FellBack());
}
