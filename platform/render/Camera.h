#pragma once
// A perspective camera looking along its object's +z, with y up. It clears
// its part of the screen, draws the layers of its culling mask, and fades
// what it draws into its fog. The game camera has depth 0 and follows the
// curved world; a second camera of higher depth, clearing only depth, with
// bend and fog off and a mask of its own layer, shows 3D objects inside the
// UI (the ball carousel, the gift).
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

struct Fog {
    bool enabled = false;
    Color color{0.5f, 0.5f, 0.5f, 1.0f};
    float start = 20.0f;  // distance along the view where fading begins
    float end = 60.0f;    // and where only fog is left
};

// A part of the screen as fractions of its size, from the lower-left corner.
struct ViewportRect {
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
};

class Camera : public Component {
public:
    enum class ClearMode { Color, DepthOnly, Nothing };

    ~Camera() override;

    // The enabled camera of lowest depth (the game camera), or nullptr.
    static Camera* Main();

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    ClearMode clearMode = ClearMode::Color;
    Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: layer n is drawn
    int depth = 0;                       // lower draws first
    bool bend = true;                    // follows the active BendController
    Fog fog;
    ViewportRect viewport;

    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }
    static uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

    // The camera's part of the screen, in pixels from the lower-left corner.
    struct PixelRect {
        int x, y, width, height;
    };
    PixelRect PixelViewport() const;
    float Aspect() const;
    // World to the GL view space (looking along -z).
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;
    // A point as the camera draws it (already bent, if it is bent) to screen
    // pixels from the top-left corner; z is the distance in front of the
    // camera, negative behind it.
    Vector3 WorldToScreenPoint(const Vector3& drawnPoint) const;

    int renderSceneIndex = -1;  // kept by RenderScene

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
