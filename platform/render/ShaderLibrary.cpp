/*
 * Puts shader text together from embedded files and a few defines, and builds seven programs from
 * it: four surface variants, two particle variants and the sphere. Build stops at the first
 * failure, leaving the later programs unbuilt, so it has to return true before a program is drawn
 * with. Afterwards materials only pick an entry from the arrays.
 */
#include "platform/render/ShaderLibrary.h"

#include "platform/render/ShaderSources.h"

namespace engine {

namespace {

// Each define ends its own line, since what follows is joined straight on; neither flag gives an
// empty string.
std::string Defines(bool lit, bool textured) {
    std::string defines;
    if (lit) defines += "#define LIT\n";
    if (textured) defines += "#define TEXTURED\n";
    return defines;
}

// GLSL has no includes: the version line, the variant's defines and the
// shared bend code go in front of each vertex shader.
std::string VertexSource(std::string_view file, const std::string& defines) {
    // The version has to be the first line. The line break before #line keeps the directive on a
    // line of its own however the bend code ends, and compile errors then count from the top of
    // the named file.
    return "#version 300 es\n" + defines + std::string(ShaderSource("Bend.glsl")) + "\n#line 1\n" +
           std::string(ShaderSource(file));
}

std::string FragmentSource(std::string_view file, const std::string& defines) {
    return "#version 300 es\n" + defines + "#line 1\n" + std::string(ShaderSource(file));
}

// A variant may lack some of these; OpenGL reports such a uniform as -1, and glUniform calls
// ignore that location.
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
    u.lit = p.Uniform("uLit");
    u.softEdge = p.Uniform("uSoftEdge");
    return u;
}

bool BuildOne(ShaderProgram& out, const std::string& label, std::string_view vertexFile,
              std::string_view fragmentFile, const std::string& defines, std::string& error) {
    // Without this test a missing file would reach the compiler as bare defines, with an error
    // that does not name it.
    if (ShaderSource(vertexFile).empty() || ShaderSource(fragmentFile).empty()) {
        error = label + ": shader " + std::string(vertexFile) + " or " + std::string(fragmentFile) +
                " is not embedded";
        return false;
    }
    std::optional<GlProgram> program = GlProgram::Build(label, VertexSource(vertexFile, defines),
                                                        FragmentSource(fragmentFile, defines), error);
    if (!program) return false;
    out.program = std::move(*program);
    // Looked up in out.program, as the local one has been moved from by now.
    out.uniforms = Locate(out.program);
    return true;
}

}  // namespace

bool ShaderLibrary::Build(std::string& error) {
    for (int lit = 0; lit < 2; ++lit) {
        for (int textured = 0; textured < 2; ++textured) {
            const std::string label = std::string(lit ? "lit" : "unlit") + (textured ? " textured" : "");
            // The indices double as the flags, so surface[1][0] is lit without a picture, the
            // order Surface relies on.
            if (!BuildOne(surface[lit][textured], label, "World.vert", "Surface.frag", Defines(lit, textured), error))
                return false;
        }
    }
    for (int textured = 0; textured < 2; ++textured) {
        const std::string label = textured ? "particle textured" : "particle";
        if (!BuildOne(particle[textured], label, "Particle.vert", "Particle.frag", Defines(false, textured), error))
            return false;
    }
    return BuildOne(sphere, "traced sphere", "World.vert", "Surface.frag", "#define SPHERE\n", error);
}

ShaderProgram& ShaderLibrary::Surface(const Material& material) {
    // Any shading other than Lit takes row 0; a lit material with a texture gets surface[1][1].
    return surface[material.shading == Material::Shading::Lit ? 1 : 0][material.texture ? 1 : 0];
}

ShaderProgram& ShaderLibrary::Particle(const Material& material) { return particle[material.texture ? 1 : 0]; }

}  // namespace engine
