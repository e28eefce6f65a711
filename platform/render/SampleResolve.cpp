/*
 * Compiles a small program for one sample count and uses it to draw three vertices that come from
 * no buffer, reading the multisampled texture as it goes. Prepare must have returned true before
 * Draw, which uses the program unchecked. The Emscripten branch answers false throughout and draws
 * nothing.
 */
#include "platform/render/SampleResolve.h"

#ifndef __EMSCRIPTEN__
#include <GLES3/gl31.h>
#endif

#include <string>

#include "platform/render/ShaderSources.h"

namespace engine {

#ifdef __EMSCRIPTEN__

bool SampleResolve::Supported(int) { return false; }
SampleResolve::~SampleResolve() = default;
bool SampleResolve::Prepare(int) { return false; }
void SampleResolve::Draw(unsigned int, int, int) {}

#else

namespace {

bool ContextIsAtLeast(int major, int minor) {
    // Zeros stand if the context does not know these queries, so the answer is then false.
    GLint hasMajor = 0, hasMinor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &hasMajor);
    glGetIntegerv(GL_MINOR_VERSION, &hasMinor);
    return hasMajor > major || (hasMajor == major && hasMinor >= minor);
}

}  // namespace

bool SampleResolve::Supported(int samples) {
    // The version test comes first because the limit queried below exists only from ES 3.1 on.
    if (samples <= 1 || !ContextIsAtLeast(3, 1)) return false;
    GLint most = 0;
    glGetIntegerv(GL_MAX_COLOR_TEXTURE_SAMPLES, &most);
    return glGetError() == GL_NO_ERROR && most >= samples;
}

SampleResolve::~SampleResolve() {
    if (emptyVertexArray) glDeleteVertexArrays(1, &emptyVertexArray);
}

bool SampleResolve::Prepare(int samples) {
    if (program && programSamples == samples) return true;
    // Dropped before the build, so after a failure program is empty and the next call tries again.
    program.reset();
    const std::string head = "#version 310 es\n#define SAMPLES " + std::to_string(samples) + "\n#line 1\n";
    std::string error;
    program = GlProgram::Build("resolve", head + std::string(ShaderSource("Resolve.vert")),
                               head + std::string(ShaderSource("Resolve.frag")), error);
    if (!program) return false;
    programSamples = samples;
    program->Use();
    // Texture unit 0, the one Draw binds to; the program keeps the value between draws.
    glUniform1i(program->Uniform("uFrame"), 0);
    glUseProgram(0);
    if (!emptyVertexArray) glGenVertexArrays(1, &emptyVertexArray);
    return true;
}

void SampleResolve::Draw(unsigned int frameTexture, int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // The samples are copied, not dithered again.
    glDisable(GL_DITHER);
    program->Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, frameTexture);
    glBindVertexArray(emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    glUseProgram(0);
    // Dithering is on by default in OpenGL, so it is switched back on here.
    glEnable(GL_DITHER);
}

#endif

}  // namespace engine
