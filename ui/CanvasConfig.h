#pragma once
// Fits a canvas to the screen: works out its scale factor and axis, places
// the safe-area container, and announces that the canvas is ready.
#include "app/frame/GenericSingleton.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace engine::ui {
class Canvas;
class CanvasScaler;
class RectTransform;
}  // namespace engine::ui

class CanvasConfig : public engine::Component {
public:
    static engine::Event<> OnCanvasConfigUpdated;

    // The canvas's widgets. With a scaler, its settings replace the two
    // below when the canvas is measured; the safe-area offsets are written
    // into the safe-area container's rectangle.
    engine::ui::Canvas* canvas = nullptr;
    engine::ui::CanvasScaler* canvasScaler = nullptr;
    engine::ui::RectTransform* canvasRectTransform = nullptr;

    // The canvas scaler's settings: reference resolution and the
    // width-or-height match (0 = match width, 1 = match height).
    bool hasScaler = true;
    engine::Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;

    // The safe-area container and how its offsets reach it.
    engine::SceneObject* safeAreaRect = nullptr;
    engine::Vector2 safeAreaOffsetMin{0.0f}, safeAreaOffsetMax{0.0f};

    float scale = 1.0f;  // canvas units per screen pixel along the matched axis
    bool canvasScaleMatchHorizontal = false;
    bool initialised = false;

    void Init();
    void SetSafeArea();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine PlaceAfterLayout();
    bool placing = false;
};

// Lets a child of the safe-area container stretch back over the insets.
class IgnoreSafeArea : public engine::Component {
public:
    CanvasConfig* parentCanvas = nullptr;
    bool resizeHorizontal = true;
    bool resizeVertical = true;
    bool initialized = false;

protected:
    void OnEnable() override;
};
