#pragma once
// Draws the scene once per frame, at the end of the engine's frame: every
// camera in the order of its depth, then (interleaved by order) the overlay
// passes that other modules add, such as the UI toolkit. After drawing it
// sends the "left every camera's view" notices.
//
// Overlay passes. AddOverlayPass(pass, order) registers a function that is
// called every frame with the framebuffer size in pixels. Cameras draw at
// their Camera::depth, passes at their order, lowest first (a camera before
// a pass of the same number); the game camera has depth 0, so a pass of
// order kOverlayOrderUi (100) draws over the 3D world, and a UI camera of
// depth 200 draws its 3D objects over that. When a pass is called the GL
// state is: the frame's framebuffer bound (not 0 when multisampling; a pass
// that binds another puts it back), viewport the whole framebuffer, scissor, depth
// test and face culling off, depth writes on, blending on with (SRC_ALPHA,
// ONE_MINUS_SRC_ALPHA), texture unit 0 active, no program or vertex array
// bound. A pass may change any state; the renderer sets what it needs again.
// Passes may be added or removed from inside a pass; that takes effect on
// the next frame.
//
// Multisampling: SetMultisampling(4) draws every frame with four samples a
// pixel where the context offers them (FrameTarget), and the finished frame
// is resolved into the window's framebuffer, where Present and ReadPixels
// find it. The default is none.
//
// Mode::CullOnly works without a GL context (headless runs): nothing is
// drawn and overlay passes are not called, but view notices still arrive.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameTarget.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Texture.h"
#include "platform/render/ViewCulling.h"

namespace engine {

class ShaderLibrary;
class GpuCache;
class DrawState;
class SceneDrawer;
class EffectDrawer;

// A frame read back from the screen: RGBA, top row first.
struct FrameImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

class Renderer : public EngineSystem {
public:
    enum class Mode { Draw, CullOnly };
    using OverlayPass = std::function<void(int widthPx, int heightPx)>;
    using OverlayPassId = uint32_t;
    static constexpr int kOverlayOrderUi = 100;

    // Mode::Draw needs a current OpenGL ES 3 context that outlives the
    // renderer; it throws std::runtime_error with the driver's message if
    // the shaders do not build. Adds itself to the engine's systems.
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

    // Draws the current state of the scene without running a frame and
    // without sending notices; a screenshot redraws the last frame this way.
    void RenderFrame();
    // The framebuffer as drawn now (call after RenderFrame, before the
    // window shows it). False in CullOnly mode.
    bool ReadPixels(FrameImage& out) const;
    // The GL name of a texture, uploaded if needed (0 in CullOnly mode); for
    // overlay passes that draw the renderer's textures. (A GLuint; this
    // header keeps GL out of game code.)
    unsigned int TextureId(const TexturePtr& texture);

    // Samples a pixel to draw with (0 for none), from the next frame on;
    // cut to what the context offers.
    void SetMultisampling(int samples) { target.RequestSamples(samples); }
    int RequestedMultisampling() const { return target.RequestedSamples(); }
    // The samples the last frame was drawn with: 0 when it was not multisampled.
    int Multisampling() const { return target.Samples(); }
    // Whether the multisampled frame reaches the window through an extra
    // full-screen copy (see FrameTarget).
    bool ResolvesThroughCopy() const { return target.ResolvesThroughCopy(); }
    // Whether the samples may be averaged by a shader of ours where the
    // context can (the default), or must be resolved by a blit (see
    // FrameTarget and SampleResolve); and whether the last frame was.
    void AllowSampledResolve(bool allowed) { target.AllowSampledResolve(allowed); }
    bool ResolvesBySampling() const { return target.ResolvesBySampling(); }
    // Whether the driver is told to start work early (glFlush), at two
    // points. A software rasteriser such as Mesa's llvmpipe bins every draw
    // on the calling thread and sets its raster threads going only at a
    // flush. Flushed right after the clear, those threads clear the frame
    // while the rest of it is binned, instead of after. Flushed right after
    // the resolve, they average the samples while the game thread finishes
    // its frame; the samples are then not invalidated, which on such a
    // rasteriser only waits for the resolve to finish (it has no tile
    // memory to spare). A GPU that draws in tiles would split its pass at a
    // flush, so this is on only where the renderer starts as such a
    // rasteriser (RastersOnlyAtFlush).
    void FlushEarly(bool on);
    bool FlushesEarly() const { return flushEarly; }
    // From the driver's GL_RENDERER string.
    static bool RastersOnlyAtFlush(std::string_view glRenderer);
    // The fraction of the window's size frames are drawn at, from the next
    // frame on: below one, a smaller offscreen frame stretched to the window.
    void SetRenderScale(float scale) { target.RequestScale(scale); }
    float RenderScale() const { return target.RequestedScale(); }
    // The size the last frame was drawn at, in pixels.
    int DrawnWidth() const { return target.DrawWidth(); }
    int DrawnHeight() const { return target.DrawHeight(); }

    const RenderStats& LastFrameStats() const { return stats; }
    const ViewCulling& Culling() const { return culling; }

    void EndFrame() override;

private:
    struct Overlay {
        OverlayPassId id;
        int order;
        OverlayPass pass;
    };

    void Draw();
    void ClearColourAndDepth();
    void DrawView(const CameraView& view, const std::vector<MeshRenderer*>& visible);
    void RunOverlay(const Overlay& overlay, int width, int height);
    Camera::PixelRect ScaledRect(const Camera::PixelRect& rect) const;
    void ApplyPendingOverlays();

    Engine& engine;
    const Mode mode;
    ViewCulling culling;
    RenderStats stats;
    std::vector<Overlay> overlays, addedOverlays;
    std::vector<OverlayPassId> removedOverlays;
    OverlayPassId nextOverlayId = 1;
    bool drawing = false;
    bool flushEarly = false;
    uint64_t framesDrawn = 0;

    unsigned int instanceBuffer = 0;  // GL buffer of the instance matrices
    FrameTarget target;
    float viewScale = 1.0f;  // drawn size over the window's size, this frame
    std::unique_ptr<ShaderLibrary> shaders;
    std::unique_ptr<GpuCache> cache;
    std::unique_ptr<DrawState> state;
    std::unique_ptr<SceneDrawer> scene;
    std::unique_ptr<EffectDrawer> effects;
};

}  // namespace engine
