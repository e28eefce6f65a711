/*
 * Builds small physics scenes in code, steps them by hand and records the contacts that result. A
 * test places boxes and a ball first, then calls Step; contacts reach ContactLog through
 * OnTriggerEnter, and the test reads its entries afterwards. The latest ball's collider and log
 * are kept in ballCollider and ballLog, which are null until Ball is called.
 */
#pragma once
// An engine with a physics system and the pieces of a track: rows of boxes
// along +z and a ball that rolls forward at a set speed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

// Remembers every contact its object was told of.
struct ContactLog : engine::Component {
    struct Entry {
        engine::Collider* other;
        int layer;
        std::string layerName;
        uint64_t frame;
    };
    // Layer, name and frame are copied at the moment of contact, so later changes do not alter the
    // entry; the pointer is not owned and holds only while the collider lives.
    void OnTriggerEnter(engine::Collider& other) override {
        entries.push_back({&other, other.Layer(), other.LayerName(), engine::Time::FrameCount()});
    }
    std::vector<Entry> entries;
};

// Rolls its object along +z on scaled time, as the ball does.
struct Roller : engine::Component {
    explicit Roller(float speed) : unitsPerSecond(speed) {}
    void Update() override { GetTransform().localPosition.z += unitsPerSecond * engine::Time::DeltaTime(); }
    float unitsPerSecond;
};

class PhysicsFixture : public ::testing::Test {
protected:
    static constexpr int kPlayerLayer = 8;
    static constexpr int kWallLayer = 9;
    static constexpr int kCoinLayer = 10;

    PhysicsFixture() {
        eng.GetLayers().Define(kPlayerLayer, "Player");
        eng.GetLayers().Define(kWallLayer, "Wall");
        eng.GetLayers().Define(kCoinLayer, "Coin");
    }

    engine::SceneObject& Ball(float speed = 0.0f, float radius = 0.5f) {
        engine::SceneObject& ball = engine::SceneObject::Create("ball");
        ball.layer = kPlayerLayer;
        ball.AddComponent<engine::RigidBody>();
        ballCollider = &ball.AddComponent<engine::SphereCollider>(engine::Vector3(0.0f), radius);
        ballLog = &ball.AddComponent<ContactLog>();
        // At speed 0 there is no Roller, so a test can set the ball's position itself between
        // steps.
        if (speed != 0.0f) ball.AddComponent<Roller>(speed);
        return ball;
    }

    engine::BoxCollider& Box(const engine::Vector3& position, const engine::Vector3& size, int layer = kWallLayer,
                             engine::SceneObject* parent = nullptr) {
        engine::SceneObject& box = engine::SceneObject::Create("box", parent);
        box.layer = layer;
        box.GetTransform().localPosition = position;
        return box.AddComponent<engine::BoxCollider>(engine::Vector3(0.0f), size);
    }

    static ContactLog& LogOf(engine::Collider& collider) {
        engine::SceneObject& o = collider.Object();
        // Reuses a log already on the object; call it before stepping, as contacts made earlier
        // are not recorded.
        if (ContactLog* log = o.GetComponent<ContactLog>()) return *log;
        return o.AddComponent<ContactLog>();
    }

    void Step(int frames = 1, double seconds = 0.1) {
        for (int i = 0; i < frames; ++i) eng.Step(seconds);
    }

    // eng is declared before physics, so it is built first and destroyed last.
    engine::Engine eng;
    engine::PhysicsSystem physics;
    engine::SphereCollider* ballCollider = nullptr;
    ContactLog* ballLog = nullptr;
};
