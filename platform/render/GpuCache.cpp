/*
 * Keeps one entry of GL names per mesh or texture id and hands them out on request. Mesh and
 * Texture upload when the entry is new or its version differs from the source's, and otherwise
 * return what is there. Entries hold weak pointers, so the cache keeps no mesh or texture alive,
 * and Sweep later drops those whose source is gone. Uploads, Sweep and the destructor need the GL
 * context current.
 */
#include "platform/render/GpuCache.h"

#include <cstddef>

namespace engine {

namespace {

// With a buffer bound, glVertexAttribPointer takes a byte offset in the shape of a pointer.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

GLint GlWrap(Texture::Wrap wrap) { return wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE; }

}  // namespace

// The instance buffer is not deleted here, as the cache only borrows its name.
GpuCache::~GpuCache() {
    for (auto& [id, entry] : meshes) Free(entry.gpu);
    for (auto& [id, entry] : textures) glDeleteTextures(1, &entry.id);
    if (white != 0) glDeleteTextures(1, &white);
}

// The reference points into the map and holds until Sweep erases the entry; adding other meshes
// does not move it.
const GpuMesh& GpuCache::Mesh(const MeshPtr& mesh) {
    MeshEntry& entry = meshes[mesh->Id()];
    // The version alone cannot show a first use: a new entry starts at 0, and so does a mesh
    // before its first MarkChanged.
    if (entry.gpu.vertexArray == 0 || entry.version != mesh->Version()) {
        entry.source = mesh;
        Upload(entry, *mesh);
    }
    return entry.gpu;
}

void GpuCache::Upload(MeshEntry& entry, const engine::Mesh& mesh) {
    entry.version = mesh.Version();
    GpuMesh& gpu = entry.gpu;
    if (gpu.vertexArray == 0) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    // The vertex array remembers this binding, so it must be made while that array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());

    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(kColor);
    // GL_TRUE maps the bytes 0..255 to 0..1 for the shader.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(Vertex, color)));
    // The model matrix comes per instance from the shared instance buffer;
    // each batch points these four columns at its own part of it.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // A mat4 attribute takes four locations, here 4 to 7. Divisor 1 moves on once per instance
    // instead of once per vertex.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(kModel + column);
        glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                              Offset(column * sizeof(Vector4)));
        glVertexAttribDivisor(kModel + column, 1);
    }
    // Unbound so that a later index buffer binding cannot change this mesh's array.
    glBindVertexArray(0);
}

// An upload leaves the texture bound on the active unit, while a cached one is returned without
// binding, so callers bind the result themselves.
GLuint GpuCache::Texture(const TexturePtr& texture) {
    if (!texture) {
        if (white == 0) {
            const uint8_t pixel[4] = {255, 255, 255, 255};
            glGenTextures(1, &white);
            glBindTexture(GL_TEXTURE_2D, white);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
        return white;
    }
    TextureEntry& entry = textures[texture->Id()];
    if (entry.id == 0 || entry.version != texture->Version()) {
        entry.source = texture;
        Upload(entry, *texture);
    }
    return entry.id;
}

void GpuCache::Upload(TextureEntry& entry, const engine::Texture& texture) {
    entry.version = texture.Version();
    if (entry.id == 0) glGenTextures(1, &entry.id);
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL's first row is the bottom one; uv (0, 0) is the picture's top-left
    // corner then, as the meshes' uv expect for pictures stored top row first.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.Pixels().data());
    const bool linear = texture.filter == engine::Texture::Filter::Linear;
    // A 256 x 1 picture gets no mipmaps even when asked. The minifying filter must then be a plain
    // one, since GL's default expects a full chain and would leave the texture incomplete.
    const bool mipmaps = texture.mipmaps && texture.Width() > 1 && texture.Height() > 1;
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                            : (linear ? GL_LINEAR : GL_NEAREST));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GlWrap(texture.wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GlWrap(texture.wrap));
}

void GpuCache::Free(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vertexArray);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    gpu = {};
}

// GL names are freed before the erase, because the entry is their only record. Erase returns the
// next entry, so the iterator steps forward only when one is kept.
void GpuCache::Sweep() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (!it->second.source.expired()) {
            ++it;
            continue;
        }
        Free(it->second.gpu);
        it = meshes.erase(it);
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (!it->second.source.expired()) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.id);
        it = textures.erase(it);
    }
}

}  // namespace engine
