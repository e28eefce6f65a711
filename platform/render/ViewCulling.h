#pragma once
// Which renderer each camera sees this frame, judged on its bounds as the
// curved world draws them, and the "left every camera's view" notice for
// renderers that were seen and no longer are. Runs on the CPU only, so
// headless runs get the same notices as a windowed one.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/BendController.h"
#include "platform/render/Bounds.h"
#include "platform/render/Camera.h"

namespace engine {

class MeshRenderer;

struct CameraView {
    Camera* camera = nullptr;
    Matrix4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
    Camera::PixelRect rect{};
    BendSettings bend;     // zero curvature for a camera that does not bend
    Vector3 position{0.0f};
    std::array<Vector4, 6> planes{};  // inward facing: dot(plane, (p, 1)) >= 0 inside
    // Past the fog's end only fog is left. Added light fades to nothing
    // there; other surfaces take the fog's colour, which cannot be told from
    // the sky when the camera clears to that same colour. Such renderers are
    // left out of the drawing (never out of what the camera sees).
    bool fogHidesAdded = false;
    bool fogHidesAll = false;
    Vector4 fogPlane{0.0f};  // dot(fogPlane, (p, 1)) < 0: past the fog's end

    bool Sees(const Bounds& bounds) const;
    // Whether nothing of bounds is nearer than the fog's end.
    bool AllInFog(const Bounds& bounds) const;
};

class ViewCulling {
public:
    // At most this many cameras take part in a frame.
    static constexpr size_t kMaxCameras = 32;
    // Renderers a view is sized for at first, and the notices of a frame.
    static constexpr size_t kViewRoom = 1024;

    ViewCulling() {
        leftView.reserve(kViewRoom / 4);
        strayed.reserve(kViewRoom / 4);
    }

    // Numbers the culling passes; a renderer looked at in the last one
    // carries its number.
    static uint64_t LastPass() { return lastPass; }

    // For tests: every pass also counts the filed renderers that moved since
    // they were filed (a broken static promise).
    static void SetCheckStatics(bool on) { checkStatics = on; }
    static uint64_t StaticsMoved() { return staticsMoved; }

    // Takes the cameras in depth order, then every renderer's world matrix,
    // bounds and visible cameras.
    void Update();
    const std::vector<CameraView>& Views() const { return views; }
    // The renderers camera view i sees.
    const std::vector<MeshRenderer*>& VisibleIn(size_t view) const { return visible[view]; }
    // Calls OnBecameInvisible on the components that ask for it, on objects
    // whose renderer was seen by a camera before this frame and is not now.
    void SendNotices();

private:
    struct Reach {
        float minZ, maxZ;
    };

    void TakeCameras();
    void CullLoose(const BendSettings& bend);
    void CullFiled(const BendSettings& bend);
    // The stretch of z in which the views may draw a filed renderer.
    bool FiledReach(Reach& reach) const;
    void CullRenderer(MeshRenderer& renderer, const BendSettings& bend);
    void CountMovedStatics() const;

    std::vector<CameraView> views;
    std::array<std::vector<MeshRenderer*>, kMaxCameras> visible;
    std::vector<MeshRenderer*> leftView;
    std::vector<MeshRenderer*> strayed;  // filed ones found out of their stretch

    static inline uint64_t lastPass = 0;
    static inline bool checkStatics = false;
    static inline uint64_t staticsMoved = 0;
};

// Whether culling may file the renderer (see CullIndex), once its bounds
// are worked out.
bool MayBeFiled(const MeshRenderer& renderer);

// The box that holds every point of bounds after bending.
Bounds BendBounds(const BendSettings& bend, const Bounds& bounds);

}  // namespace engine
