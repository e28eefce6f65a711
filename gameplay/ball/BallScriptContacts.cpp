// The ball's side of its contacts: walls end the run, jump pads throw it
// up, speed bursts push it on.
#include <string>

#include "device/HardwareManager.h"
#include "gameplay/ball/BallScore.h"
#include "gameplay/ball/BallScript.h"
#include "gameplay/effects/CameraShake.h"
#include "gameplay/pools/PoolManager.h"
#include "gameplay/run/GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "services/AchievementsManager.h"

// Turns a contact's layer into one of three reactions: a crash, a jump or a speed burst. Physics
// contacts enter here and pass to HandleContact, which drops them unless a run is on. Jump and
// SpeedBurst add their bonus and start tweens that later finish the job through callbacks: Land
// gives the contacts back, and the burst's end hides its effect. The tween ids and the jumping
// flag are shared between these steps, so a new contact can cancel or refuse what an earlier one
// started.
void BallScript::OnTriggerEnter(engine::Collider& other) { HandleContact(other.Layer()); }

void BallScript::HandleContact(int otherLayer) {
    // Outside a run nothing the ball touches counts, so nothing can end a
    // run twice or give bonuses behind the menus.
    if (!Playing() || !GameManager::HasInstance() || otherLayer < 0) return;
    const GameManager& game = GameManager::Instance();
    // The three wall layers all end the run; a layer that matches none of the tests is ignored.
    if (otherLayer == game.wallLayer || otherLayer == game.firstWallLayer || otherLayer == game.wallShapeLayer)
        Crash();
    else if (otherLayer == game.jumpLayer)
        Jump();
    else if (otherLayer == game.speedburstLayer)
        SpeedBurst();
}

void BallScript::Crash() {
    if (jumping) {
        ResetJumpSequence();
        engine::Tween::Cancel(Object());
        // The burst went with the ball's other tweens; so goes its effect.
        burstTweenId = 0;
        HideSpeedEffect();
    }
    if (cameraShake) cameraShake->Shake(kCrashShakeSeconds, kCrashShakeAmount);
    if (HardwareManager::HasInstance()) HardwareManager::Instance().Vibrate(Vibration::ImpactHeavy);
    EndGame();
    GameManager::Instance().EndGame();
}

// Stops the jump's tweens and puts shadow and ball group back to their resting pose, since a
// cancelled tween would leave them part-way. The jumping flag and the collider are left as they
// are.
void BallScript::ResetJumpSequence() {
    if (ballShadow) {
        engine::Tween::Cancel(*ballShadow);
        ballShadow->GetTransform().localScale = shadowInitSize;
    }
    if (ballGroup) {
        engine::Tween::Cancel(*ballGroup);
        ballGroup->GetTransform().localPosition = engine::Vector3(0.0f);
    }
    if (jumpTweenId) engine::Tween::Cancel(jumpTweenId);
    jumpTweenId = shadowTweenId = groupTweenId = 0;
}

void BallScript::Jump() {
    // A second pad during a jump gives no bonus, no count and no longer flight.
    if (jumping) return;
    // Land comes before the bounce tweens end, so a pad met right after landing can find them
    // still running.
    ResetJumpSequence();
    // The level's speed without burstSpeed, so a burst does not lengthen or heighten the jump.
    const float v = forwardSpeed;
    jumping = true;
    SetColliderEnabled(false);
    AddBonus(JUMP_SCORE);
    StartJumpTweens(v);
    // Contacts come back a little before the ball is fully down.
    const float airborne = JUMP_TIME * v * kJumpLandingFactor;
    jumpLandTime = engine::Time::Now() + airborne;
    jumpTweenId = engine::Tween::DelayedCall(airborne, [this] { Land(); }, &Object()).Id();
    // Ten jumps in one run (a crash starts the count again) earn the
    // jumper's achievement at 100 %.
    if (++jumpCount == kPadsForAchievement) AchievementsManager::Instance().CompleteAchievement(ACHIEVEMENT::JUMP_10);
}

// Two halves chained by callbacks: at v = 10 the group rises 2 units in 0.2 s while the shadow
// shrinks, then both bounce back in another 0.2 s. Contacts return at 0.28 s, during that second
// half.
void BallScript::StartJumpTweens(float v) {
    const float half = JUMP_TIME * v;
    if (ballShadow) {
        const engine::Vector3 small{kJumpShadowScale, ballShadow->GetTransform().localScale.y, kJumpShadowScale};
        shadowTweenId = engine::Tween::Scale(*ballShadow, small, half)
                            .SetEase(engine::Ease::InOutQuad)
                            .SetOnComplete([this, half] {
                                // The stored id moves on to the second half, as the first tween is
                                // finished by now.
                                shadowTweenId = engine::Tween::Scale(*ballShadow, shadowInitSize, half)
                                                    .SetEase(engine::Ease::OutBounce)
                                                    .SetOnComplete([this] { ballShadow->GetTransform().localScale = shadowInitSize; })
                                                    .Id();
                            })
                            .Id();
    }
    if (ballGroup) {
        groupTweenId = engine::Tween::MoveLocalY(*ballGroup, JUMP_HEIGHT * v, half)
                           .SetEase(engine::Ease::InOutSine)
                           .SetOnComplete([this, half] {
                               groupTweenId = engine::Tween::MoveLocalY(*ballGroup, 0.0f, half)
                                                  .SetEase(engine::Ease::OutBounce)
                                                  .Id();
                           })
                           .Id();
    }
}

void BallScript::Land() {
    // The delayed call has just run, so its id must not be cancelled later.
    jumpTweenId = 0;
    SetColliderEnabled(true);
    jumping = false;
    const float v = forwardSpeed;
    // Faster levels land harder: at v = 10 the shake lasts 0.05 s with amount 0.2.
    if (cameraShake) cameraShake->Shake(kLandingShakeSeconds * v, kLandingShakeAmount * v);
    if (HardwareManager::HasInstance()) HardwareManager::Instance().Vibrate(Vibration::ImpactMedium);
}

void BallScript::SpeedBurst() {
    // A burst still fading is replaced, not added to; otherwise two tweens would both write
    // burstSpeed.
    if (burstTweenId) engine::Tween::Cancel(burstTweenId);
    if (PoolManager::HasInstance())
        if (engine::SceneObject* sound = PoolManager::Instance().GetInGameObject(INGAME_OBJECT::SOUND_SPEED_BOOST))
            sound->GetTransform().SetPosition(GetTransform().Position());
    AddBonus(BOOST_SCORE);
    StartBurstTweens();
    // Emptied before it is shown, so that particles of an earlier burst do not reappear.
    if (speedParticleSystem) speedParticleSystem->Clear();
    if (speedParticleEffect) speedParticleEffect->SetActive(true);
    // Equality makes the call on the tenth burst only, not on later ones.
    if (++speedboostCount == kPadsForAchievement) AchievementsManager::Instance().CompleteAchievement(ACHIEVEMENT::BOOST_10);
}

void BallScript::StartBurstTweens() {
    burstSpeed = 0.0f;
    // The extra speed falls from 25 to 0 as 25 (1 - u)^2: halfway, at 0.3 s, 6.25 is left, and the
    // whole burst adds about 5 units of distance.
    burstTweenId = engine::Tween::Value(&Object(), maxForwardSpeed, 0.0f, kBurstSeconds, [this](float s) { burstSpeed = s; })
                       .SetEase(engine::Ease::OutQuad)
                       .SetOnComplete([this] {
                           burstTweenId = 0;
                           HideSpeedEffect();
                       })
                       .Id();
    if (cameraContainerSpeedBoost) {
        if (burstCameraTweenId) engine::Tween::Cancel(burstCameraTweenId);
        // A cancelled pull leaves the rig part-way; starting again from zero keeps repeated bursts
        // from shifting its rest position.
        cameraContainerSpeedBoost->localPosition = engine::Vector3(0.0f);
        burstCameraTweenId = engine::Tween::MoveLocalZ(cameraContainerSpeedBoost->Object(), kBurstCameraPull, kBurstCameraSeconds)
                                 .SetEase(engine::Ease::InOutQuad)
                                 .SetPingPong(1)
                                 .Id();
    }
}

void BallScript::HideSpeedEffect() {
    if (speedParticleEffect) speedParticleEffect->SetActive(false);
}
