/*
 * Draws canvases by turning each into a mesh on the CPU, loading it into one shared pair of
 * buffers and issuing a draw call per batch. An overlay pass or Draw leads to DrawOrders, which
 * makes the GL objects if needed, deletes the names of destroyed textures, sets the GL state and
 * then draws the canvases in its range. Textures are uploaded lazily, when a batch first needs
 * them or their pixels have changed. A serial number per renderer tells which uploaded names
 * belong to it.
 */
#include "platform/ui/UiRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <optional>

#include "platform/core/SceneObject.h"
#include "platform/render/GlProgram.h"
#include "platform/render/ShaderSources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiWalk.h"

namespace engine::ui {

namespace {
// Starts at 1 because UiTexture::uploadedBy is 0 for a texture that was never uploaded, so no
// renderer's serial matches it.
uint64_t nextSerial = 1;
static_assert(Canvas::kDefaultRenderOrder == Renderer::kOverlayOrderUi);
}  // namespace

// The destructor makes GL calls, so the context must still be current when this goes. The zero
// checks skip names that were never made.
struct UiRenderer::Gl {
    std::optional<GlProgram> program;
    GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0, whiteTexture = 0;
    GLint projectionLocation = -1, modeLocation = -1, textureLocation = -1;

    ~Gl() {
        if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
        if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
        if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
        if (whiteTexture) glDeleteTextures(1, &whiteTexture);
    }
};

// Each pass starts just above the previous order, hence the sorting; a duplicate would only add a
// pass with an empty range. Orders 10 and 20 give one pass up to 10 and one for everything above
// 10. Without a renderer that draws, no pass is added.
UiRenderer::UiRenderer(Renderer* r, std::vector<int> orders) : renderer(r), serial(nextSerial++) {
    if (!renderer || !renderer->Draws()) return;
    std::sort(orders.begin(), orders.end());
    orders.erase(std::unique(orders.begin(), orders.end()), orders.end());
    for (size_t i = 0; i < orders.size(); ++i) {
        const int above = i == 0 ? INT_MIN : orders[i - 1];
        const int upTo = i + 1 == orders.size() ? INT_MAX : orders[i];
        passes.push_back(renderer->AddOverlayPass(
            [this, above, upTo, first = i == 0](int w, int h) {
                // The counts add up over all passes of a frame, so only the lowest pass clears
                // them.
                if (first) stats = {};
                DrawOrders(w, h, above, upTo);
            },
            orders[i]));
    }
}

// The passes hold this object's pointer, so they must be removed before it goes. If another
// renderer is current by now, the stored pointer is not touched.
UiRenderer::~UiRenderer() {
    if (renderer && Renderer::Current() == renderer)
        for (const Renderer::OverlayPassId pass : passes) renderer->RemoveOverlayPass(pass);
}

bool UiRenderer::SetUp() {
    if (gl) return true;
    // A failed build is remembered, so later frames don't compile the shaders again and the error
    // text stays as it was.
    if (setUpFailed) return false;
    std::optional<GlProgram> program = GlProgram::Build("ui", ShaderSource("Ui.vert"), ShaderSource("Ui.frag"), error);
    if (!program) {
        setUpFailed = true;
        return false;
    }
    gl = std::make_unique<Gl>();
    Gl& g = *gl;
    g.projectionLocation = program->Uniform("uProjection");
    g.modeLocation = program->Uniform("uMode");
    g.textureLocation = program->Uniform("uTexture");

    glGenVertexArrays(1, &g.vertexArray);
    glGenBuffers(1, &g.vertexBuffer);
    glGenBuffers(1, &g.indexBuffer);
    // The vertex array records the index buffer binding and the attribute layout made while it is
    // bound, so drawing later only has to bind the array. Each attribute also takes the vertex
    // buffer bound at that moment.
    glBindVertexArray(g.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
    const auto attribute = [&](const char* name, GLint size, GLenum type, GLboolean normalized, size_t offset) {
        const GLint location = program->Attribute(name);
        // The location is -1 when the linked program has no such active attribute; it is skipped,
        // since the cast would turn it into a huge index.
        if (location < 0) return;
        glEnableVertexAttribArray(static_cast<GLuint>(location));
        glVertexAttribPointer(static_cast<GLuint>(location), size, type, normalized, sizeof(UiVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute("aPosition", 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, position));
    attribute("aUv", 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, uv));
    // Normalized, so byte 255 reaches the shader as 1.0.
    attribute("aColor", 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, color));
    attribute("aClip", 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, clip));
    attribute("aShape", 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, shape));
    attribute("aCornerRadius", 1, GL_FLOAT, GL_FALSE, offsetof(UiVertex, cornerRadius));
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &g.whiteTexture);
    glBindTexture(GL_TEXTURE_2D, g.whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    g.program = std::move(program);
    return true;
}

// Picks the GL name to bind, uploading first if needed. No texture, or one without pixels, falls
// back to the white texture. External textures are returned as they are, because their contents
// are owned elsewhere.
unsigned UiRenderer::TextureFor(const UiTexture* texture) {
    const GLuint whiteTexture = gl->whiteTexture;
    if (!texture) return whiteTexture;
    if (texture->IsExternal()) return texture->ExternalId();
    // Batches hold const pointers, but the upload record is kept on the texture itself.
    auto& t = const_cast<UiTexture&>(*texture);
    if (t.uploadedBy != serial) t.uploadedId = 0;  // uploaded into a context that is gone
    if (t.uploadedId != 0 && t.uploadedRevision == t.Revision()) return t.uploadedId;
    if (t.Pixels().empty() || t.Width() == 0 || t.Height() == 0) return whiteTexture;
    if (t.uploadedId == 0) glGenTextures(1, &t.uploadedId);
    t.uploadedBy = serial;
    glBindTexture(GL_TEXTURE_2D, t.uploadedId);
    const bool glyphs = t.GetFormat() == UiTexture::Format::Sdf8;
    // Glyph rows are one byte a pixel and tightly packed. With GL's default alignment of 4, a
    // width of 5 would be read as 8 bytes a row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, glyphs ? GL_R8 : GL_RGBA8, t.Width(), t.Height(), 0, glyphs ? GL_RED : GL_RGBA,
                 GL_UNSIGNED_BYTE, t.Pixels().data());
    // Only level 0 is uploaded, so the minifying filter must not use mipmaps, as GL's default
    // does.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.uploadedRevision = t.Revision();
    return t.uploadedId;
}

// Layout is updated before the walk so that the rectangles and matrices handed to the graphics are
// current. No GL is called here.
void UiRenderer::BuildMesh(Canvas& canvas, UiMesh& out) {
    out.Clear();
    canvas.UpdateLayout();
    WalkCanvas(canvas, [&out](RectTransform& node, const UiNodeState& state) {
        auto* graphic = node.Object().GetComponent<Graphic>();
        if (!graphic || !graphic->Enabled() || state.alpha <= 0.0f) return;
        out.SetMatrix(state.matrix);
        out.SetClip(state.clip);
        graphic->Populate(out, GraphicContext{state.rect, state.alpha, Color(1.0f), state.pixelsPerUnit});
    });
}

// Needs the program in use and the vertex array bound, as DrawOrders leaves them; the index upload
// goes to the buffer recorded in that array.
void UiRenderer::DrawCanvas(Canvas& canvas) {
    BuildMesh(canvas, mesh);
    if (mesh.Indices().empty()) return;
    ++stats.canvases;
    stats.vertices += static_cast<int>(mesh.Vertices().size());
    const Vector2 size = canvas.Size();
    // Canvas units map straight to the viewport with the origin at the lower left: on a 1080 by
    // 1920 canvas, (540, 960) lands in the centre.
    const Matrix4 projection = glm::ortho(0.0f, size.x, 0.0f, size.y, -1.0f, 1.0f);
    glUniformMatrix4fv(gl->projectionLocation, 1, GL_FALSE, &projection[0][0]);
    glBindBuffer(GL_ARRAY_BUFFER, gl->vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(UiVertex)),
                 mesh.Vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
                 mesh.Indices().data(), GL_STREAM_DRAW);
    for (const UiBatch& batch : mesh.Batches()) {
        if (batch.indexCount == 0) continue;
        const bool glyphs = batch.texture && batch.texture->GetFormat() == UiTexture::Format::Sdf8;
        // Unit 0 is selected before TextureFor, which may bind and upload a texture itself, and it
        // is the unit the sampler was set to.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureFor(batch.texture));
        glUniform1i(gl->modeLocation, glyphs ? 1 : 0);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(batch.firstIndex * sizeof(uint32_t)));
        ++stats.drawCalls;
    }
}

// Names are deleted only by the renderer that made them. Entries of a later renderer stay in the
// list for it to handle.
void UiRenderer::DeleteDestroyedTextures() {
    auto& pending = UiTexture::PendingDeletes();
    for (const UiTexture::PendingDelete& p : pending)
        if (p.renderer == serial) glDeleteTextures(1, &p.glName);
    // Names of earlier renderers died with their contexts.
    std::erase_if(pending, [this](const UiTexture::PendingDelete& p) { return p.renderer <= serial; });
}

bool UiRenderer::Draw(int widthPx, int heightPx) {
    stats = {};
    return DrawOrders(widthPx, heightPx, INT_MIN, INT_MAX);
}

bool UiRenderer::DrawOrders(int widthPx, int heightPx, int above, int upTo) {
    if (!SetUp()) return false;
    DeleteDestroyedTextures();
    glViewport(0, 0, widthPx, heightPx);
    // Canvases are layered purely by drawing order, so depth must not reject them. Culling is off
    // because a mirrored quad has its winding reversed.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends over the scene; alpha builds up so a read-back picture stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl->program->Use();
    glUniform1i(gl->textureLocation, 0);
    glBindVertexArray(gl->vertexArray);
    for (Canvas* canvas : Canvas::AllInDrawOrder())
        if (canvas->renderOrder > above && canvas->renderOrder <= upTo) DrawCanvas(*canvas);
    glBindVertexArray(0);
    return true;
}

}  // namespace engine::ui
