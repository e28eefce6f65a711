#include "platform/render/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "platform/core/Application.h"

namespace engine {

namespace {
Renderer* current = nullptr;
}  // namespace

Renderer::Renderer(Engine& engine, Mode mode) : engine(engine), mode(mode) {
    current = this;
    engine.AddSystem(this);
}

Renderer::~Renderer() {
    engine.RemoveSystem(this);
    if (current == this) current = nullptr;
}

Renderer* Renderer::Current() { return current; }

Renderer::OverlayPassId Renderer::AddOverlayPass(OverlayPass pass, int order) {
    const OverlayPassId id = nextOverlayId++;
    // Stable: a pass goes after every pass of the same order already there.
    const auto at = std::upper_bound(overlays.begin(), overlays.end(), order,
                                     [](int o, const Overlay& overlay) { return o < overlay.order; });
    overlays.insert(at, Overlay{id, order, std::move(pass)});
    return id;
}

void Renderer::RemoveOverlayPass(OverlayPassId id) {
    std::erase_if(overlays, [id](const Overlay& overlay) { return overlay.id == id; });
}

void Renderer::EndFrame() { RenderFrame(); }

void Renderer::RenderFrame() {
    if (!Draws()) return;
    const int width = Application::ScreenWidth();
    const int height = Application::ScreenHeight();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const Overlay& overlay : overlays) {
        ResetOverlayState(width, height);
        overlay.pass(width, height);
    }
}

void Renderer::ResetOverlayState(int width, int height) const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(0);
    glBindVertexArray(0);
}

}  // namespace engine
