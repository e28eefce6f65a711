/*
 * Cancels the object's tweens on destroy and again on destruction, skipping both once the system
 * is gone.
 */
#include "platform/tween/TweenAnchor.h"

#include "platform/tween/TweenSystem.h"

namespace engine {

TweenAnchor::~TweenAnchor() { CancelTweens(); }

void TweenAnchor::OnDestroy() { CancelTweens(); }

void TweenAnchor::CancelTweens() {
    if (TweenSystem::Exists()) TweenSystem::Get().CancelAnchored(*this);
}

}  // namespace engine
