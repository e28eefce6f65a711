#pragma once
// A speed-burst pad: the ball surges on by itself; the pad plays its sound.
//
// Sits on the object that carries the pad's contact collider.
#include <memory>

#include "platform/core/Component.h"

namespace engine {
class AudioSource;
class Collider;
}  // namespace engine

class SpeedScript : public engine::Component {
public:
    SpeedScript();
    ~SpeedScript() override;

    std::unique_ptr<engine::AudioSource> audioSource;  // the pad's own sound

    void OnTriggerEnter(engine::Collider& other) override;
};
