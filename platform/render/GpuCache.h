#pragma once
// The GL copies of meshes and textures, made on first use, remade when the
// CPU side's version changes, and freed some frames after the CPU side is
// gone. Only the renderer touches GL; meshes and textures stay plain data.
#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace engine {

struct GpuMesh {
    GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;
};

class GpuCache {
public:
    // Vertex attribute locations shared with the shaders.
    static constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kColor = 3, kModel = 4;

    explicit GpuCache(GLuint instanceBuffer) : instanceBuffer(instanceBuffer) {}
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    const GpuMesh& Mesh(const MeshPtr& mesh);
    // nullptr gives a white texture.
    GLuint Texture(const TexturePtr& texture);
    // Frees the GL copies of meshes and textures no one holds any more.
    void Sweep();

private:
    struct MeshEntry {
        std::weak_ptr<engine::Mesh> source;
        uint32_t version = 0;
        GpuMesh gpu;
    };
    struct TextureEntry {
        std::weak_ptr<engine::Texture> source;
        uint32_t version = 0;
        GLuint id = 0;
    };

    void Upload(MeshEntry& entry, const engine::Mesh& mesh);
    void Upload(TextureEntry& entry, const engine::Texture& texture);
    static void Free(GpuMesh& gpu);

    const GLuint instanceBuffer;
    std::unordered_map<uint64_t, MeshEntry> meshes;
    std::unordered_map<uint64_t, TextureEntry> textures;
    GLuint white = 0;
};

}  // namespace engine
