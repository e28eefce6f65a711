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

namespace {

// A program that paints the whole window half transparent: drawn many
// times over, a frame the software renderer takes a while to finish.
GLuint FullScreenPainter() {
    const char* vertex =
        "#version 300 es\n"
        "void main() { vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);"
        " gl_Position = vec4(p, 0.0, 1.0); }\n";
    const char* fragment =
        "#version 300 es\nprecision mediump float;\nout vec4 colour;\n"
        "void main() { colour = vec4(sin(gl_FragCoord.x), cos(gl_FragCoord.y), 0.5, 0.5); }\n";
    const auto compile = [](GLenum kind, const char* source) {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    };
    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, vertex));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, fragment));
    glLinkProgram(program);
    return program;
}

}  // namespace

// The offscreen driver's swap waits for nothing: without a wait of its own
// the game would queue frames faster than a busy software renderer draws
// them, and each queued frame holds its triangles in memory.
TEST(SdlWindow, PresentingAFrameWaitsUntilTheOneBeforeIsDrawn) {
    // Enough full-screen layers that a frame takes the renderer far longer
    // than two presents that wait for nothing, and few enough that a busy
    // machine still draws them before the window stops waiting (a quarter
    // of a second).
    constexpr int kLayers = 20;
    WindowOptions options;
    options.offscreen = true;
    std::string error;
    const auto window = SdlWindow::Open(options, error);
    ASSERT_TRUE(window) << error;
    const GLuint painter = FullScreenPainter();
    GLint linked = 0;
    glGetProgramiv(painter, GL_LINK_STATUS, &linked);
    ASSERT_TRUE(linked);
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glUseProgram(painter);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        for (int layer = 0; layer < kLayers; ++layer) glDrawArrays(GL_TRIANGLES, 0, 3);
        const GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        window->Present();
        window->Present();  // the next frame, empty: the one above must be done by now
        EXPECT_EQ(glClientWaitSync(drawn, 0, 0), static_cast<GLenum>(GL_ALREADY_SIGNALED));
        glDeleteSync(drawn);
    }
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteProgram(painter);
}
