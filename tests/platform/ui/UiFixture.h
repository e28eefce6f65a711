#pragma once
// A live scene with a 1080 x 1920 canvas on a 540 x 960 screen (half a
// pixel per canvas unit), an event system and the input, stepped at 60 Hz.
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/UiBuilder.h"

class UiFixture : public ::testing::Test {
protected:
    UiFixture() : eng(5) {
        engine::Application::SetScreenSize(540, 960);
        eng.Scenes().Register("UiTest", [](engine::Scene&) -> engine::Routine { co_return; });
        scene = eng.Scenes().LoadScene("UiTest");
    }

    engine::ui::CanvasParts MakeCanvas(int sortOrder = 0, const char* name = "Canvas") {
        return engine::ui::CreateCanvas(*scene, name, {1080.0f, 1920.0f}, 0.0f, sortOrder);
    }
    engine::ui::EventSystem& MakeEvents() { return engine::ui::CreateEventSystem(*scene); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng.Step(1.0 / 60.0);
    }
    // Pointer events in screen pixels, applied on the next frame.
    void Down(engine::Vector2 p) { input.PushPointer({engine::PointerEvent::Type::Down, 0, p}); }
    void MoveTo(engine::Vector2 p) { input.PushPointer({engine::PointerEvent::Type::Move, 0, p}); }
    void Up(engine::Vector2 p) { input.PushPointer({engine::PointerEvent::Type::Up, 0, p}); }
    void Tap(engine::Vector2 p) {
        Down(p);
        Step();
        Up(p);
        Step();
    }

    engine::Engine eng;
    engine::Input input;
    engine::Scene* scene = nullptr;
};
