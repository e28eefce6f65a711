#pragma once
// A jump pad. The ball's own jump is the ball's business; the pad plays its
// sound and, if it has a wall behind it, switches that wall off, so the wall
// cannot end the run of the ball it has just launched (for the rest of the
// run, continues included). Whether the wall stands at all is decided when
// the pad is placed.
//
// Sits on the object that carries the pad's contact collider.
#include <memory>

#include "platform/core/Component.h"

namespace engine {
class AudioSource;
class Collider;
class SceneObject;
}  // namespace engine

class JumpScript : public engine::Component {
public:
    JumpScript();
    ~JumpScript() override;

    engine::SceneObject* jumpWall = nullptr;
    engine::Collider* jumpWallCollider = nullptr;
    std::unique_ptr<engine::AudioSource> audioSource;  // the pad's own sound

    // Puts the wall behind the pad up or down, collider and all.
    void SetJumpWall(bool on);
    bool JumpWallOn() const;

    void OnTriggerEnter(engine::Collider& other) override;
};
