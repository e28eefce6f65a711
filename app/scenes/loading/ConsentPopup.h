#pragma once
// The ad-consent popup of the loading screen (its layout lives in the .cpp):
// two choices with a tick each, the privacy-policy link and OK, bound to
// AdConsentManager.
#include "platform/core/SceneObject.h"

class AdConsentManager;

// Builds the popup, hidden, inside the loading screen's safe area.
void BuildConsentPopup(engine::SceneObject& safeArea, AdConsentManager& consent);

// The manager outlives the loading scene: the screen calls this as it goes.
void ForgetConsentPopup();
