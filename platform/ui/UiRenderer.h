#pragma once
// Draws every enabled canvas with OpenGL ES 3, after the 3D scene: each
// canvas becomes one vertex buffer and one draw call per run of graphics
// that share a texture (plain colours, the glyph atlas, a sprite sheet).
//
// Made with a Renderer, it adds itself as the renderer's overlay passes;
// without one, call Draw yourself. GL objects are made on the first Draw,
// so the context must be current then and when the UiRenderer goes.
//
// Passes: by default one, at Renderer::kOverlayOrderUi, draws every canvas.
// Given several orders, the pass at order k draws the canvases whose
// renderOrder is above the previous order and at most k (the last one also
// everything above), so a camera of a depth in between (3D objects shown in
// the menus) draws over the lower canvases and under the higher ones.
// The header carries no GL, so game code may hold a UiRenderer.
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/ui/UiMesh.h"

namespace engine::ui {

class Canvas;

class UiRenderer {
public:
    struct Stats {
        int canvases = 0;
        int drawCalls = 0;
        int vertices = 0;
    };

    explicit UiRenderer(Renderer* renderer = Renderer::Current(),
                        std::vector<int> passOrders = {Renderer::kOverlayOrderUi});
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws into the bound framebuffer of the given size in pixels. False
    // when the GL side cannot be set up; Error() then says why.
    bool Draw(int widthPx, int heightPx);
    // Only the canvases whose renderOrder is in (above, upTo].
    bool DrawOrders(int widthPx, int heightPx, int above, int upTo);
    const std::string& Error() const { return error; }
    const Stats& LastStats() const { return stats; }

    // The triangles of one canvas for this frame, as Draw sends them (also for tests).
    static void BuildMesh(Canvas& canvas, UiMesh& mesh);

private:
    struct Gl;  // the program, buffers and the white texture
    bool SetUp();
    unsigned TextureFor(const UiTexture* texture);
    void DrawCanvas(Canvas& canvas);
    void DeleteDestroyedTextures();

    Renderer* renderer;
    const uint64_t serial;
    std::vector<Renderer::OverlayPassId> passes;
    std::unique_ptr<Gl> gl;
    bool setUpFailed = false;
    std::string error;
    UiMesh mesh;
    Stats stats;
};

}  // namespace engine::ui
