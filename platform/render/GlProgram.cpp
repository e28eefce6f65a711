/*
 * Produces linked GL programs and owns them through a move-only handle. Build first asks
 * ProgramCache for a stored program and compiles and links the sources only when there is none,
 * then offers the result to the cache. Failures come back as an empty optional with the reason in
 * error, and the shader objects made on the way are deleted. A static flag remembers that
 * compiling took place, so ReleaseCompilerIfUsed can skip its call otherwise.
 */
#include "platform/render/GlProgram.h"

#include <utility>
#include <vector>

#include "platform/render/ProgramCache.h"

namespace engine {

namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminator and is 0 without a log; one zeroed byte at least
    // keeps the result a valid empty string.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

// Returns a shader the caller must delete, or 0 with error filled in.
GLuint Compile(GLenum stage, std::string_view label, std::string_view source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.data();
    // A string_view need not end in a zero, so the length is passed along.
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    // The log has to be read before the shader is deleted.
    error = std::string(label) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
            " shader does not compile:\n" + ShaderLog(shader);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::optional<GlProgram> GlProgram::Build(std::string_view label, std::string_view vertexSource,
                                          std::string_view fragmentSource, std::string& error) {
    if (std::optional<GlProgram> stored = ProgramCache::Load(vertexSource, fragmentSource)) {
        stored->fromBinary = true;
        return stored;
    }
    // Set before compiling, so a failed attempt also counts as having used the compiler.
    compiledSinceRelease = true;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, label, vertexSource, error);
    if (vertex == 0) return std::nullopt;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, label, fragmentSource, error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return std::nullopt;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
#ifndef __EMSCRIPTEN__
    // The hint only takes effect at the next link, so it must precede glLinkProgram.
    if (!ProgramCache::Folder().empty()) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
#endif
    glLinkProgram(program);
    // The program keeps the compiled stages; the shader objects can go.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string(label) + " program does not link:\n" + ProgramLog(program);
        glDeleteProgram(program);
        return std::nullopt;
    }
    GlProgram linked(program);
    ProgramCache::Store(linked, vertexSource, fragmentSource);
    return linked;
}

// Takes ownership: the returned object deletes the program when destroyed.
GlProgram GlProgram::Adopt(GLuint linkedProgram) { return GlProgram(linkedProgram); }

void GlProgram::ReleaseCompilerIfUsed() {
    if (!compiledSinceRelease) return;
    compiledSinceRelease = false;
    glReleaseShaderCompiler();
}

GlProgram::~GlProgram() {
    if (id != 0) glDeleteProgram(id);
}

// The source is left with id 0, so its destructor deletes nothing.
GlProgram::GlProgram(GlProgram&& other) noexcept
    : id(std::exchange(other.id, 0)), fromBinary(other.fromBinary), uniforms(std::move(other.uniforms)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    // Without this check, moving an object onto itself would delete its own program.
    if (this != &other) {
        if (id != 0) glDeleteProgram(id);
        id = std::exchange(other.id, 0);
        fromBinary = other.fromBinary;
        uniforms = std::move(other.uniforms);
    }
    return *this;
}

// Locations stay fixed once a program is linked, so each name is asked for once. A missing name is
// remembered as -1, which glUniform calls ignore.
GLint GlProgram::Uniform(const std::string& name) const {
    const auto found = uniforms.find(name);
    if (found != uniforms.end()) return found->second;
    const GLint location = glGetUniformLocation(id, name.c_str());
    uniforms.emplace(name, location);
    return location;
}

// Not remembered, unlike uniforms: each call asks GL again, and -1 means no such active attribute.
GLint GlProgram::Attribute(const std::string& name) const {
    return glGetAttribLocation(id, name.c_str());
}

}  // namespace engine
