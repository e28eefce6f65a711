#include "gameplay/pieces/Coin.h"

#include "data/DataManager.h"
#include "gameplay/effects/TweenReady.h"
#include "gameplay/pieces/PieceContacts.h"
#include "gameplay/run/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/BendController.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

void Coin::Awake() { Initialize(); }

void Coin::Initialize() {
    // Once its parts are connected (a template connects them after adding
    // the component): the coin's resting rotation is the one it was made
    // with (a disc may be stood on its edge); it spins about the track's up.
    if (initialized || !coin) return;
    restRotation = coin->GetTransform().localRotation;
    PrepareForTweens(coin);
    initialized = true;
}

void Coin::OnEnable() {
    Initialize();
    collected = false;
    if (sphereCollider) sphereCollider->SetEnabled(true);
    if (!coin) return;
    coin->SetActive(true);
    coin->GetTransform().localRotation = restRotation;
    const engine::Vector3 up = glm::inverse(restRotation) * engine::Vector3(0.0f, 1.0f, 0.0f);
    spinTweenId = engine::Tween::RotateAroundLocal(*coin, up, 360.0f, kSpinSeconds)
                      .SetEase(engine::Ease::InOutSine)
                      .SetLoops(-1, engine::LoopMode::PingPong)
                      .Id();
}

void Coin::OnDisable() { StopSpin(); }

void Coin::StopSpin() {
    // At shutdown the tweens may already be gone with their system.
    if (spinTweenId && engine::TweenSystem::Exists()) engine::Tween::Cancel(spinTweenId);
    spinTweenId = 0;
}

void Coin::OnTriggerEnter(engine::Collider& other) {
    if (collected || !PieceContacts::IsBall(other)) return;
    collected = true;
    CreditPickup();
    if (audioSource && PieceContacts::SoundOn()) audioSource->Play();
    if (sphereCollider) sphereCollider->SetEnabled(false);
    StopSpin();
    if (coin) coin->SetActive(false);
}

void Coin::CreditPickup() {
    // The coin counter's flying symbols start where the bent world draws the
    // coin, and each adds its coin when it arrives. Without the counter the
    // coins go straight into the wallet, written later with the other data.
    engine::Vector3 seen = GetTransform().Position();
    if (GameManager::HasInstance() && GameManager::Instance().worldBendController)
        seen = GameManager::Instance().worldBendController->BentPosition(seen);
    else if (engine::BendController* bend = engine::BendController::Active())
        seen = bend->BentPosition(seen);
    lastPickupPosition = seen;
    if (GameManager::hooks.createIngameFlyingCurrency)
        GameManager::hooks.createIngameFlyingCurrency(seen);
    else if (DataManager::HasInstance())
        DataManager::Instance().AddCurrency(kCoinsPerPickup, Currency::TYPE::COINS, false);
}
