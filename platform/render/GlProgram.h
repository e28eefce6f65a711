#pragma once
// A linked GLSL ES 3.00 program. Building from two source strings either
// gives a program or a message that names the stage and carries the
// driver's log, so a typo in a shader reads like a compiler error. Where
// ProgramCache has a folder, a program built before on this driver is
// loaded from its stored binary instead, and a compiled one is stored.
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

    // Takes over a program linked elsewhere (ProgramCache).
    static GlProgram Adopt(GLuint linkedProgram);

    GLuint Id() const { return id; }
    // Whether Build loaded the program from a stored binary (ProgramCache)
    // instead of compiling it.
    bool FromBinary() const { return fromBinary; }
    bool Valid() const { return id != 0; }
    void Use() const { glUseProgram(id); }

    // Location of a uniform, -1 when the program has none of that name (the
    // driver drops uniforms a shader never reads; setting -1 is harmless).
    // Looked up once per name, then cached.
    GLint Uniform(const std::string& name) const;
    GLint Attribute(const std::string& name) const;

    // Lets the driver drop what its shader compiler holds (a GLSL driver
    // keeps a whole library of built-in functions, megabytes, from the first
    // compile on) once the programs built since the last call are done. The
    // next Build brings it back, so the renderer calls this after a frame in
    // which programs were built, not after each one.
    static void ReleaseCompilerIfUsed();

private:
    explicit GlProgram(GLuint id) : id(id) {}

    static inline bool compiledSinceRelease = false;

    GLuint id = 0;
    bool fromBinary = false;
    mutable std::unordered_map<std::string, GLint> uniforms;
};

}  // namespace engine
