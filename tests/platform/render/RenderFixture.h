#pragma once
// A fresh engine and renderer drawing into one offscreen GL window that the
// whole test binary shares (opening a context costs more than a test).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/OffscreenWindowSuite.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

class RenderFixture : public OffscreenWindowSuite<> {
protected:
    void SetUp() override {
        // If this fails, the test body is skipped, but TearDown still runs.
        ASSERT_NE(window, nullptr);
        const engine::WindowSize size = window->Size();
        engine::Application::SetScreenSize(size.width, size.height);
        eng = std::make_unique<engine::Engine>(7);
        renderer = std::make_unique<engine::Renderer>(*eng, engine::Renderer::Mode::Draw);
    }
    void TearDown() override {
        // The renderer was built with a reference to the engine, so it goes first. Resetting an
        // empty pointer does nothing, so a test may call TearDown and SetUp itself to start
        // afresh.
        renderer.reset();
        eng.reset();
    }

    // A camera at position looking along +z, tilted down by pitch degrees.
    static engine::Camera& MakeCamera(const engine::Vector3& position, float pitchDegrees = 0.0f) {
        engine::SceneObject& object = engine::SceneObject::Create("camera");
        object.GetTransform().localPosition = position;
        object.GetTransform().SetLocalEulerAngles(engine::Vector3(pitchDegrees, 0, 0));
        return object.AddComponent<engine::Camera>();
    }

    // A second camera drawn over `below` (depth 200, clearing only depth)
    // that alone sees the objects on `layer`.
    static engine::Camera& MakeCameraOver(engine::Camera& below, const engine::Vector3& position, int layer) {
        engine::Camera& over = MakeCamera(position);
        over.depth = 200;
        over.clearMode = engine::Camera::ClearMode::DepthOnly;
        over.cullingMask = engine::Camera::LayerBit(layer);
        below.cullingMask = ~engine::Camera::LayerBit(layer);
        return over;
    }

    static engine::MeshRenderer& MakeObject(const engine::MeshPtr& mesh, const engine::MaterialPtr& material,
                                            const engine::Vector3& position, int layer = 0) {
        engine::SceneObject& object = engine::SceneObject::Create("object");
        object.GetTransform().localPosition = position;
        object.layer = layer;
        return object.AddComponent<engine::MeshRenderer>(mesh, material);
    }

    // Each call advances the engine by one frame of 1/60 s, so anything that moves does so between
    // two pictures.
    engine::FrameImage Draw() {
        eng->Step(1.0 / 60.0);
        engine::FrameImage image;
        renderer->ReadPixels(image);
        return image;
    }

    static engine::Color32 PixelAt(const engine::FrameImage& image, int x, int y) {
        // Pixels are four bytes each, row by row from the top: at width 100, x = 10 and y = 2
        // start at byte (2 * 100 + 10) * 4 = 840. There is no range check, so x and y must lie
        // inside the image.
        const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Renderer> renderer;
};
