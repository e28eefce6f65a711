#include "platform/render/ViewCulling.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/SceneObject.h"
#include "platform/render/CullIndex.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderScene.h"

namespace engine {

namespace {

// Gribb and Hartmann: the frustum's planes are sums and differences of the
// rows of the view-projection matrix.
std::array<Vector4, 6> FrustumPlanes(const Matrix4& m) {
    const Vector4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vector4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vector4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vector4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    return {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
}

// The smallest and largest square of a value in [lo, hi].
Vector2 SquareRange(float lo, float hi) {
    const float a = lo * lo, b = hi * hi;
    const float largest = std::max(a, b);
    const float smallest = (lo <= 0.0f && hi >= 0.0f) ? 0.0f : std::min(a, b);
    return {smallest, largest};
}

bool HiddenByFog(const CameraView& v, const Material& material, const Bounds& drawn) {
    if (!material.fog) return false;
    const bool hides = material.blend == Material::Blend::Additive ? v.fogHidesAdded : v.fogHidesAll;
    return hides && v.AllInFog(drawn);
}

}  // namespace

Bounds BendBounds(const BendSettings& bend, const Bounds& bounds) {
    if (bounds.Empty() || (bend.curvature == 0.0f && bend.sideCurvature == 0.0f)) return bounds;
    const Vector2 k = SquareRange(bounds.min.z - bend.origin.z, bounds.max.z - bend.origin.z);
    Bounds out = bounds;
    // y' = y - c k and x' = x + s k are monotonic in k for a fixed sign.
    const float dropLo = bend.curvature * k.x, dropHi = bend.curvature * k.y;
    out.min.y -= std::max(dropLo, dropHi);
    out.max.y -= std::min(dropLo, dropHi);
    const float sideLo = bend.sideCurvature * k.x, sideHi = bend.sideCurvature * k.y;
    out.min.x += std::min(sideLo, sideHi);
    out.max.x += std::max(sideLo, sideHi);
    return out;
}

bool CameraView::Sees(const Bounds& bounds) const {
    if (bounds.Empty()) return false;
    for (const Vector4& plane : planes) {
        // The corner furthest along the plane's normal.
        const Vector3 p(plane.x >= 0.0f ? bounds.max.x : bounds.min.x, plane.y >= 0.0f ? bounds.max.y : bounds.min.y,
                        plane.z >= 0.0f ? bounds.max.z : bounds.min.z);
        if (glm::dot(Vector3(plane), p) + plane.w < 0.0f) return false;
    }
    return true;
}

bool CameraView::AllInFog(const Bounds& bounds) const {
    const Vector3 nearest(fogPlane.x >= 0.0f ? bounds.max.x : bounds.min.x,
                          fogPlane.y >= 0.0f ? bounds.max.y : bounds.min.y,
                          fogPlane.z >= 0.0f ? bounds.max.z : bounds.min.z);
    return glm::dot(Vector3(fogPlane), nearest) + fogPlane.w < 0.0f;
}

namespace {

// Fog by distance along the view: -view.z, the same as the shaders use.
void TakeFog(const Camera& camera, CameraView& v) {
    const Fog& fog = camera.fog;
    v.fogHidesAdded = fog.enabled && fog.end > fog.start;
    const Color& sky = camera.backgroundColor;
    v.fogHidesAll = v.fogHidesAdded && camera.clearMode == Camera::ClearMode::Color && sky.r == fog.color.r &&
                    sky.g == fog.color.g && sky.b == fog.color.b;
    // view.z = row 2 of the view matrix times (p, 1); fog.end + view.z is
    // what is left before the fog's end.
    const Matrix4& m = v.view;
    v.fogPlane = Vector4(m[0][2], m[1][2], m[2][2], m[3][2] + fog.end);
}

}  // namespace

void ViewCulling::TakeCameras() {
    views.clear();
    const BendSettings bend = BendController::CurrentSettings();
    for (Camera* camera : RenderScene::Cameras()) {
        if (views.size() == kMaxCameras) break;
        CameraView v;
        v.camera = camera;
        v.view = camera->ViewMatrix();
        v.projection = camera->ProjectionMatrix();
        v.viewProjection = v.projection * v.view;
        v.rect = camera->PixelViewport();
        v.bend = camera->bend ? bend : BendSettings{bend.origin, 0.0f, 0.0f};
        v.position = camera->GetTransform().Position();
        v.planes = FrustumPlanes(v.viewProjection);
        TakeFog(*camera, v);
        // Room for a full view the first time a camera takes this place.
        if (visible[views.size()].capacity() == 0) visible[views.size()].reserve(kViewRoom);
        views.push_back(v);
    }
    // By depth; cameras of equal depth keep the order they were enabled in.
    // An insertion sort: stable like std::stable_sort, but it needs no
    // buffer from the heap, and there are only a few cameras.
    for (size_t i = 1; i < views.size(); ++i)
        for (size_t j = i; j > 0 && views[j].camera->depth < views[j - 1].camera->depth; --j)
            std::swap(views[j], views[j - 1]);
}

void ViewCulling::Update() {
    TakeCameras();
    for (size_t i = 0; i < views.size(); ++i) visible[i].clear();
    ++lastPass;
    const BendSettings bend = BendController::CurrentSettings();
    CullLoose(bend);
    CullFiled(bend);
    if (checkStatics) CountMovedStatics();
}

bool MayBeFiled(const MeshRenderer& r) {
    if (!r.mesh || !r.material || !r.material->fog) return false;
    if (r.worldBounds.Empty() || r.worldBounds.max.z - r.worldBounds.min.z > CullIndex::kLongestFiled) return false;
    const SceneObject& object = r.Object();
    if (!object.StaticInHierarchy()) return false;
    for (const auto& component : object.Components())
        if (component->WantsVisibilityNotice()) return false;
    return true;
}

void ViewCulling::CullLoose(const BendSettings& bend) {
    CullIndex& index = RenderScene::Culling();
    const std::vector<MeshRenderer*>& loose = index.Loose();
    for (size_t i = 0; i < loose.size();) {
        MeshRenderer& r = *loose[i];
        CullRenderer(r, bend);
        if (!MayBeFiled(r)) {
            ++i;
            continue;
        }
        r.filedWorldVersion = r.boundsWorldVersion;
        index.File(r);  // the last loose one takes its place, to be culled next
    }
}

void ViewCulling::CullFiled(const BendSettings& bend) {
    CullIndex& index = RenderScene::Culling();
    Reach reach{};
    if (index.FiledCount() == 0 || !FiledReach(reach)) return;
    strayed.clear();
    index.Query(reach.minZ, reach.maxZ, [&](MeshRenderer& r) {
        if (r.cullStamp == lastPass) return;  // filed in this pass, culled already
        CullRenderer(r, bend);
        // Moved to another stretch, or no longer hidden by fog: loose again.
        const bool fogged = r.mesh && r.material && r.material->fog;
        if (!fogged || CullIndex::StretchOf(r.worldBounds.min.z) != r.cullStretch) strayed.push_back(&r);
    });
    for (MeshRenderer* r : strayed) index.Loosen(*r);
}

namespace {

// The z that the view's frustum spans, cut at the given distance along the
// view (no cut past the far plane).
bool FrustumDepthRange(const CameraView& v, float cutDistance, float& minZ, float& maxZ) {
    const Matrix4 inverse = glm::inverse(v.viewProjection);
    float farNdc = 1.0f;
    if (cutDistance < v.camera->farClip) {
        const Vector4 cut = v.projection * Vector4(0.0f, 0.0f, -cutDistance, 1.0f);
        if (cut.w <= 0.0f) return false;
        farNdc = std::clamp(cut.z / cut.w, -1.0f, 1.0f);
    }
    minZ = std::numeric_limits<float>::max();
    maxZ = std::numeric_limits<float>::lowest();
    for (const float z : {-1.0f, farNdc})
        for (const float y : {-1.0f, 1.0f})
            for (const float x : {-1.0f, 1.0f}) {
                const Vector4 p = inverse * Vector4(x, y, z, 1.0f);
                if (p.w == 0.0f || !std::isfinite(p.z / p.w)) return false;
                minZ = std::min(minZ, p.z / p.w);
                maxZ = std::max(maxZ, p.z / p.w);
            }
    return true;
}

}  // namespace

bool ViewCulling::FiledReach(Reach& reach) const {
    // Filed renderers are all fogged: a view that clears to its fog's colour
    // shows nothing of them past the fog's end. Bending moves the world
    // sideways and down, never along z, so the flat frustum's z holds.
    const uint32_t layers = RenderScene::Culling().FiledLayers();
    reach = {std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    bool any = false;
    for (const CameraView& v : views) {
        if ((v.camera->cullingMask & layers) == 0) continue;
        float minZ = 0.0f, maxZ = 0.0f;
        const float cut = v.fogHidesAll ? v.camera->fog.end : std::numeric_limits<float>::max();
        if (!FrustumDepthRange(v, cut, minZ, maxZ)) {
            // A view the corners cannot be worked out for reaches everywhere.
            minZ = std::numeric_limits<float>::lowest();
            maxZ = std::numeric_limits<float>::max();
        }
        reach.minZ = std::min(reach.minZ, minZ);
        reach.maxZ = std::max(reach.maxZ, maxZ);
        any = true;
    }
    return any;
}

void ViewCulling::CountMovedStatics() const {
    RenderScene::Culling().ForEachFiled([](MeshRenderer& r) {
        if (r.GetTransform().WorldVersion() != r.filedWorldVersion) ++staticsMoved;
    });
}

void ViewCulling::CullRenderer(MeshRenderer& renderer, const BendSettings& bend) {
    renderer.visibleCameras = 0;
    renderer.cullStamp = lastPass;
    if (!renderer.mesh || !renderer.material) return;
    const Transform& transform = renderer.GetTransform();
    const uint64_t worldVersion = transform.WorldVersion();
    const Mesh& mesh = *renderer.mesh;
    if (worldVersion != renderer.boundsWorldVersion || mesh.Id() != renderer.boundsMeshId ||
        mesh.Version() != renderer.boundsMeshVersion) {
        renderer.worldMatrix = transform.WorldMatrix();
        renderer.worldBounds = mesh.GetBounds().Transformed(renderer.worldMatrix);
        renderer.boundsWorldVersion = worldVersion;
        renderer.boundsMeshId = mesh.Id();
        renderer.boundsMeshVersion = mesh.Version();
    }
    renderer.bentBounds = BendBounds(bend, renderer.worldBounds);
    const int layer = renderer.Object().layer;
    for (size_t i = 0; i < views.size(); ++i) {
        const CameraView& v = views[i];
        if (!v.camera->SeesLayer(layer)) continue;
        const bool bent = v.bend.curvature != 0.0f || v.bend.sideCurvature != 0.0f;
        const Bounds& drawn = bent ? renderer.bentBounds : renderer.worldBounds;
        if (!v.Sees(drawn)) continue;
        renderer.visibleCameras |= 1u << i;
        if (!HiddenByFog(v, *renderer.material, drawn)) visible[i].push_back(&renderer);
    }
}

void ViewCulling::SendNotices() {
    leftView.clear();
    // Renderers that want notices are never filed.
    for (MeshRenderer* renderer : RenderScene::Culling().Loose()) {
        const bool seen = renderer->visibleCameras != 0;
        if (renderer->wasVisible && !seen) leftView.push_back(renderer);
        renderer->wasVisible = seen;
    }
    // Handlers may switch objects off, which changes the renderer lists,
    // so they run only after the scan.
    for (MeshRenderer* renderer : leftView) {
        for (const auto& component : renderer->Object().Components()) {
            if (component->WantsVisibilityNotice() && component->IsActiveAndEnabled()) component->OnBecameInvisible();
        }
    }
}

}  // namespace engine
