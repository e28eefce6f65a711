// The device's events reach the game through HardwareManager.
#include <gtest/gtest.h>

#include "HeadlessGame.h"
#include "device/HardwareManager.h"
#include "services/AdConsentManager.h"

namespace {

// Counts how often the device events fire by attaching four handlers under its own address. The
// tests boot a headless game, wait for a manager to be initialized, then push a back key or notify
// the application and compare the counts. Events, interceptor and quit flag are static and outlive
// each game, so what a test sets there has to be undone.
struct DeviceRecorder {
    int back = 0, background = 0, foreground = 0, quit = 0;
    DeviceRecorder() {
        HardwareManager::OnDeviceBackButtonClicked.Attach(this, [this] { ++back; });
        HardwareManager::OnGameWentToBackground.Attach(this, [this] { ++background; });
        HardwareManager::OnGameCameToForeground.Attach(this, [this] { ++foreground; });
        HardwareManager::OnGameQuit.Attach(this, [this] { ++quit; });
    }
    // The handlers hold this object's address, so they must be gone before it is; a later raise
    // would otherwise write to a dead counter.
    ~DeviceRecorder() {
        HardwareManager::OnDeviceBackButtonClicked.Detach(this);
        HardwareManager::OnGameWentToBackground.Detach(this);
        HardwareManager::OnGameCameToForeground.Detach(this);
        HardwareManager::OnGameQuit.Detach(this);
    }
};

void PressBack(HeadlessGame& game) {
    game.input.PushKeyDown(engine::Key::Back);
    game.input.PushKeyUp(engine::Key::Back);
    game.Step();
}

}  // namespace

TEST(Device, BackKeyBackgroundForegroundAndQuitBecomeGameEvents) {
    HeadlessGame game;
    game.Launch();
    // Past the consent question of the first launch, where back quits.
    ASSERT_TRUE(game.StepUntil([] { return AdConsentManager::HasInstance() && AdConsentManager::Instance().initialized; }));
    // Attached only after the boot, so events raised while launching are not counted.
    DeviceRecorder recorder;

    PressBack(game);
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    engine::Application::NotifyQuit();

    EXPECT_EQ(recorder.back, 1);
    EXPECT_EQ(recorder.background, 1);
    EXPECT_EQ(recorder.foreground, 1);
    EXPECT_EQ(recorder.quit, 1);
    EXPECT_FALSE(engine::Application::QuitRequested()) << "back outside the consent question does not quit";
}

TEST(Device, BackKeyDuringTheConsentQuestionQuitsAndAnInterceptorCanTakeIt) {
    HeadlessGame game;
    game.Launch();
    ASSERT_TRUE(game.StepUntil([] { return HardwareManager::HasInstance() && HardwareManager::Instance().initialized; }));
    DeviceRecorder recorder;

    // Returning true consumes the key. It is cleared before the next press, which must be counted.
    HardwareManager::backKeyInterceptor = [] { return true; };
    PressBack(game);
    EXPECT_EQ(recorder.back, 0) << "an open dialog took the key";
    HardwareManager::backKeyInterceptor = nullptr;

    GlobalManager::Instance().gameState = GAMESTATE::AD_CONSENT;
    PressBack(game);
    EXPECT_EQ(recorder.back, 1);
    EXPECT_TRUE(engine::Application::QuitRequested());
    // The quit request belongs to the process; left set, it would fail another test's check that
    // nothing asked to quit.
    engine::Application::ResetQuit();
}

TEST(Device, ScreenMetricsFollowTheWindow) {
    HeadlessGame game;
    game.Launch();
    ASSERT_TRUE(game.StepUntil([] { return HardwareManager::HasInstance() && HardwareManager::Instance().initialized; }));
    // Half height is 1280 / 2 = 640, and the ratio is width over height, 0.5625.
    engine::Application::SetScreenSize(720, 1280);
    EXPECT_EQ(HardwareManager::ScreenWidth, 720);
    EXPECT_EQ(HardwareManager::ScreenHalfHeight, 640);
    EXPECT_NEAR(HardwareManager::ScreenAspectRatio, 720.0f / 1280.0f, 1e-6f);
    EXPECT_EQ(HardwareManager::Instance().GetAndroidInternalPath(), "");
}
