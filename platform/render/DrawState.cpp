/*
 * Sets the GL state for a draw in steps that must run in order: BeginView, then UseProgram, then
 * ApplyMaterial. BeginView raises a serial number, and a program whose stored serial differs gets
 * the view and light uniforms on its next use, so they are sent once per program and view.
 * ApplyMaterial writes to the program made current before it.
 */
#include "platform/render/DrawState.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/SceneLighting.h"

namespace engine {

void DrawState::BeginView(const CameraView& v) {
    // Only the address is kept, so the view must outlive the draws made with it.
    view = &v;
    ++viewSerial;
}

void DrawState::UseProgram(ShaderProgram& program) {
    // Comes before the early return because glUniform calls, here and in ApplyMaterial, act on the
    // current program.
    program.program.Use();
    if (program.viewSerial == viewSerial) return;
    program.viewSerial = viewSerial;
    const ProgramUniforms& u = program.uniforms;
    glUniformMatrix4fv(u.view, 1, GL_FALSE, glm::value_ptr(view->view));
    glUniformMatrix4fv(u.projection, 1, GL_FALSE, glm::value_ptr(view->projection));
    glUniform3fv(u.bendOrigin, 1, glm::value_ptr(view->bend.origin));
    glUniform2f(u.bendCurvature, view->bend.sideCurvature, view->bend.curvature);
    const SceneLighting& light = SceneLighting::Get();
    glUniform3fv(u.lightDirection, 1, glm::value_ptr(light.towardsLight));
    glUniform3fv(u.lightColor, 1, glm::value_ptr(Vector3(light.color)));
    glUniform3fv(u.ambient, 1, glm::value_ptr(Vector3(light.ambient)));
    glUniform1i(u.texture, 0);
}

void DrawState::ApplyMaterial(ShaderProgram& program, const Material& material, bool cullFaces) {
    const ProgramUniforms& u = program.uniforms;
    glUniform4fv(u.color, 1, glm::value_ptr(material.color));
    glUniform4f(u.uvTransform, material.textureScale.x, material.textureScale.y, material.textureOffset.x,
                material.textureOffset.y);
    const Fog& fog = view->camera->fog;
    // Added light fades to nothing in fog rather than to the fog's colour.
    const Vector3 fogColor = !material.fog || material.blend == Material::Blend::Additive ? Vector3(0.0f)
                                                                                          : Vector3(fog.color);
    glUniform3fv(u.fogColor, 1, glm::value_ptr(fogColor));
    // Start 20 and end 60 send 60 and 0.025, so that (60 - 40) * 0.025 gives 0.5 halfway.
    // Requiring end > start keeps the division finite.
    if (material.fog && fog.enabled && fog.end > fog.start)
        glUniform2f(u.fog, fog.end, 1.0f / (fog.end - fog.start));
    else
        glUniform2f(u.fog, 3.0e38f, 1.0f);  // a distance never reached: no fog
    if (material.texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, cache.Texture(material.texture));
    }

    switch (material.blend) {
        case Material::Blend::Opaque:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case Material::Blend::Alpha:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // Blended surfaces are still depth tested but write no depth, so they do not hide what
            // is drawn behind them later.
            glDepthMask(GL_FALSE);
            break;
        case Material::Blend::Additive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
    if (cullFaces && !material.doubleSided)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
}

}  // namespace engine
