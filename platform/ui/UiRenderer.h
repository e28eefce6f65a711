#pragma once
// Draws every enabled canvas with OpenGL ES 3, after the 3D scene: each
// canvas becomes one vertex buffer and one draw call per run of graphics
// that share a texture (plain colours, the glyph atlas, a sprite sheet).
//
// Made with a Renderer, it adds itself as the renderer's UI overlay pass;
// without one, call Draw yourself. GL objects are made on the first Draw,
// so the context must be current then and when the UiRenderer goes.
#include <GLES3/gl3.h>

#include <optional>
#include <string>

#include "platform/render/GlProgram.h"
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
    bool SetUp();
    GLuint TextureFor(const UiTexture* texture);
    void DrawCanvas(Canvas& canvas);

    void DeleteDestroyedTextures();

    Renderer* renderer;
    const uint64_t serial;
    Renderer::OverlayPassId pass = 0;
    std::optional<GlProgram> program;
    GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0, whiteTexture = 0;
    GLint projectionLocation = -1, modeLocation = -1, textureLocation = -1;
    bool setUpFailed = false;
    std::string error;
    UiMesh mesh;
    Stats stats;
};

}  // namespace engine::ui
