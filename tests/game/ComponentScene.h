#pragma once
// One live, empty scene in a fresh engine with input, tweens and physics,
// for tests of single components that need no boot: objects made with
// Make() are awake at once, and Step() runs whole frames at the headless
// 60 Hz.
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/tween/TweenSystem.h"

class ComponentScene {
public:
    explicit ComponentScene(uint64_t seed = 3) : eng(seed) {
        eng.Scenes().Register("ComponentTest", [](engine::Scene&) -> engine::Routine { co_return; });
        eng.Scenes().LoadScene("ComponentTest");
    }

    engine::SceneObject& Make(std::string name, engine::SceneObject* parent = nullptr) {
        return engine::SceneObject::Create(std::move(name), parent);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng.Step(1.0 / 60.0);
    }
    // Steps until the condition holds; the frames it took, or -1.
    template <class F>
    int FramesUntil(F condition, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return i;
            Step();
        }
        return condition() ? maxFrames : -1;
    }
    double Now() const { return const_cast<engine::Engine&>(eng).GetClock().time; }

    engine::Engine eng;
    engine::Input input;
    engine::TweenSystem tweens;
    engine::PhysicsSystem physics;
};
