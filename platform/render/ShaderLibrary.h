#pragma once
// The renderer's programs, built once from the embedded shaders, with the
// locations of the uniforms they share looked up once. Each comes with and
// without a picture to sample; meshes also lit or unlit. Traced spheres
// have one program of their own, lit or not by a uniform.
#include <string>

#include "platform/render/GlProgram.h"
#include "platform/render/Material.h"

namespace engine {

struct ProgramUniforms {
    GLint view = -1, projection = -1, bendOrigin = -1, bendCurvature = -1, fog = -1;
    GLint lightDirection = -1, lightColor = -1, ambient = -1;
    GLint color = -1, uvTransform = -1, texture = -1, fogColor = -1;
    GLint lit = -1, softEdge = -1;  // traced spheres only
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

    // The program that draws meshes and trails of this material.
    ShaderProgram& Surface(const Material& material);
    ShaderProgram& Particle(const Material& material);
    // The program that draws the ball a traced sphere's box holds.
    ShaderProgram& TracedSphere() { return sphere; }

private:
    // [lit][textured]
    ShaderProgram surface[2][2];
    // [textured]
    ShaderProgram particle[2];
    ShaderProgram sphere;
};

}  // namespace engine
