#pragma once
// On a ball skin: each time the skin is taken from its pool it starts from
// the same rotation, whatever angle the last run rolled it to.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class BallTheme : public engine::Component {
public:
    engine::Vector3 initRotation{0.0f};  // Euler degrees

protected:
    void OnEnable() override;
};
