#pragma once
// The renderer's programs, built once from the embedded shaders, with the
// locations of the uniforms they share looked up once.
#include <string>

#include "platform/render/GlProgram.h"

namespace engine {

struct ProgramUniforms {
    GLint view = -1, projection = -1, bendOrigin = -1, bendCurvature = -1, fog = -1;
    GLint lightDirection = -1, lightColor = -1, ambient = -1;
    GLint color = -1, uvTransform = -1, texture = -1, fogColor = -1;
};

struct ShaderProgram {
    GlProgram program;
    ProgramUniforms uniforms;
    // Which camera view's values the program holds; set by the renderer.
    uint64_t viewSerial = 0;
};

class ShaderLibrary {
public:
    // Builds every program; false with the driver's message in error.
    bool Build(std::string& error);

    ShaderProgram& Lit() { return lit; }
    ShaderProgram& Unlit() { return unlit; }
    ShaderProgram& Particle() { return particle; }

private:
    ShaderProgram lit, unlit, particle;
};

}  // namespace engine
