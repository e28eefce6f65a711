/*
 * Boils the games service's capture abilities down to one stored yes or no and announces it
 * through one of two static events. CheckScreenRecordingSupport settles the answer and
 * IsScreenRecordingEnabled reads it back, while ShowOverlay asks the service afresh.
 */
#include "services/ScreenRecordingManager.h"

#include "services/SocialManager.h"

engine::Event<> ScreenRecordingManager::OnScreenRecordingSupported;
engine::Event<> ScreenRecordingManager::OnScreenRecordingNotSupported;

void ScreenRecordingManager::CheckScreenRecordingSupport() {
    SocialManager& social = SocialManager::Instance();
    engine::GamesService& games = social.Games();
    if (!social.IsLoggedInToGooglePlay() || !games.OffersVideoCapture()) {
        Answer(false);
        return;
    }
    games.GetCaptureCapabilities([this](bool success, const engine::CaptureCapabilities& can) {
        // A failed query counts as no, and so does a single missing ability: four true and
        // qualitySd false gives false.
        Answer(success && can.camera && can.microphone && can.writeStorage && can.fileCapture && can.qualitySd);
    });
}

void ScreenRecordingManager::Answer(bool supported) {
    screenRecordingSupported = supported;
    engine::Event<>& event = supported ? OnScreenRecordingSupported : OnScreenRecordingNotSupported;
    if (event.HasSubscribers()) event.Raise();
}

bool ScreenRecordingManager::IsScreenRecordingEnabled() {
    if (SocialManager::Instance().IsLoggedInToGooglePlay()) return screenRecordingSupported;
    // Reading while signed out drops the stored yes without an event, so after a new sign-in it
    // stays false until the next check.
    screenRecordingSupported = false;
    return false;
}

void ScreenRecordingManager::ShowOverlay() {
    engine::GamesService& games = SocialManager::Instance().Games();
    if (!games.OffersVideoCapture() || !games.IsCaptureSupported()) return;
    games.IsCaptureAvailable([&games](bool success, bool available) {
        if (success && available) games.ShowCaptureOverlay();
    });
}
