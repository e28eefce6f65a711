/*
 * Draws a frame by walking two sorted lists, the camera views and the overlay passes, as one merge
 * by depth and order. EndFrame has the culling updated first, draws, then sends the notices;
 * RenderFrame leaves the notices out. DrawView and RunOverlay each set up GL state afresh, since
 * whatever ran before may have changed it. While the drawing flag is up, added and removed passes
 * wait in side lists, which are applied once the frame is resolved.
 */
#include "platform/render/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "platform/core/Application.h"
#include "platform/render/DrawState.h"
#include "platform/render/EffectDrawer.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuCache.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/ShaderLibrary.h"

namespace engine {

namespace {
Renderer* current = nullptr;
// GL copies of meshes and textures nobody holds are freed this often.
constexpr uint64_t kSweepEveryFrames = 300;
}  // namespace

// Later parts are built from earlier ones, so the order matters. A failed shader build throws
// before current is set and the engine told, so neither is left pointing at a renderer that was
// never finished.
Renderer::Renderer(Engine& engine, Mode mode) : engine(engine), mode(mode) {
    if (Draws()) {
        shaders = std::make_unique<ShaderLibrary>();
        std::string error;
        if (!shaders->Build(error)) throw std::runtime_error(error);
        glGenBuffers(1, &instanceBuffer);
        cache = std::make_unique<GpuCache>(instanceBuffer);
        state = std::make_unique<DrawState>(*cache);
        scene = std::make_unique<SceneDrawer>(*shaders, *cache, *state, instanceBuffer);
        effects = std::make_unique<EffectDrawer>(*shaders, *state);
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        FlushEarly(RastersOnlyAtFlush(name != nullptr ? name : ""));
    }
    current = this;
    engine.AddSystem(this);
}

// Leaves the engine first, then frees the parts in the reverse of their building; in CullOnly mode
// they are null and the resets do nothing. A newer renderer may have taken over current, so it is
// cleared only if it is still this one.
Renderer::~Renderer() {
    engine.RemoveSystem(this);
    if (current == this) current = nullptr;
    effects.reset();
    scene.reset();
    state.reset();
    cache.reset();
    shaders.reset();
    if (instanceBuffer != 0) glDeleteBuffers(1, &instanceBuffer);
}

Renderer* Renderer::Current() { return current; }

void Renderer::FlushEarly(bool on) {
    flushEarly = on;
    target.FlushAfterResolve(on);
}

bool Renderer::RastersOnlyAtFlush(std::string_view glRenderer) {
    // Mesa names it "llvmpipe (LLVM 15.0.6, 256 bits)" and the like.
    return glRenderer.starts_with("llvmpipe");
}

Renderer::OverlayPassId Renderer::AddOverlayPass(OverlayPass pass, int order) {
    const OverlayPassId id = nextOverlayId++;
    Overlay overlay{id, order, std::move(pass)};
    // The frame loop may be inside a function stored in overlays, and an insert could move it
    // while it runs. The id is given out already, so the waiting pass can be removed by it.
    if (drawing) {
        addedOverlays.push_back(std::move(overlay));
        return id;
    }
    // Stable: a pass goes after every pass of the same order already there.
    const auto at = std::upper_bound(overlays.begin(), overlays.end(), order,
                                     [](int o, const Overlay& existing) { return o < existing.order; });
    // With orders 0, 100, 100, 200 a new 100 goes in at index 3.
    overlays.insert(at, std::move(overlay));
    return id;
}

void Renderer::RemoveOverlayPass(OverlayPassId id) {
    if (drawing) {
        removedOverlays.push_back(id);
        return;
    }
    std::erase_if(overlays, [id](const Overlay& overlay) { return overlay.id == id; });
    std::erase_if(addedOverlays, [id](const Overlay& overlay) { return overlay.id == id; });
}

// Needs drawing to be false already, or RemoveOverlayPass would queue each id again in the very
// list being walked. Removals come first and search addedOverlays too, so a pass added and then
// removed within one frame never runs.
void Renderer::ApplyPendingOverlays() {
    for (const OverlayPassId id : removedOverlays) RemoveOverlayPass(id);
    removedOverlays.clear();
    std::vector<Overlay> added;
    added.swap(addedOverlays);
    for (Overlay& overlay : added) {
        const auto at = std::upper_bound(overlays.begin(), overlays.end(), overlay.order,
                                         [](int o, const Overlay& existing) { return o < existing.order; });
        overlays.insert(at, std::move(overlay));
    }
}

void Renderer::EndFrame() {
    culling.Update();
    Draw();
    culling.SendNotices();
}

void Renderer::RenderFrame() {
    culling.Update();
    Draw();
}

void Renderer::Draw() {
    stats = {};
    if (!Draws()) return;
    // What the programs built for the frames before this one needed of the
    // compiler can go; not on the first frame, which builds the overlay's
    // program and should not wait for the compiler to be let go and made
    // again.
    if (framesDrawn > 0) GlProgram::ReleaseCompilerIfUsed();
    target.Begin(Application::ScreenWidth(), Application::ScreenHeight());
    scene->SetFrameSamples(target.Samples());
    // At a render scale below one everything is drawn smaller and stretched
    // up at the end; the cameras' pixel rectangles shrink with it.
    const int width = target.DrawWidth();
    const int height = target.DrawHeight();
    // 960 pixels drawn for a window of 1920 give 0.5, which ScaledRect uses for heights as well. A
    // window of width 0 gives 1 instead of dividing by zero.
    viewScale = Application::ScreenWidth() > 0 ? static_cast<float>(width) / Application::ScreenWidth() : 1.0f;
    glViewport(0, 0, width, height);
    // glClear obeys the scissor and the depth mask, and the frame before may have left either one
    // in its way.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const std::vector<CameraView>& views = culling.Views();
    if (views.empty()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        ClearColourAndDepth();
    } else {
        target.EnsureDepth();
    }
    drawing = true;
    size_t v = 0, o = 0;
    while (v < views.size() || o < overlays.size()) {
        // A tie goes to the camera. Cameras at 0 and 200 with a pass at 100 run as camera, pass,
        // camera; once one list ends, the other runs out alone.
        const bool cameraNext =
            v < views.size() && (o == overlays.size() || views[v].camera->depth <= overlays[o].order);
        if (cameraNext) {
            DrawView(views[v], culling.VisibleIn(v));
            ++v;
        } else {
            RunOverlay(overlays[o], width, height);
            ++o;
        }
    }
    drawing = false;
    target.Resolve();
    ApplyPendingOverlays();
    // Counted up before the test, so the sweep comes after frames 300, 600 and so on, redraws by
    // RenderFrame included.
    if (++framesDrawn % kSweepEveryFrames == 0) cache->Sweep();
}

void Renderer::ClearColourAndDepth() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A new picture starts here: a rasteriser that waits for a flush can
    // clear it while the draws that cover it are binned.
    if (flushEarly) glFlush();
}

void Renderer::DrawView(const CameraView& view, const std::vector<MeshRenderer*>& visible) {
    const Camera::PixelRect r = ScaledRect(view.rect);
    if (r.width <= 0 || r.height <= 0) return;
    glViewport(r.x, r.y, r.width, r.height);
    // glClear ignores the viewport, so it is the scissor that keeps the clear inside this camera's
    // rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x, r.y, r.width, r.height);
    glDepthMask(GL_TRUE);
    switch (view.camera->clearMode) {
        case Camera::ClearMode::Color: {
            const Color& c = view.camera->backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            ClearColourAndDepth();
            break;
        }
        case Camera::ClearMode::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
        case Camera::ClearMode::Nothing: break;
    }
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Meshes wind counter-clockwise seen from outside; the view's mirrored z
    // turns that clockwise on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    state->BeginView(view);
    scene->Draw(view, visible, stats);
    effects->Draw(view, stats);
}

// Rounds edges, not sizes, so that rectangles which touch still touch. At 0.5, x 0 with width 101
// and x 101 with width 99 become 0 to 51 and 51 to 100; rounding the widths by themselves would
// give 51 + 50 = 101.
Camera::PixelRect Renderer::ScaledRect(const Camera::PixelRect& rect) const {
    if (viewScale == 1.0f) return rect;
    const auto scaled = [this](int v) { return static_cast<int>(std::lround(v * viewScale)); };
    Camera::PixelRect r = rect;
    r.x = scaled(rect.x);
    r.y = scaled(rect.y);
    r.width = scaled(rect.x + rect.width) - r.x;
    r.height = scaled(rect.y + rect.height) - r.y;
    return r;
}

void Renderer::RunOverlay(const Overlay& overlay, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.Framebuffer());
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(0);
    // With no vertex array bound, an index buffer that the pass binds does not end up in one of
    // the renderer's own.
    glBindVertexArray(0);
    overlay.pass(width, height);
}

bool Renderer::ReadPixels(FrameImage& out) const {
    if (!Draws()) return false;
    out.width = Application::ScreenWidth();
    out.height = Application::ScreenHeight();
    const size_t rowBytes = static_cast<size_t>(out.width) * 4;
    out.rgba.resize(rowBytes * static_cast<size_t>(out.height));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // An alignment of 8 left by other code would pad rows of an odd width, and the buffer has no
    // room for padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    // GL reads bottom row first.
    std::vector<uint8_t> row(rowBytes);
    // Each step swaps two rows, so half the height is enough: of 5 rows, 0 changes with 4 and 1
    // with 3, and row 2 stays.
    for (int y = 0; y < out.height / 2; ++y) {
        uint8_t* top = out.rgba.data() + static_cast<size_t>(y) * rowBytes;
        uint8_t* bottom = out.rgba.data() + static_cast<size_t>(out.height - 1 - y) * rowBytes;
        std::memcpy(row.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, row.data(), rowBytes);
    }
    return true;
}

// The mode is asked first because the cache exists only in Draw mode.
unsigned int Renderer::TextureId(const TexturePtr& texture) { return Draws() ? cache->Texture(texture) : 0; }

}  // namespace engine
