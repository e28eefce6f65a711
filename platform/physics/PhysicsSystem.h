#pragma once
// Trigger contacts, once per frame after the components' Update (the
// engine's AfterUpdate). Each step:
//   1. every enabled collider works out its world volume: a moving one every
//      step, a fixed one only when its transforms or shape changed (see
//      PlacementSnapshot.h), and a fixed one of a static object
//      (SceneObject::isStatic) only until a step finds it where it was, and
//      from then on never while it stays switched on;
//   2. each collider under a RigidBody sweeps the path it took since the last
//      step against the fixed colliders near that path (BroadPhase) and
//      against the other moving ones;
//   3. pairs that the path touched and that did not overlap at the end of
//      the last step get their enter call, earliest touch along the path
//      first: OnTriggerEnter on every component of the moving collider's
//      object, then on every component of the other's.
// A moving collider's first path starts where it was switched on.
// A pair whose collider was switched off or whose object went inactive by an
// earlier call of the same step gets no call. Steps are skipped while the
// time scale is 0, so a paused game has no contacts; the next step then
// sweeps the whole way since the last one.
//
// The main loop owns one instance, made after the TweenSystem so that tweened
// objects have moved before contacts are tested.
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BroadPhase.h"
#include "platform/physics/Collider.h"

namespace engine {

class Collider;
class RigidBody;

class PhysicsSystem : public EngineSystem {
public:
    struct StepStats {
        size_t colliders = 0;
        size_t moving = 0;
        size_t pairsTested = 0;  // narrow-phase tests after the broad phase
        size_t touching = 0;
        size_t entered = 0;
    };

    PhysicsSystem();
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    static PhysicsSystem& Get();
    static bool Exists();

    // Which layers meet: every pair does unless told otherwise.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // A moving collider that went further than this in one step was put
    // there (back to the start of the track), not moved: only where it is
    // now is tested. The fastest ball covers about 15 units in the longest
    // frame the engine lets through.
    void SetTeleportDistance(float units) { teleportDistance = units; }
    float TeleportDistance() const { return teleportDistance; }

    // Runs one step now, whatever the time scale (AfterUpdate calls it).
    void Simulate();

    // For tests: every step also counts the settled static colliders that
    // moved after all (a broken static promise).
    void SetCheckStatics(bool on) { checkStatics = on; }
    uint64_t StaticsMoved() const { return staticsMoved; }
    size_t SettledCount() const { return settled.size(); }
    const StepStats& LastStep() const { return stats; }

    void AfterUpdate() override;

private:
    friend class Collider;
    friend class RigidBody;

    struct Touch {
        Collider* moving;
        Collider* other;
        float time;  // along the moving collider's path, 0..1
        bool overlapsAtEnd;
    };

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void BodiesChanged() { bodiesDirty = true; }
    void ForgetBody(const RigidBody& body);
    void ClearPath(const RigidBody& body);

    static void StartPathHere(Collider& collider);
    void BindBodies();
    void GatherVolumes();
    void SortOutAll();
    void TakeArrivals();
    void RefreshRestless();
    void Join(Collider& collider, Collider::Role role);
    // Joins a body's collider as moving, any other as fixed and still
    // watched; true for a fixed one, which the broad phase must hold.
    bool JoinByKind(Collider& collider);
    void Leave(Collider& collider);
    std::vector<Collider*>* ListOf(Collider::Role role);
    void CountMovedStatics();
    void SweepMoving();
    Vector3 PathOf(const Collider& moving) const;
    void Test(Collider& moving, const Vector3& displacement, Collider& other);
    bool LayersMeet(const Collider& a, const Collider& b) const;
    void RaiseEnters();
    static bool Gives(const Collider& collider);
    static void Tell(Collider& receiverSide, Collider& other);

    std::vector<Collider*> colliders;  // registered: enabled on active objects
    // Each registered collider in one of these, by its role.
    std::vector<Collider*> arriving;  // registered since the last step
    std::vector<Collider*> moving;
    std::vector<Collider*> restless;  // fixed, looked at every step
    std::vector<Collider*> settled;   // fixed and static, found where they were
    std::vector<Collider*> fixed;     // scratch for a whole new broad phase
    BroadPhase broadPhase;            // every fixed one
    bool checkStatics = false;
    uint64_t staticsMoved = 0;
    std::vector<Touch> touchingNow;
    std::vector<Touch> touchingBefore;  // sorted by pair
    std::vector<Touch> entering;
    uint32_t ignoredLayers[32] = {};
    float teleportDistance = 30.0f;
    bool bodiesDirty = false;
    bool listsDirty = true;  // every role and the broad phase need sorting out again
    StepStats stats;
};

}  // namespace engine
