#pragma once
// The game's window onto the device: the back key, trips to the background
// and back, quitting, and the screen metrics the UI computes with.
#include <functional>
#include <string>

#include "app/frame/GameConfig.h"
#include "app/frame/GenericSingleton.h"
#include "device/Vibration.h"
#include "platform/core/Application.h"
#include "platform/core/Event.h"
#include "services/AnalyticsEvent.h"

class HardwareManager : public GenericSingleton<HardwareManager> {
public:
    static engine::Event<> OnDeviceBackButtonClicked;
    static engine::Event<> OnGameWentToBackground;
    static engine::Event<> OnGameCameToForeground;
    static engine::Event<> OnGameQuit;
    static engine::Event<ORIENTATION> OnOrientationChanged;
    // The screen changed size (a resized window); raised after the metrics
    // below have been recomputed, so listeners read the new ones.
    static engine::Event<> OnScreenSizeChanged;

    static int ScreenWidth;
    static int ScreenHalfWidth;
    static int ScreenHeight;
    static int ScreenHalfHeight;
    static float ScreenAspectRatio;
    // Insets in pixels: top, right, bottom, left.
    static engine::SafeAreaInsets ScreenSafeArea;

    // Offered the back key before anyone else; returns true when it used it
    // (an ad on screen). Set by the ad layer; empty means nobody takes it.
    static std::function<bool()> backKeyInterceptor;
    // The analytics manager sits above this layer; start-up connects it.
    static std::function<void(ANALYTICS_EVENT)> logEvent;
    // Whether Google Play services are present: a setting on the desktop.
    static bool googlePlayServicesAvailable;

    void Init() override;

    ORIENTATION GetOrientation() const;
    int GetAndroidSDKVersion() const { return 0; }
    bool IsGooglePlayServicesAvailable() const { return googlePlayServicesAvailable; }
    // The desktop has no Android files folder.
    std::string GetAndroidInternalPath() const { return {}; }
    bool DeviceIsIphoneX() const { return false; }
    // The single entry for haptic feedback; the desktop has none.
    void Vibrate(Vibration type);

    // Recomputes the sizes and the aspect ratio from the screen.
    static void UpdateScreenMetrics();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void HandleBackKey();
    void CheckOrientation();

    engine::Vector2 previousScreenSize{0.0f};
    bool orientationChangeAllowed = GameConfig::GAME_ALLOW_ORIENTATION_CHANGE;
    ORIENTATION orientation = GameConfig::GAME_DEFAULT_ORIENTATION;
};
