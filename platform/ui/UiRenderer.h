#pragma once
// Draws every enabled canvas with OpenGL ES 3, after the 3D scene: each
// canvas becomes one vertex buffer and one draw call per run of graphics
// that share a texture (plain colours, the glyph atlas, a sprite sheet).
//
// Made with a Renderer, it adds itself as the renderer's UI overlay pass;
// without one, call Draw yourself. GL objects are made on the first Draw,
// so the context must be current then and when the UiRenderer goes.
// The header carries no GL, so game code may hold a UiRenderer.
#include <memory>
#include <string>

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

    explicit UiRenderer(Renderer* renderer = Renderer::Current());
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws into the bound framebuffer of the given size in pixels. False
    // when the GL side cannot be set up; Error() then says why.
    bool Draw(int widthPx, int heightPx);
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
    Renderer::OverlayPassId pass = 0;
    std::unique_ptr<Gl> gl;
    bool setUpFailed = false;
    std::string error;
    UiMesh mesh;
    Stats stats;
};

}  // namespace engine::ui
