#include "platform/render/ShaderLibrary.h"

#include "platform/render/ShaderSources.h"

namespace engine {

namespace {

// GLSL has no includes: the version line and the shared bend code go in
// front of each vertex shader.
std::string VertexSource(std::string_view file) {
    return "#version 300 es\n" + std::string(ShaderSource("Bend.glsl")) + "\n#line 1\n" +
           std::string(ShaderSource(file));
}

std::string FragmentSource(std::string_view file) {
    return "#version 300 es\n" + std::string(ShaderSource(file));
}

ProgramUniforms Locate(const GlProgram& p) {
    ProgramUniforms u;
    u.view = p.Uniform("uView");
    u.projection = p.Uniform("uProjection");
    u.bendOrigin = p.Uniform("uBendOrigin");
    u.bendCurvature = p.Uniform("uBendCurvature");
    u.fog = p.Uniform("uFog");
    u.lightDirection = p.Uniform("uLightDirection");
    u.lightColor = p.Uniform("uLightColor");
    u.ambient = p.Uniform("uAmbient");
    u.color = p.Uniform("uColor");
    u.uvTransform = p.Uniform("uUvTransform");
    u.texture = p.Uniform("uTexture");
    u.fogColor = p.Uniform("uFogColor");
    return u;
}

bool BuildOne(ShaderProgram& out, std::string_view label, std::string_view vertexFile, std::string_view fragmentFile,
              std::string& error) {
    if (ShaderSource(vertexFile).empty() || ShaderSource(fragmentFile).empty()) {
        error = std::string(label) + ": shader " + std::string(vertexFile) + " or " + std::string(fragmentFile) +
                " is not embedded";
        return false;
    }
    std::optional<GlProgram> program = GlProgram::Build(label, VertexSource(vertexFile), FragmentSource(fragmentFile), error);
    if (!program) return false;
    out.program = std::move(*program);
    out.uniforms = Locate(out.program);
    return true;
}

}  // namespace

bool ShaderLibrary::Build(std::string& error) {
    return BuildOne(lit, "lit", "World.vert", "Lit.frag", error) &&
           BuildOne(unlit, "unlit", "World.vert", "Unlit.frag", error) &&
           BuildOne(particle, "particle", "Particle.vert", "Particle.frag", error);
}

}  // namespace engine
