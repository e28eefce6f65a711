#pragma once
// A coin on the track. It spins while it waits; touched by the ball it hides
// and hands itself to the coin counter. It stays where it was, inert, until
// the play area is cleared, so a continue does not bring it back.
//
// Sits on the object that carries its contact collider (the physics tells
// the components of that object about contacts).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {
class AudioSource;
class Collider;
class SceneObject;
}  // namespace engine

class Coin : public engine::Component {
public:
    // Every picked-up coin is worth two in the wallet.
    static constexpr int kCoinsPerPickup = 2;
    static constexpr float kSpinSeconds = 2.0f;

    engine::SceneObject* coin = nullptr;         // what is seen
    engine::Collider* sphereCollider = nullptr;  // its contact volume
    engine::AudioSource* audioSource = nullptr;  // the pickup sound
    bool initialized = false;

    // Taken since it was last handed out by its pool.
    bool Collected() const { return collected; }
    // Where the coin was seen when it was taken (the bent world's drawing).
    engine::Vector3 LastPickupPosition() const { return lastPickupPosition; }

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Initialize();
    void CreditPickup();
    void StopSpin();

    int spinTweenId = 0;
    bool collected = false;
    engine::Vector3 lastPickupPosition{0.0f};
    engine::Quaternion restRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
