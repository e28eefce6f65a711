/*
 * Holds the chosen quality in one state for the whole process and hands the sample count and
 * render scale to the current renderer. The setters for level and resolution store first and then
 * call ApplyToRenderer, so a choice made with no renderer waits for the next such call.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/render/Renderer.h"

namespace engine {

namespace {

struct State {
    int level = 2;
    int samples = 4;  // what the last expensive change asked for
    float renderScale = 1.0f;
    int targetFrameRate = -1;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

const std::vector<QualityPreset>& QualitySettings::Presets() {
    static const std::vector<QualityPreset> presets = {
        {"Low", 0, 0.5f},
        {"Medium", 0, 1.0f},
        {"High", 4, 1.0f},
    };
    return presets;
}

std::vector<std::string> QualitySettings::Names() {
    std::vector<std::string> names;
    for (const QualityPreset& p : Presets()) names.push_back(p.name);
    return names;
}

int QualitySettings::GetQualityLevel() { return S().level; }

// The index needs no check here, because SetQualityLevel clamps every level it stores.
const QualityPreset& QualitySettings::Current() { return Presets()[static_cast<size_t>(S().level)]; }

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    S().level = std::clamp(index, 0, static_cast<int>(Presets().size()) - 1);
    // Going from High to Low without this halves the particles but keeps 4 samples.
    if (applyExpensiveChanges) S().samples = Current().multisampling;
    ApplyToRenderer();
}

void QualitySettings::SetResolution(int width, int /*height*/) {
    const int screen = Application::ScreenWidth();
    // A width of 960 on a screen of 1920 gives 0.5. The scale is worked out once, from the screen
    // width at the time of the call.
    S().renderScale = screen > 0 ? std::clamp(static_cast<float>(width) / screen, 0.1f, 1.0f) : 1.0f;
    ApplyToRenderer();
}

float QualitySettings::RenderScale() { return S().renderScale; }

void QualitySettings::SetTargetFrameRate(int framesPerSecond) { S().targetFrameRate = framesPerSecond; }

int QualitySettings::TargetFrameRate() { return S().targetFrameRate; }

void QualitySettings::ApplyToRenderer() {
    Renderer* renderer = Renderer::Current();
    if (!renderer) return;
    renderer->SetMultisampling(S().samples);
    renderer->SetRenderScale(S().renderScale);
}

}  // namespace engine
