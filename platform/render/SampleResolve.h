#pragma once
// Averages the samples of a multisampled frame into the framebuffer bound
// for drawing, with a program of ours where OpenGL ES 3.1 lets a shader read
// a multisampled texture, instead of glBlitFramebuffer.
//
// Why: the driver resolves a blit with a shader it makes itself, and a
// software renderer (the one a machine without a GPU draws with) compiles
// that shader again at the first frame of every launch: 45 to 50 ms of a
// start that is otherwise about 80. The driver keeps programs of ours in its
// shader cache, so with this one the first frame costs what later ones do.
// On a GPU the two cost about the same (one full-screen pass); a tiled
// phone GPU resolves a blit on the chip and would rather keep the blit.
// WebGL 2 has no multisampled textures: the browser build always blits.
#include <optional>

#include "platform/render/GlProgram.h"

namespace engine {

class SampleResolve {
public:
    // Whether the current context lets a shader read a multisampled colour
    // texture of this many samples.
    static bool Supported(int samples);

    SampleResolve() = default;
    ~SampleResolve();
    SampleResolve(const SampleResolve&) = delete;
    SampleResolve& operator=(const SampleResolve&) = delete;

    // Builds the program for this many samples (once per count); false when
    // the context cannot, and the caller blits instead.
    bool Prepare(int samples);
    // Draws the mean of each pixel's samples of frameTexture (a
    // GL_TEXTURE_2D_MULTISAMPLE of Prepare's count) over the bound draw
    // framebuffer's first width x height pixels. Leaves blending, the depth
    // test, face culling and the scissor off, and no program, vertex array
    // or texture bound.
    void Draw(unsigned int frameTexture, int width, int height);

private:
    std::optional<GlProgram> program;
    int programSamples = 0;
    unsigned int emptyVertexArray = 0;
};

}  // namespace engine
