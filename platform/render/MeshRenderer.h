#pragma once
// Draws a mesh with a material at its object's transform, on its object's
// layer. Renderers that share a mesh and a material are drawn together in
// one instanced call, so a track of hundreds of identical rows costs one.
//
// Game code: object.AddComponent<MeshRenderer>(mesh, material).
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh(std::move(mesh)), material(std::move(material)) {}
    ~MeshRenderer() override;

    MeshPtr mesh;
    MaterialPtr material;

    // Seen by at least one camera in the last drawn frame. A static renderer
    // (see CullIndex) is looked at only near the cameras' view, so out of
    // reach of every fog it counts as unseen.
    bool IsVisible() const;

    // Kept by the renderer each frame; not for game code.
    Matrix4 worldMatrix{1.0f};
    Bounds worldBounds;          // flat world
    Bounds bentBounds;           // as the curved world draws it
    uint32_t visibleCameras = 0;  // bit i: camera i of the frame sees it
    // What worldBounds was worked out from: the transform's world version
    // and the mesh's id and version.
    uint64_t boundsWorldVersion = 0;
    uint64_t boundsMeshId = 0;
    uint32_t boundsMeshVersion = 0;
    bool wasVisible = false;
    int renderSceneIndex = -1;
    uint64_t cullStamp = 0;  // the culling pass that last looked at it
    // Its place in the CullIndex.
    enum class CullHome : uint8_t { None, Loose, Filed };
    CullHome cullHome = CullHome::None;
    int cullStretch = 0;
    uint32_t cullSlot = 0;
    uint64_t filedWorldVersion = 0;  // its world version when it was filed

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
