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
    // A layout drawn for a tall screen would lose its top and bottom on one
    // wider than the reference (a tablet, a landscape window) if it kept
    // matching the width: with this set the canvas matches the height there
    // and the width elsewhere, so the whole reference always fits.
    bool matchHeightOnWiderScreens = false;

    // The safe-area container and how its offsets reach it.
    engine::SceneObject* safeAreaRect = nullptr;
    engine::Vector2 safeAreaOffsetMin{0.0f}, safeAreaOffsetMax{0.0f};

    float scale = 1.0f;  // canvas units per screen pixel along the matched axis
    bool canvasScaleMatchHorizontal = false;
    bool initialised = false;

    // Once: measures the canvas, and after the engine has laid it out places
    // the safe area and raises OnCanvasConfigUpdated. A screen that changes
    // size later (a resized window) is measured and placed again at once,
    // and the event is raised again.
    void Init();
    void SetSafeArea();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Measure();
    void OnScreenSizeChanged();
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
