/*
 * Derives a canvas's scale from the screen size and turns the safe-area insets into offsets of a
 * container. Manager events lead to Init, which measures at once and leaves the placing to a
 * routine some frames later; a later resize measures and places directly. Both ways end in
 * OnCanvasConfigUpdated. IgnoreSafeArea reads the stored offsets to undo them for one child.
 */
#include "ui/CanvasConfig.h"

#include <cmath>

#include "app/frame/GlobalManager.h"
#include "app/frame/Manager.h"
#include "device/HardwareManager.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

engine::Event<> CanvasConfig::OnCanvasConfigUpdated;

void CanvasConfig::OnEnable() {
    GlobalManager::OnGlobalManagersInitStarted.Attach(this, [this] { Init(); });
    Manager::OnLocalManagersInitialized.Attach(this, [this] { Init(); });
    HardwareManager::OnScreenSizeChanged.Attach(this, [this] { OnScreenSizeChanged(); });
}

void CanvasConfig::OnDisable() {
    GlobalManager::OnGlobalManagersInitStarted.Detach(this);
    Manager::OnLocalManagersInitialized.Detach(this);
    HardwareManager::OnScreenSizeChanged.Detach(this);
}

void CanvasConfig::Init() {
    // Two events lead here; whichever comes first does the work, and placing covers the frames
    // before initialised is set.
    if (initialised || placing) return;
    if (canvasScaler) {
        referenceResolution = canvasScaler->referenceResolution;
        matchWidthOrHeight = canvasScaler->matchWidthOrHeight;
    }
    Measure();
    placing = true;
    StartRoutine(PlaceAfterLayout(), "place canvas");
}

void CanvasConfig::OnScreenSizeChanged() {
    if (!initialised && !placing) return;  // measured when Init comes
    Measure();
    // While the first placement waits for the layout, it places with these.
    if (placing) return;
    SetSafeArea();
    OnCanvasConfigUpdated.Raise();
}

void CanvasConfig::Measure() {
    const float width = static_cast<float>(HardwareManager::ScreenWidth);
    const float height = static_cast<float>(HardwareManager::ScreenHeight);
    // The 1080 x 1920 reference has a ratio of 0.5625: a 1536 x 2048 screen (0.75) matches the
    // height, a 1080 x 2400 one (0.45) the width.
    if (matchHeightOnWiderScreens && width > 0 && height > 0 && referenceResolution.y > 0)
        matchWidthOrHeight = width / height > referenceResolution.x / referenceResolution.y ? 1.0f : 0.0f;
    // Comes after the ratio test so that it overrides it.
    if (HardwareManager::Instance().DeviceIsIphoneX()) matchWidthOrHeight = 0.0f;
    if (canvasScaler) canvasScaler->matchWidthOrHeight = matchWidthOrHeight;
    scale = 1.0f;
    // A 540 pixel wide screen gives 1080 / 540 = 2 units per pixel. A match value between 0 and 1
    // leaves the scale at 1 and the axis flag as it was.
    if (hasScaler && std::abs(matchWidthOrHeight) < 0.001f && width > 0) {
        scale = referenceResolution.x / width;
        canvasScaleMatchHorizontal = true;
    } else if (hasScaler && std::abs(matchWidthOrHeight - 1.0f) < 0.001f && height > 0) {
        scale = referenceResolution.y / height;
        canvasScaleMatchHorizontal = false;
    }
}

engine::Routine CanvasConfig::PlaceAfterLayout() {
    // The canvas is laid out over the next frames; wait until it has been.
    for (int i = 0; i < 3; ++i) co_await engine::NextFrame();
    // Offsets come before activation, since an IgnoreSafeArea enabled with the container reads
    // them just once.
    SetSafeArea();
    if (safeAreaRect) safeAreaRect->SetActive(true);
    initialised = true;
    placing = false;
    OnCanvasConfigUpdated.Raise();
}

void CanvasConfig::SetSafeArea() {
    if (!safeAreaRect) return;
    const engine::SafeAreaInsets insets = HardwareManager::ScreenSafeArea;
    safeAreaOffsetMin = {insets.left * scale, insets.bottom * scale};
    // Right and top are negated to pull that corner inwards: a top inset of 50 pixels at scale 2
    // gives -100.
    safeAreaOffsetMax = {-insets.right * scale, -insets.top * scale};
    if (auto* rect = safeAreaRect->GetComponent<engine::ui::RectTransform>()) {
        rect->SetOffsetMin(safeAreaOffsetMin);
        rect->SetOffsetMax(safeAreaOffsetMax);
    }
}

void IgnoreSafeArea::OnEnable() {
    if (initialized) return;
    if (parentCanvas && parentCanvas->safeAreaRect) {
        if (auto* rect = Object().GetComponent<engine::ui::RectTransform>()) {
            const engine::Vector2 widen(resizeHorizontal ? 1.0f : 0.0f, resizeVertical ? 1.0f : 0.0f);
            // With a parent offset of 60 at the bottom, a child's own 0 becomes -60, back at the
            // screen edge. An axis that isn't widened subtracts 0.
            rect->SetOffsetMin(rect->OffsetMin() - parentCanvas->safeAreaOffsetMin * widen);
            rect->SetOffsetMax(rect->OffsetMax() - parentCanvas->safeAreaOffsetMax * widen);
        }
    }
    initialized = true;
}
