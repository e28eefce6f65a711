#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cassert>

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SweepTests.h"

namespace engine {

namespace {
PhysicsSystem* current = nullptr;

bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

// Pairs are kept in one order, moving collider first, to find last step's.
bool PairBefore(const Collider* a1, const Collider* b1, const Collider* a2, const Collider* b2) {
    return a1 != a2 ? a1 < a2 : b1 < b2;
}

RigidBody* BodyOf(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (RigidBody* body = o->GetComponent<RigidBody>(); body && body->IsActiveAndEnabled()) return body;
    return nullptr;
}
}  // namespace

PhysicsSystem::PhysicsSystem() {
    assert(!current && "one physics system at a time");
    current = this;
    colliders.reserve(1024);
    // Enough for the busiest frame of a run, so that steps never grow them.
    touchingNow.reserve(256);
    touchingBefore.reserve(256);
    entering.reserve(256);
    // Colliders enabled before the system existed join now.
    for (Component* c : Engine::Get().AllComponents())
        if (auto* collider = dynamic_cast<Collider*>(c); collider && collider->IsActiveAndEnabled())
            Register(*collider);
    Engine::Get().AddSystem(this);
}

PhysicsSystem::~PhysicsSystem() {
    for (Collider* c : colliders) {
        c->registryIndex = -1;
        c->role = Collider::Role::None;
        c->roleIndex = -1;
        c->inBroadPhase = false;
    }
    if (Engine::Exists()) Engine::Get().RemoveSystem(this);
    current = nullptr;
}

PhysicsSystem& PhysicsSystem::Get() {
    assert(current && "no physics system");
    return *current;
}

bool PhysicsSystem::Exists() { return current != nullptr; }

void PhysicsSystem::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
    const uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
    if (ignore) {
        ignoredLayers[layerA] |= bitB;
        ignoredLayers[layerB] |= bitA;
    } else {
        ignoredLayers[layerA] &= ~bitB;
        ignoredLayers[layerB] &= ~bitA;
    }
}

bool PhysicsSystem::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return ValidLayer(layerA) && ValidLayer(layerB) && (ignoredLayers[layerA] & (1u << layerB)) != 0;
}

bool PhysicsSystem::LayersMeet(const Collider& a, const Collider& b) const {
    return !GetIgnoreLayerCollision(a.Layer(), b.Layer());
}

void PhysicsSystem::Register(Collider& collider) {
    if (collider.registryIndex >= 0) return;
    collider.registryIndex = static_cast<int>(colliders.size());
    colliders.push_back(&collider);
    collider.body = BodyOf(collider.Object());
    if (!listsDirty) Join(collider, Collider::Role::Arriving);
    StartPathHere(collider);
}

std::vector<Collider*>* PhysicsSystem::ListOf(Collider::Role role) {
    switch (role) {
        case Collider::Role::Arriving: return &arriving;
        case Collider::Role::Moving: return &moving;
        case Collider::Role::Restless: return &restless;
        case Collider::Role::Settled: return &settled;
        case Collider::Role::None: break;
    }
    return nullptr;
}

void PhysicsSystem::Join(Collider& c, Collider::Role role) {
    std::vector<Collider*>* list = ListOf(role);
    c.role = role;
    c.roleIndex = list ? static_cast<int>(list->size()) : -1;
    if (list) list->push_back(&c);
}

void PhysicsSystem::Leave(Collider& c) {
    if (std::vector<Collider*>* list = ListOf(c.role); list && c.roleIndex >= 0) {
        const auto at = static_cast<size_t>(c.roleIndex);
        (*list)[at] = list->back();
        (*list)[at]->roleIndex = c.roleIndex;
        list->pop_back();
    }
    c.role = Collider::Role::None;
    c.roleIndex = -1;
}

void PhysicsSystem::StartPathHere(Collider& collider) {
    // A moving collider's path begins where it was switched on.
    collider.RefreshVolume();
    collider.previousCenter = collider.volume.center;
    collider.hasPrevious = true;
}

void PhysicsSystem::Unregister(Collider& collider) {
    const int index = collider.registryIndex;
    if (index < 0) return;
    colliders[index] = colliders.back();
    colliders[index]->registryIndex = index;
    colliders.pop_back();
    collider.registryIndex = -1;
    collider.hasPrevious = false;
    Leave(collider);
    broadPhase.Remove(collider);
    std::erase_if(touchingBefore, [&](const Touch& t) { return t.moving == &collider || t.other == &collider; });
}

void PhysicsSystem::ForgetBody(const RigidBody& body) {
    for (Collider* c : colliders)
        if (c->body == &body) c->body = nullptr;
    bodiesDirty = true;
}

void PhysicsSystem::ClearPath(const RigidBody& body) {
    for (Collider* c : colliders)
        if (c->body == &body) StartPathHere(*c);
}

void PhysicsSystem::BindBodies() {
    if (!bodiesDirty) return;
    bodiesDirty = false;
    for (Collider* c : colliders) {
        RigidBody* body = BodyOf(c->Object());
        if (body != c->body) c->hasPrevious = false;
        c->body = body;
    }
    listsDirty = true;  // colliders may have gone from fixed to moving or back
}

void PhysicsSystem::AfterUpdate() {
    if (Engine::Get().GetClock().deltaTime <= 0.0f) return;
    Simulate();
}

void PhysicsSystem::Simulate() {
    stats = {};
    BindBodies();
    GatherVolumes();
    SweepMoving();
    RaiseEnters();
}

void PhysicsSystem::GatherVolumes() {
    // Most of the track stands still: a fixed collider keeps its volume, and
    // its place in the broad phase, until something about it changes; a
    // static one is not even looked at once it has settled.
    // Arrivals after the restless ones: none settles in the step it came.
    if (listsDirty) {
        SortOutAll();
    } else {
        RefreshRestless();
        TakeArrivals();
    }
    for (Collider* c : moving) c->RefreshVolume();
    if (checkStatics) CountMovedStatics();
    stats.colliders = colliders.size();
    stats.moving = moving.size();
}

void PhysicsSystem::SortOutAll() {
    for (Collider* c : colliders) c->role = Collider::Role::None;
    arriving.clear();
    moving.clear();
    restless.clear();
    settled.clear();
    fixed.clear();
    for (Collider* c : colliders)
        if (JoinByKind(*c)) fixed.push_back(c);
    broadPhase.Rebuild(fixed);
    listsDirty = false;
}

void PhysicsSystem::TakeArrivals() {
    for (Collider* c : arriving) {
        c->role = Collider::Role::None;
        if (JoinByKind(*c)) broadPhase.Insert(*c);
    }
    arriving.clear();
}

bool PhysicsSystem::JoinByKind(Collider& c) {
    if (c.body) {
        Join(c, Collider::Role::Moving);
        return false;
    }
    // A fixed collider is watched until a step finds it where it was.
    c.RefreshFixedVolume();
    c.settling = c.Object().StaticInHierarchy();
    Join(c, Collider::Role::Restless);
    return true;
}

void PhysicsSystem::RefreshRestless() {
    for (size_t i = 0; i < restless.size();) {
        Collider& c = *restless[i];
        // A static collider is met where it stands a whole step after it
        // came: placed later in the frame it came on, it is caught here.
        if (c.settling && c.FixedVolumeHolds()) {
            Leave(c);  // the last restless one takes its place
            Join(c, Collider::Role::Settled);
            continue;
        }
        if (c.RefreshFixedVolume()) broadPhase.Move(c);
        ++i;
    }
}

void PhysicsSystem::CountMovedStatics() {
    for (Collider* c : settled)
        if (!c->FixedVolumeHolds()) ++staticsMoved;
}

void PhysicsSystem::SweepMoving() {
    touchingNow.clear();
    for (size_t i = 0; i < moving.size(); ++i) {
        Collider& m = *moving[i];
        const WorldVolume& v = m.Volume();
        const Vector3 displacement = PathOf(m);
        // The region the collider swept: its bounds now and at the last step.
        const Vector3 min = glm::min(v.boundsMin, v.boundsMin - displacement);
        const Vector3 max = glm::max(v.boundsMax, v.boundsMax - displacement);
        broadPhase.Query(min, max, [&](Collider& other) { Test(m, displacement, other); });
        for (size_t j = i + 1; j < moving.size(); ++j) {
            Collider& o = *moving[j];
            if (o.body == m.body) continue;  // parts of one body never meet
            const Vector3 otherDisplacement = PathOf(o);
            // Always the same one of the two first, so that the pair is known again next step.
            if (&m < &o)
                Test(m, displacement - otherDisplacement, o);
            else
                Test(o, otherDisplacement - displacement, m);
        }
    }
    for (Collider* m : moving) {
        m->previousCenter = m->Volume().center;
        m->hasPrevious = true;
    }
    stats.touching = touchingNow.size();
}

Vector3 PhysicsSystem::PathOf(const Collider& m) const {
    if (!m.hasPrevious) return Vector3(0.0f);
    const Vector3 travelled = m.Volume().center - m.previousCenter;
    return glm::length(travelled) > teleportDistance ? Vector3(0.0f) : travelled;
}

void PhysicsSystem::Test(Collider& m, const Vector3& displacement, Collider& other) {
    if (!LayersMeet(m, other)) return;
    ++stats.pairsTested;
    const std::optional<float> time = SweepVolumes(m.Volume(), displacement, other.Volume());
    if (!time) return;
    const bool stillInside = *time == 0.0f && displacement == Vector3(0.0f);
    const bool overlapsAtEnd = stillInside || SweepVolumes(m.Volume(), Vector3(0.0f), other.Volume()).has_value();
    touchingNow.push_back({&m, &other, *time, overlapsAtEnd});
}

void PhysicsSystem::RaiseEnters() {
    std::sort(touchingNow.begin(), touchingNow.end(),
              [](const Touch& x, const Touch& y) { return PairBefore(x.moving, x.other, y.moving, y.other); });
    entering.clear();
    for (const Touch& t : touchingNow) {
        const bool wasTouching = std::binary_search(
            touchingBefore.begin(), touchingBefore.end(), t,
            [](const Touch& x, const Touch& y) { return PairBefore(x.moving, x.other, y.moving, y.other); });
        if (!wasTouching) entering.push_back(t);
    }
    // A pair that the path touched but that ends apart (passed right
    // through, or just left) may enter again on the next step.
    std::erase_if(touchingNow, [](const Touch& t) { return !t.overlapsAtEnd; });
    touchingBefore.swap(touchingNow);
    // In the order the moving colliders reached them: a pad met before a
    // wall in the same frame can still switch the ball's collider off.
    // Contacts reached at the same moment keep the pair order they were
    // found in (moving collider, then the other, by address), so that the
    // sort needs no buffer of its own and a steady frame allocates nothing.
    std::sort(entering.begin(), entering.end(), [](const Touch& x, const Touch& y) {
        return x.time != y.time ? x.time < y.time : PairBefore(x.moving, x.other, y.moving, y.other);
    });
    for (const Touch& t : entering) {
        if (!Gives(*t.moving) || !Gives(*t.other)) continue;
        ++stats.entered;
        Tell(*t.moving, *t.other);
        Tell(*t.other, *t.moving);
    }
}

bool PhysicsSystem::Gives(const Collider& collider) {
    return collider.registryIndex >= 0 && collider.IsActiveAndEnabled();
}

void PhysicsSystem::Tell(Collider& receiverSide, Collider& other) {
    // By index: a receiver may add components. Both sides hear of a contact
    // once it is raised, even if the first side switches colliders off.
    const SceneObject& object = receiverSide.Object();
    for (size_t i = 0; i < object.Components().size(); ++i) object.Components()[i]->OnTriggerEnter(other);
}

}  // namespace engine
