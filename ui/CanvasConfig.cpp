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
}

void CanvasConfig::OnDisable() {
    GlobalManager::OnGlobalManagersInitStarted.Detach(this);
    Manager::OnLocalManagersInitialized.Detach(this);
}

void CanvasConfig::Init() {
    if (initialised || placing) return;
    if (canvasScaler) {
        referenceResolution = canvasScaler->referenceResolution;
        matchWidthOrHeight = canvasScaler->matchWidthOrHeight;
    }
    if (HardwareManager::Instance().DeviceIsIphoneX()) matchWidthOrHeight = 0.0f;
    if (canvasScaler) canvasScaler->matchWidthOrHeight = matchWidthOrHeight;
    scale = 1.0f;
    if (hasScaler && std::abs(matchWidthOrHeight) < 0.001f && HardwareManager::ScreenWidth > 0) {
        scale = referenceResolution.x / static_cast<float>(HardwareManager::ScreenWidth);
        canvasScaleMatchHorizontal = true;
    } else if (hasScaler && std::abs(matchWidthOrHeight - 1.0f) < 0.001f && HardwareManager::ScreenHeight > 0) {
        scale = referenceResolution.y / static_cast<float>(HardwareManager::ScreenHeight);
        canvasScaleMatchHorizontal = false;
    }
    placing = true;
    StartRoutine(PlaceAfterLayout(), "place canvas");
}

engine::Routine CanvasConfig::PlaceAfterLayout() {
    // The canvas is laid out over the next frames; wait until it has been.
    for (int i = 0; i < 3; ++i) co_await engine::NextFrame();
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
            rect->SetOffsetMin(rect->OffsetMin() - parentCanvas->safeAreaOffsetMin * widen);
            rect->SetOffsetMax(rect->OffsetMax() - parentCanvas->safeAreaOffsetMax * widen);
        }
    }
    initialized = true;
}
