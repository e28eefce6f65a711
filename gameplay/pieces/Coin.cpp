#include "gameplay/pieces/Coin.h"

#include "data/DataManager.h"
#include "gameplay/pieces/PieceContacts.h"
#include "gameplay/run/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/BendController.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

void Coin::Awake() { initialized = true; }

void Coin::OnEnable() {
    collected = false;
    if (sphereCollider) sphereCollider->SetEnabled(true);
    if (!coin) return;
    coin->SetActive(true);
    coin->GetTransform().localRotation = engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    spinTweenId = engine::Tween::RotateAroundLocal(*coin, {0.0f, 1.0f, 0.0f}, 360.0f, SPIN_SECONDS)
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
    // Where the bent world draws the coin: the coin counter's flying symbols
    // start from there once the counter can fly them; until then the coins
    // go straight into the wallet. During a run the wallet is written with
    // the other data later, not at once.
    engine::Vector3 seen = GetTransform().Position();
    if (GameManager::HasInstance() && GameManager::Instance().worldBendController)
        seen = GameManager::Instance().worldBendController->BentPosition(seen);
    else if (engine::BendController* bend = engine::BendController::Active())
        seen = bend->BentPosition(seen);
    lastPickupPosition = seen;
    if (DataManager::HasInstance()) DataManager::Instance().AddCurrency(COINS_PER_PICKUP, Currency::TYPE::COINS, false);
}
