#pragma once
// A linked GLSL ES 3.00 program. Building from two source strings either
// gives a program or a message that names the stage and carries the
// driver's log, so a typo in a shader reads like a compiler error.
// Needs a current OpenGL ES 3 context for everything it does.
#include <GLES3/gl3.h>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class GlProgram {
public:
    // label names the program in error messages ("lit", "ui image").
    static std::optional<GlProgram> Build(std::string_view label, std::string_view vertexSource,
                                          std::string_view fragmentSource, std::string& error);

    GlProgram() = default;
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint Id() const { return id; }
    bool Valid() const { return id != 0; }
    void Use() const { glUseProgram(id); }

    // Location of a uniform, -1 when the program has none of that name (the
    // driver drops uniforms a shader never reads; setting -1 is harmless).
    // Looked up once per name, then cached.
    GLint Uniform(const std::string& name) const;
    GLint Attribute(const std::string& name) const;

private:
    explicit GlProgram(GLuint id) : id(id) {}

    GLuint id = 0;
    mutable std::unordered_map<std::string, GLint> uniforms;
};

}  // namespace engine
