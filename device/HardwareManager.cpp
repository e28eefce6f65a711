/*
 * Turns the platform's resize, pause, quit and back-key signals into the game's own static events,
 * and keeps the screen metrics that listeners read. The application callbacks arrive through
 * handlers attached while the manager is enabled, whereas the back key and, if allowed, the
 * orientation are polled in Update. Orientation is derived from the cached metrics, so these must
 * be refreshed before it is checked.
 */
#include "device/HardwareManager.h"

#include "app/frame/GlobalManager.h"
#include "platform/core/Application.h"
#include "platform/input/Input.h"

engine::Event<> HardwareManager::OnDeviceBackButtonClicked;
engine::Event<> HardwareManager::OnGameWentToBackground;
engine::Event<> HardwareManager::OnGameCameToForeground;
engine::Event<> HardwareManager::OnGameQuit;
engine::Event<ORIENTATION> HardwareManager::OnOrientationChanged;
engine::Event<> HardwareManager::OnScreenSizeChanged;

int HardwareManager::ScreenWidth = 0;
int HardwareManager::ScreenHalfWidth = 0;
int HardwareManager::ScreenHeight = 0;
int HardwareManager::ScreenHalfHeight = 0;
float HardwareManager::ScreenAspectRatio = 0.0f;
engine::SafeAreaInsets HardwareManager::ScreenSafeArea;
std::function<bool()> HardwareManager::backKeyInterceptor;
std::function<void(ANALYTICS_EVENT)> HardwareManager::logEvent;
bool HardwareManager::googlePlayServicesAvailable = true;

void HardwareManager::UpdateScreenMetrics() {
    ScreenWidth = engine::Application::ScreenWidth();
    ScreenHeight = engine::Application::ScreenHeight();
    // Integer division drops an odd pixel: a width of 1081 gives a half width of 540.
    ScreenHalfWidth = ScreenWidth / 2;
    ScreenHalfHeight = ScreenHeight / 2;
    // Width over height, so 1080 by 1920 gives 0.5625; a height of zero gives 0 instead of a
    // division by zero.
    ScreenAspectRatio = ScreenHeight > 0 ? static_cast<float>(ScreenWidth) / static_cast<float>(ScreenHeight) : 0.0f;
    ScreenSafeArea = engine::Application::SafeArea();
}

void HardwareManager::Init() {
    UpdateScreenMetrics();
    // Start from the current size, so CheckOrientation reports nothing until the screen really
    // changes.
    previousScreenSize = {static_cast<float>(ScreenWidth), static_cast<float>(ScreenHeight)};
    initialized = true;
}

void HardwareManager::OnEnable() {
    using engine::Application;
    // A resized window changes the rendering resolution like a new quality level would.
    Application::OnScreenResized.Attach(this, [](int, int) {
        UpdateScreenMetrics();
        OnScreenSizeChanged.Raise();
    });
    Application::OnPause.Attach(this, [](bool paused) {
        if (paused)
            OnGameWentToBackground.Raise();
        else
            OnGameCameToForeground.Raise();
    });
    Application::OnQuit.Attach(this, [] { OnGameQuit.Raise(); });
}

void HardwareManager::OnDisable() {
    using engine::Application;
    // The handlers were attached with this object as their key, and the same key removes them.
    Application::OnScreenResized.Detach(this);
    Application::OnPause.Detach(this);
    Application::OnQuit.Detach(this);
}

void HardwareManager::Update() {
    HandleBackKey();
    if (orientationChangeAllowed) CheckOrientation();
}

void HardwareManager::HandleBackKey() {
    if (!engine::Input::Exists() || !engine::Input::Get().KeyUpThisFrame(engine::Key::Back)) return;
    // An interceptor that uses the key ends the handling here: no listener hears of it and the
    // game can't quit.
    if (backKeyInterceptor && backKeyInterceptor()) return;
    OnDeviceBackButtonClicked.Raise();
    // Read after the listeners have run, so a state they change decides whether the game quits.
    if (GlobalManager::Instance().gameState != GAMESTATE::AD_CONSENT) return;
    // Logged for the record; the analytics session starts only after
    // consent, so this one is dropped.
    if (logEvent) logEvent(ANALYTICS_EVENT::Quit_Game);
    engine::Application::Quit();
}

ORIENTATION HardwareManager::GetOrientation() const {
    // A desktop window has no sensor: its shape decides.
    if (ScreenWidth <= 0 || ScreenHeight <= 0) return ORIENTATION::NONE;
    // A square screen counts as vertical.
    return ScreenWidth > ScreenHeight ? ORIENTATION::HORIZONTAL : ORIENTATION::VERTICAL;
}

void HardwareManager::CheckOrientation() {
    const ORIENTATION now = GetOrientation();
    // A turn counts only when both sides differ from the size last stored: 1080 by 1920 becoming
    // 1920 by 1080 passes, while 1080 by 1920 becoming 2000 by 1920 doesn't, as the height is the
    // same.
    if (now == orientation || ScreenWidth == static_cast<int>(previousScreenSize.x) ||
        ScreenHeight == static_cast<int>(previousScreenSize.y))
        return;
    // Stored before the event, so the next frame doesn't report the same turn again.
    orientation = now;
    previousScreenSize = {static_cast<float>(ScreenWidth), static_cast<float>(ScreenHeight)};
    OnOrientationChanged.Raise(orientation);
}

void HardwareManager::Vibrate(Vibration) {}
