/*
 * Keeps the enabled controllers in one shared list and works out where a controller's bend puts a
 * world point. Enabling appends to the list, disabling and destruction take out, so when the last
 * one goes the one enabled before it becomes active again.
 */
#include "platform/render/BendController.h"

#include <algorithm>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace engine {

namespace {
// Most recently enabled last.
std::vector<BendController*>& EnabledControllers() {
    static std::vector<BendController*> list;
    return list;
}
}  // namespace

Vector3 BendPoint(const BendSettings& bend, const Vector3& world) {
    // The square makes points behind the origin drop as well: with curvature 0.01, both d = 10 and
    // d = -10 lower the point by 1.
    const float d = world.z - bend.origin.z;
    const float k = d * d;
    return Vector3(world.x + bend.sideCurvature * k, world.y - bend.curvature * k, world.z);
}

BendController::~BendController() { std::erase(EnabledControllers(), this); }

BendController* BendController::Active() { return EnabledControllers().empty() ? nullptr : EnabledControllers().back(); }

BendSettings BendController::CurrentSettings() {
    const BendController* active = Active();
    return active ? active->Settings() : BendSettings{};
}

BendSettings BendController::Settings() const {
    const Transform& pivot = origin ? *origin : GetTransform();
    return BendSettings{pivot.Position(), curvature, sideCurvature};
}

Vector3 BendController::BentPosition(const Vector3& world) const { return BendPoint(Settings(), world); }

Vector3 BendController::WorldToScreenPoint(const Camera& camera, const Vector3& world) const {
    return camera.WorldToScreenPoint(camera.bend ? BentPosition(world) : world);
}

void BendController::OnEnable() {
    // Erasing first keeps the list free of duplicates.
    std::erase(EnabledControllers(), this);
    EnabledControllers().push_back(this);
}

void BendController::OnDisable() { std::erase(EnabledControllers(), this); }

}  // namespace engine
