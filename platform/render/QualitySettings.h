#pragma once
// The engine's quality presets, lowest first, and the rendering resolution.
// Each preset is a real difference in cost and on screen:
//
//   Low     no multisampling, half the particles
//   Medium  no multisampling, every particle
//   High    4 samples a pixel, every particle
//
// The rendering resolution is asked for in pixels, as a full-screen size;
// the renderer draws at that fraction of the window and stretches the frame
// up. Selecting a preset or a resolution reaches the renderer alive now (and
// any made later); the particles read their share when they emit.
#include <string>
#include <vector>

namespace engine {

struct QualityPreset {
    std::string name;
    int multisampling = 0;         // samples a pixel; 0 for none
    float particleFraction = 1.0f;  // of each system's particles
};

class QualitySettings {
public:
    static const std::vector<QualityPreset>& Presets();
    static std::vector<std::string> Names();

    static int GetQualityLevel();
    static const QualityPreset& Current();
    // An index outside the list is cut to it. Without applyExpensiveChanges
    // the multisampling is left as it is until the next expensive change.
    static void SetQualityLevel(int index, bool applyExpensiveChanges);

    // A full-screen rendering resolution; its width over the screen's is
    // the render scale (at most 1).
    static void SetResolution(int width, int height);
    static float RenderScale();

    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();

    // Hands the settings to the renderer now alive (called when one is made).
    static void ApplyToRenderer();
};

}  // namespace engine
