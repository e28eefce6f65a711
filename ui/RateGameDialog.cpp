/*
 * Fills in and shows the popup, then answers its two buttons. Both play a sound and hide it; the
 * rate button also opens the store page before hiding.
 */
#include "ui/RateGameDialog.h"

#include "app/frame/GameConfig.h"
#include "device/AudioManager.h"
#include "platform/ui/Text.h"
#include "ui/Popup.h"
#include "ui/SystemLinkHandler.h"

void RateGameDialog::Open(const std::string& title, const std::string& message) {
    if (!popup) return;
    if (titleLabel) titleLabel->SetText(title);
    if (messageLabel) messageLabel->SetText(message);
    popup->Show(false);
}

bool RateGameDialog::IsOpen() const { return popup && popup->IsShownOrShowing(); }

void RateGameDialog::RateClicked() {
    AudioManager::Instance().PlaySound(SOUND::BUTTON_CLICK, 0.0f, false);
    // The result is not looked at, so the popup closes even when no browser could start.
    SystemLinkHandler::OpenAddress(GameConfig::GAME_STORE_URL);
    if (popup) popup->Hide(false);
}

void RateGameDialog::CloseClicked() {
    AudioManager::Instance().PlaySound(SOUND::BACK_BUTTON_CLICK, 0.0f, false);
    if (popup) popup->Hide(false);
}
