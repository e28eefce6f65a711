/*
 * Records a moving object's positions in a ring buffer and turns them into a ribbon of quads.
 * LateUpdate drops expired points and adds new ones, and BuildQuads only reads them, so it can run
 * for several cameras in a frame. The ring starts at first, the oldest point, and holds count
 * points in order of birth. While emitting, head serves as an extra, newest end that joins the
 * ribbon to the object.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderScene.h"

namespace engine {

TrailRenderer::~TrailRenderer() { RenderScene::Remove(*this); }

void TrailRenderer::OnEnable() {
    RenderScene::Add(*this);
    head = GetTransform().Position();
}

void TrailRenderer::OnDisable() { RenderScene::Remove(*this); }

void TrailRenderer::Clear() {
    first = count = 0;
    head = GetTransform().Position();
}

void TrailRenderer::SetEmitting(bool value) {
    // LateUpdate leaves head alone while emission is off, so it is stale by now and must be
    // refreshed before BuildQuads reads it. Points still alive stay, and the ribbon joins them to
    // the new position unless Clear is called.
    if (value && !emitting) head = GetTransform().Position();
    emitting = value;
}

void TrailRenderer::Push(const Vector3& position, double now) {
    // A full ring gives up its oldest point: with first 0 and count 256, first becomes 1, count
    // 255, and the new point lands in slot (1 + 255) % 256 = 0.
    if (count == kMaxPoints) {
        first = (first + 1) % kMaxPoints;
        --count;
    }
    points[(first + count) % kMaxPoints] = Point{position, now};
    ++count;
}

void TrailRenderer::DropExpired(double now) {
    // Points lie in order of birth, so the first one still alive ends the search.
    while (count > 0 && now - At(0).bornAt >= time) {
        first = (first + 1) % kMaxPoints;
        --count;
    }
}

void TrailRenderer::LateUpdate() {
    const double now = Time::Now();
    // Expiry comes before the emitting check, so that a ribbon left behind goes on fading.
    DropExpired(now);
    if (!emitting) return;
    head = GetTransform().Position();
    // Distance is measured from the last recorded point, not the last frame, so slow movement adds
    // up: at 0.04 a frame and a minimum of 0.1, the third frame records a point.
    if (count == 0 || glm::distance(At(count - 1).position, head) >= minVertexDistance) Push(head, now);
}

size_t TrailRenderer::BuildQuads(const Vector3& cameraPosition, std::vector<Vertex>& out) const {
    // The ribbon runs through the recorded points, then to the object while
    // it still emits.
    const size_t total = count + (emitting && count > 0 ? 1 : 0);
    // Two points make the first quad. These checks also keep the divisions by time and by total -
    // 1 below away from zero.
    if (total < 2 || time <= 0.0f) return 0;
    const double now = Time::Now();
    auto pointAt = [&](size_t i) { return i < count ? At(i).position : head; };
    auto ageAt = [&](size_t i) { return i < count ? static_cast<float>((now - At(i).bornAt) / time) : 0.0f; };
    auto edge = [&](size_t i, Vector3& left, Vector3& right, Color32& color, float& v) {
        const Vector3 p = pointAt(i);
        // The direction runs from the previous point to the next, which smooths corners; at either
        // end the point itself replaces the absent neighbour.
        const Vector3 along = pointAt(i + 1 < total ? i + 1 : i) - pointAt(i > 0 ? i - 1 : i);
        const Vector3 facing = alignment == Alignment::Flat ? Vector3(0, 1, 0) : cameraPosition - p;
        Vector3 side = glm::cross(facing, along);
        const float length = glm::length(side);
        // No sideways direction exists when neighbours coincide, as when head sits on the only
        // point, or when the path runs parallel to facing. The X axis then avoids a division by
        // zero.
        side = length > 1e-6f ? side / length : Vector3(1, 0, 0);
        const float age = glm::clamp(ageAt(i), 0.0f, 1.0f);
        // With widths 0.5 and 0, a point halfway through its life is 0.25 wide.
        const float width = startWidth + (endWidth - startWidth) * age;
        left = p - side * (width * 0.5f);
        right = p + side * (width * 0.5f);
        color = ToColor32(LerpColor(startColor, endColor, age));
        // Runs from 0 at the oldest point to 1 at the newest, by index and not by length.
        v = static_cast<float>(i) / static_cast<float>(total - 1);
    };
    Vector3 l0, r0, l1, r1;
    Color32 c0, c1;
    float v0, v1;
    edge(0, l0, r0, c0, v0);
    for (size_t i = 1; i < total; ++i) {
        edge(i, l1, r1, c1, v1);
        const Vector3 up(0, 1, 0);
        out.push_back(Vertex{l0, up, Vector2(0, v0), c0});
        out.push_back(Vertex{r0, up, Vector2(1, v0), c0});
        out.push_back(Vertex{l1, up, Vector2(0, v1), c1});
        out.push_back(Vertex{r1, up, Vector2(1, v1), c1});
        // The far edge becomes the near edge of the next quad, so neighbours share exact corners
        // and no gap opens. Three recorded points plus head give three quads, twelve vertices.
        l0 = l1, r0 = r1, c0 = c1, v0 = v1;
    }
    return total - 1;
}

}  // namespace engine
