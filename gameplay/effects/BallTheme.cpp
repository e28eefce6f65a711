#include "gameplay/effects/BallTheme.h"

#include "platform/core/Transform.h"

// Resets the local rotation on every enable, not just the first.
void BallTheme::OnEnable() { GetTransform().SetLocalEulerAngles(initRotation); }
