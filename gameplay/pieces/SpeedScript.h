#pragma once
// A speed-burst pad: the ball surges on by itself; the pad plays its sound.
//
// Sits on the object that carries the pad's contact collider.
#include "platform/core/Component.h"

namespace engine {
class AudioSource;
class Collider;
}  // namespace engine

class SpeedScript : public engine::Component {
public:
    engine::AudioSource* audioSource = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
};
