#pragma once
// On the starting wall piece: once the ball has left it out of sight, the
// whole piece is switched off; the next level build shows it again.
#include "platform/core/Component.h"

class FirstWallScript : public engine::Component {
public:
    void OnBecameInvisible() override;
    bool WantsVisibilityNotice() const override { return true; }
};
