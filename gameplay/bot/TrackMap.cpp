/*
 * Turns the engine's live colliders into a flat list of ground boxes, each tagged with what
 * touching it does. Rebuild gathers the walls tied to jump pads, then filters the colliders, sorts
 * them into kinds by layer and orders the result by near edge. Boxes are copied once, but presence
 * stays a callback into the live laser or collider, so those objects must outlive any use of the
 * entries.
 */
#include "gameplay/bot/TrackMap.h"

#include <algorithm>

#include "gameplay/pieces/JumpScript.h"
#include "gameplay/pieces/Laser.h"
#include "gameplay/run/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace {

// A rigid body on any ancestor counts too, since a box copied once would go stale as the body
// moves.
bool Moves(const engine::SceneObject& object) {
    for (const engine::SceneObject* o = &object; o; o = o->Parent())
        if (o->GetComponent<engine::RigidBody>()) return true;
    return false;
}

// Only the root is asked, so a part switched off deeper down is still listed and its isPresent
// answers for it later.
bool PlacedOnTrack(const engine::SceneObject& object) {
    const engine::SceneObject* root = &object;
    while (root->Parent()) root = root->Parent();
    return root->ActiveInHierarchy();
}

bool Within(const engine::SceneObject& object, const engine::SceneObject* ancestor) {
    for (const engine::SceneObject* o = &object; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

// The laser whose beam this collider belongs to, if any.
const Laser* BeamLaserOf(const engine::SceneObject& object) {
    // The nearest Laser up the tree decides; a collider under it but outside its beam gives null.
    for (const engine::SceneObject* o = &object; o; o = o->Parent())
        if (const Laser* laser = o->GetComponent<Laser>()) return laser->beam && Within(object, laser->beam) ? laser : nullptr;
    return nullptr;
}

}  // namespace

TrackMap::TrackMap() {
    obstacles.reserve(4096);
    jumpWalls.reserve(64);
}

void TrackMap::Rebuild() {
    obstacles.clear();
    fatalCount = 0;
    if (!GameManager::HasInstance()) return;
    const GameManager& game = GameManager::Instance();
    const auto& components = engine::Engine::Get().AllComponents();
    // A separate pass, because a wall may come before its pad in the component list.
    jumpWalls.clear();
    for (engine::Component* c : components)
        if (auto* jump = dynamic_cast<JumpScript*>(c); jump && jump->jumpWallCollider) jumpWalls.push_back(jump->jumpWallCollider);

    for (engine::Component* c : components) {
        auto* collider = dynamic_cast<engine::Collider*>(c);
        if (!collider || collider->Object().IsDestroyed()) continue;
        const engine::SceneObject& object = collider->Object();
        if (!PlacedOnTrack(object) || Moves(object)) continue;
        const int layer = collider->Layer();
        TrackObstacle o;
        if (layer == game.wallLayer || layer == game.firstWallLayer || layer == game.wallShapeLayer)
            o.kind = ObstacleKind::FATAL;
        else if (layer == game.jumpLayer)
            o.kind = ObstacleKind::JUMP_PAD;
        else if (layer == game.speedburstLayer)
            o.kind = ObstacleKind::SPEED_PAD;
        else if (layer == game.coinLayer)
            o.kind = ObstacleKind::COIN;
        else
            continue;
        // Must come before the bounds are copied, as they are not read again until the next
        // Rebuild.
        collider->RefreshVolume();
        const engine::WorldVolume& v = collider->Volume();
        o.xMin = v.boundsMin.x, o.xMax = v.boundsMax.x, o.zMin = v.boundsMin.z, o.zMax = v.boundsMax.z;
        // A beam can answer for a future moment; other pieces only for now.
        if (const Laser* laser = o.kind == ObstacleKind::FATAL ? BeamLaserOf(object) : nullptr)
            o.presentAt = [laser](double t) { return laser->BeamOnAt(t); };
        else
            o.isPresent = [collider] { return collider->IsActiveAndEnabled(); };
        o.clearedByJump = std::find(jumpWalls.begin(), jumpWalls.end(), collider) != jumpWalls.end();
        if (o.kind == ObstacleKind::FATAL) ++fatalCount;
        obstacles.push_back(std::move(o));
    }
    // Only near edges are in order: a box from z 4 to 20 precedes one from 5 to 6.
    std::sort(obstacles.begin(), obstacles.end(),
              [](const TrackObstacle& a, const TrackObstacle& b) { return a.zMin < b.zMin; });
}
