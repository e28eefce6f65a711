#pragma once
// A ribbon left behind a moving transform: while emitting, the object's
// position is recorded whenever it has moved minVertexDistance; each point
// fades out over `time` seconds, narrowing from startWidth to endWidth and
// blending from startColor to endColor. Drawn in world space, so it bends
// with the world. The ball's trail lies flat on the floor (Alignment::Flat);
// a view-aligned one turns to face the main camera.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

class TrailRenderer : public Component {
public:
    enum class Alignment { Flat, View };
    static constexpr size_t kMaxPoints = 256;

    ~TrailRenderer() override;

    MaterialPtr material;
    float time = 0.5f;  // seconds a point lives
    float startWidth = 0.5f, endWidth = 0.0f;
    Color startColor{1.0f}, endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.1f;
    Alignment alignment = Alignment::Flat;

    // Forgets every point; the trail starts again from where the object is.
    void Clear();
    // Off: no new points; the ribbon left behind fades away as usual.
    void SetEmitting(bool value);
    bool Emitting() const { return emitting; }
    size_t PointCount() const { return count; }

    // Appends the ribbon's quads (four vertices each, in world space) for a
    // camera at cameraPosition; returns how many quads were added.
    size_t BuildQuads(const Vector3& cameraPosition, std::vector<Vertex>& out) const;

    int renderSceneIndex = -1;  // kept by RenderScene

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Point {
        Vector3 position;
        double bornAt;
    };
    const Point& At(size_t i) const { return points[(first + i) % kMaxPoints]; }
    void Push(const Vector3& position, double now);
    void DropExpired(double now);

    std::vector<Point> points = std::vector<Point>(kMaxPoints);
    size_t first = 0, count = 0;
    bool emitting = true;
    Vector3 head{0.0f};  // where the object is now; the ribbon's newest end
};

}  // namespace engine
