/*
 * Saves linked GL programs to files and turns such files back into programs. Load and Store build
 * the same key from the driver's strings and both sources, name the file after the key's hash and
 * follow one layout: magic, key length, key, binary format, checksum, binary. Load gives up at the
 * first check that fails and adopts a program only once it has linked. Both share one folder
 * string, and while it is empty neither touches a file or GL.
 */
#include "platform/render/ProgramCache.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <unistd.h>
#endif

namespace engine {

namespace {

std::string& CacheFolder() {
    static std::string folder;
    return folder;
}

constexpr char kMagic[4] = {'V', 'P', 'B', '1'};

// glGetString gives null on an error, and a std::string must not be built from null.
std::string GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

// Everything a binary depends on: a driver update or a changed shader
// makes another key.
std::string Key(std::string_view vertexSource, std::string_view fragmentSource) {
    // The vertex source's length marks where it ends: without it "ab" with "c" and "a" with "bc"
    // would share a key.
    std::string key = GlString(GL_VENDOR) + '\n' + GlString(GL_RENDERER) + '\n' + GlString(GL_VERSION) + '\n';
    key += std::to_string(vertexSource.size()) + '\n';
    key += vertexSource;
    key += fragmentSource;
    return key;
}

// FNV-1a: the same value for the same bytes in every build.
uint64_t Hash(std::string_view bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        // Where char is signed, a byte of 0x80 or more would spread its sign over the upper bits;
        // the cast keeps the hash the same everywhere.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Sixteen padded hex digits: a hash of 255 names 00000000000000ff.bin, 20 characters and the
// terminator in a buffer of 32.
std::string FileName(const std::string& key) {
    const uint64_t hash = Hash(key);
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(hash));
    return name;
}

// Appends the value's bytes as they lie in memory, so T must be trivially copyable and the file
// has the machine's own byte order.
template <class T>
void Put(std::vector<char>& out, const T& value) {
    const char* bytes = reinterpret_cast<const char*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof value);
}

template <class T>
bool Take(const std::vector<char>& in, size_t& at, T& value) {
    // Since at never passes the end, the subtraction cannot wrap; a short read leaves at and value
    // as they were.
    if (in.size() - at < sizeof value) return false;
    std::memcpy(&value, in.data() + at, sizeof value);
    at += sizeof value;
    return true;
}

bool DriverHasBinaries() {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

}  // namespace

void ProgramCache::UseFolder(std::string folder) { CacheFolder() = std::move(folder); }

const std::string& ProgramCache::Folder() { return CacheFolder(); }

std::optional<GlProgram> ProgramCache::Load(std::string_view vertexSource, std::string_view fragmentSource) {
#ifdef __EMSCRIPTEN__
    (void)vertexSource;
    (void)fragmentSource;
    return std::nullopt;
#else
    if (CacheFolder().empty()) return std::nullopt;
    const std::string key = Key(vertexSource, fragmentSource);
    std::ifstream file(std::filesystem::path(CacheFolder()) / FileName(key), std::ios::binary);
    if (!file) return std::nullopt;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    size_t at = 0;
    char magic[4];
    uint32_t keyLength = 0, format = 0;
    if (!Take(bytes, at, magic) || std::memcmp(magic, kMagic, sizeof magic) != 0) return std::nullopt;
    // The length is held against what is left, so a damaged one is turned down before the key is
    // viewed.
    if (!Take(bytes, at, keyLength) || bytes.size() - at < keyLength) return std::nullopt;
    if (std::string_view(bytes.data() + at, keyLength) != key) return std::nullopt;
    at += keyLength;
    uint64_t checksum = 0;
    // A file that ends at its checksum is turned down too. With a key of 1000 bytes the binary
    // starts at 4 + 4 + 1000 + 4 + 8 = 1020.
    if (!Take(bytes, at, format) || !Take(bytes, at, checksum) || at == bytes.size()) return std::nullopt;
    // A damaged file never reaches the driver, which may not check.
    const std::string_view binary(bytes.data() + at, bytes.size() - at);
    if (Hash(binary) != checksum) return std::nullopt;
    const GLuint id = glCreateProgram();
    glProgramBinary(id, format, binary.data(), static_cast<GLsizei>(binary.size()));
    GLint linked = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &linked);
    // A refused binary leaves an error behind as well as an unlinked program.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (linked != GL_TRUE) {
        glDeleteProgram(id);
        return std::nullopt;
    }
    return GlProgram::Adopt(id);
#endif
}

void ProgramCache::Store(const GlProgram& program, std::string_view vertexSource, std::string_view fragmentSource) {
#ifdef __EMSCRIPTEN__
    (void)program;
    (void)vertexSource;
    (void)fragmentSource;
#else
    if (CacheFolder().empty() || !program.Valid() || !DriverHasBinaries()) return;
    GLint length = 0;
    glGetProgramiv(program.Id(), GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    std::vector<char> binary(static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program.Id(), length, &written, &format, binary.data());
    if (glGetError() != GL_NO_ERROR || written <= 0) return;
    const std::string key = Key(vertexSource, fragmentSource);
    std::vector<char> bytes(kMagic, kMagic + sizeof kMagic);
    Put(bytes, static_cast<uint32_t>(key.size()));
    bytes.insert(bytes.end(), key.begin(), key.end());
    Put(bytes, static_cast<uint32_t>(format));
    // Only the bytes the driver reports as written count; the buffer may be longer.
    Put(bytes, Hash(std::string_view(binary.data(), static_cast<size_t>(written))));
    bytes.insert(bytes.end(), binary.begin(), binary.begin() + written);
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(CacheFolder(), ec);
    const fs::path path = fs::path(CacheFolder()) / FileName(key);
    // Written aside and renamed over, so that a launch never reads half a
    // file; nothing is lost if the machine stops first but a compile. Two
    // launches at once each write their own.
    fs::path temporary = path;
    // The temporary file lies in the same folder, so the rename stays within one file system.
    temporary += "." + std::to_string(getpid()) + ".part";
    bool complete = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        complete = static_cast<bool>(out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())));
    }
    // rename sets or clears ec itself, so an error left by create_directories does not count here;
    // a folder that could not be made shows as a file that does not open.
    if (complete) fs::rename(temporary, path, ec);
    if (!complete || ec) fs::remove(temporary, ec);
#endif
}

}  // namespace engine
