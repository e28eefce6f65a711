#pragma once
// An engine with a tween system, stepped by hand at a chosen frame time.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

class TweenFixture : public ::testing::Test {
protected:
    engine::SceneObject& Make(const char* name = "object", engine::SceneObject* parent = nullptr) {
        return engine::SceneObject::Create(name, parent);
    }

    void Step(int frames = 1, double seconds = 0.25) {
        for (int i = 0; i < frames; ++i) eng.Step(seconds);
    }

    engine::Engine eng;
    engine::TweenSystem tweens;
};
