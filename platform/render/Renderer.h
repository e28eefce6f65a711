#pragma once
// Draws the scene once per frame, at the end of the engine's frame: every
// camera in the order of its depth, then (interleaved by order) the overlay
// passes that other modules add, such as the UI toolkit.
//
// Overlay passes. AddOverlayPass(pass, order) registers a function that is
// called every frame with the framebuffer size in pixels. Cameras draw at
// their Camera::depth, passes at their order, lowest first; the game camera
// has depth 0, so a pass of order kOverlayOrderUi (100) draws over the 3D
// world. When a pass is called the GL state is: framebuffer 0, viewport the
// whole framebuffer, depth test and face culling off, blending on with
// (SRC_ALPHA, ONE_MINUS_SRC_ALPHA), no program or vertex array bound. A pass
// may change any state; the renderer sets what it needs again afterwards.
//
// Mode::CullOnly works without a GL context (headless runs): nothing is
// drawn and overlay passes are not called, but view notices still arrive.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Engine.h"

namespace engine {

class Renderer : public EngineSystem {
public:
    enum class Mode { Draw, CullOnly };
    using OverlayPass = std::function<void(int widthPx, int heightPx)>;
    using OverlayPassId = uint32_t;
    static constexpr int kOverlayOrderUi = 100;

    // Mode::Draw needs a current OpenGL ES 3 context that outlives the
    // renderer. Adds itself to the engine's systems.
    explicit Renderer(Engine& engine, Mode mode = Mode::Draw);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer alive now, or nullptr.
    static Renderer* Current();

    Mode GetMode() const { return mode; }
    bool Draws() const { return mode == Mode::Draw; }

    // Returns a handle for RemoveOverlayPass. Passes of equal order run in
    // the order they were added.
    OverlayPassId AddOverlayPass(OverlayPass pass, int order = kOverlayOrderUi);
    void RemoveOverlayPass(OverlayPassId id);

    // Draws the current state of the scene without running a frame: the
    // engine's EndFrame does this, and a screenshot uses it to redraw the
    // last frame before reading it back.
    void RenderFrame();

    void EndFrame() override;

private:
    struct Overlay {
        OverlayPassId id;
        int order;
        OverlayPass pass;
    };

    void ResetOverlayState(int width, int height) const;

    Engine& engine;
    const Mode mode;
    std::vector<Overlay> overlays;
    OverlayPassId nextOverlayId = 1;
};

}  // namespace engine
