#include "gameplay/ball/BallScript.h"

#include <algorithm>

#include "app/GlobalManager.h"
#include "device/HardwareManager.h"
#include "gameplay/ball/BallScore.h"
#include "gameplay/ball/BallSteering.h"
#include "gameplay/effects/CameraShake.h"
#include "gameplay/run/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/PanGesture.h"

const engine::Vector3 BallScript::shadowInitSize{0.82f, 0.005f, 0.82f};

BallScript::~BallScript() = default;

void BallScript::Awake() {
    if (ballRolling) ballRolling->Object().SetActive(false);
    if (cameraContainerMovement) cameraContainerInitLocalPosition = cameraContainerMovement->localPosition;
    if (worldBend) worldBendInitLocalPosition = worldBend->localPosition;
    floorColors.amountColors = static_cast<int>(floorColors.bgColors.size());
    ChooseFirstColorPair();
    // The recogniser exists from the start, switched off, so that the run
    // controller can switch it whenever it likes.
    if (engine::Input::Exists()) {
        panRecognizer = std::make_unique<engine::PanGesture>();
        panRecognizer->SetEnabled(false);
    }
}

void BallScript::Start() {}

bool BallScript::Playing() const {
    if (!GlobalManager::HasInstance()) return false;
    const GAMESTATE state = GlobalManager::Instance().gameState;
    return state == GAMESTATE::PLAYING || state == GAMESTATE::PLAYING_CONTINUE;
}

void BallScript::Update() {
    const float deltaTime = engine::Time::DeltaTime();
    if (Playing()) UpdateRun(deltaTime);
    if (endAnimation) UpdateEndAnimation(deltaTime);
    UpdateFloorColor(deltaTime);
}

void BallScript::UpdateSteering() {
    if (!panRecognizer || !panRecognizer->FingerDown()) {
        movementAmount = 0.0f;
        return;
    }
    if (!panRecognizer->Enabled() || !panRecognizer->Panning()) return;
    movementAmount = BallSteering::MovementAmount(panRecognizer->StartX(), panRecognizer->CurrentX(),
                                                  static_cast<float>(HardwareManager::ScreenWidth), touchMaxRatio);
}

void BallScript::RollForward(float speed, float deltaTime) {
    engine::Transform& t = GetTransform();
    t.localPosition.z += speed * deltaTime;
    // One degree per unit of speed each frame, as the skin has always rolled.
    if (ballRolling)
        ballRolling->localRotation =
            ballRolling->localRotation * glm::angleAxis(glm::radians(speed), engine::Vector3(1.0f, 0.0f, 0.0f));
}

void BallScript::UpdateRun(float deltaTime) {
    RollForward(CurrentForwardSpeed(), deltaTime);
    UpdateSteering();
    engine::Transform& t = GetTransform();
    t.localPosition.x = BallSteering::SteerX(t.localPosition.x, movementAmount, deltaTime);
    ComputeScore();

    const float goalZ = GameManager::HasInstance() ? GameManager::Instance().currentLevelGoalPosition : 0.0f;
    const float z = t.localPosition.z;
    // Report the progress (the HUD's bar) once that menu exists; the value
    // is the same whoever shows it.
    [[maybe_unused]] const float progress = goalZ > 0.0f ? std::clamp(z / goalZ, 0.0f, 1.0f) : 0.0f;
    if (goalZ > 0.0f && z >= goalZ) ReachGoal();
    if (offScreenCollider) offScreenCollider->SetPosition({0.0f, 0.0f, z + offScreenColliderZOffset});
}

void BallScript::ReachGoal() {
    SetColliderEnabled(false);
    endAnimation = true;
    GlobalManager::Instance().gameState = GAMESTATE::LEVEL_COMPLETED;
    if (cameraContainerMovement) cameraGoalPosition = cameraContainerMovement->Position();
    if (worldBend) worldBendGoalPosition = worldBend->Position();
    GameManager::Instance().PlayerHitGoal();
}

void BallScript::UpdateEndAnimation(float deltaTime) {
    movementAmount = 0.0f;
    RollForward(forwardSpeed, deltaTime);
    // The view stays where the goal was; the ball rolls away out of it.
    if (cameraContainerMovement) cameraContainerMovement->SetPosition(cameraGoalPosition);
    if (worldBend) worldBend->SetPosition(worldBendGoalPosition);
}

void BallScript::UpdateFloorColor(float deltaTime) {
    [[maybe_unused]] const engine::Color color = floorColors.Advance(deltaTime);
}

void BallScript::ComputeScore() {
    score = BallScore::Compute(GetTransform().localPosition.z, levelScoreMultiplier, bonusScore, levelStartScore);
    if (GameManager::HasInstance()) GameManager::Instance().SetScore(score);
}

void BallScript::AddBonus(int basePoints) {
    bonusScore += BallScore::PadBonus(basePoints, levelScoreMultiplier);
    ComputeScore();
}

void BallScript::ChooseFirstColorPair() {
    if (engine::Engine::Exists()) floorColors.ChooseFirstPair(engine::Engine::Get().Rng());
}

void BallScript::SetSteeringEnabled(bool enabled) {
    if (!panRecognizer) return;
    panRecognizer->SetEnabled(enabled);
}

void BallScript::HandleContact(int otherLayer) {
    if (!Playing() || !GameManager::HasInstance()) return;
    const GameManager& game = GameManager::Instance();
    if (otherLayer < 0) return;
    if (otherLayer == game.wallLayer || otherLayer == game.firstWallLayer || otherLayer == game.wallShapeLayer)
        Crash();
    else if (otherLayer == game.jumpLayer)
        Jump();
    else if (otherLayer == game.speedburstLayer)
        SpeedBurst();
}

void BallScript::OnTriggerEnter(engine::Collider& /*other*/) {}

void BallScript::Crash() {
    if (jumping) ResetJumpSequence();
    if (cameraShake) cameraShake->Shake(CRASH_SHAKE_SECONDS, CRASH_SHAKE_AMOUNT);
    if (HardwareManager::HasInstance()) HardwareManager::Instance().Vibrate(Vibration::ImpactHeavy);
    EndGame();
    GameManager::Instance().EndGame();
}

void BallScript::Jump() {
    if (jumping) return;
    ResetJumpSequence();
    jumping = true;
    SetColliderEnabled(false);
    AddBonus(JUMP_SCORE);
    ++jumpCount;
}

void BallScript::SpeedBurst() {
    AddBonus(BOOST_SCORE);
    burstSpeed = 0.0f;
    ++speedboostCount;
}

void BallScript::ResetJumpSequence() {
    if (ballShadow) ballShadow->GetTransform().localScale = shadowInitSize;
    if (ballGroup) ballGroup->GetTransform().localPosition = engine::Vector3(0.0f);
}

void BallScript::SetColliderEnabled(bool /*enabled*/) {}

void BallScript::ResetLook(bool show) {
    if (ballShadow) {
        ballShadow->GetTransform().localScale = shadowInitSize;
        ballShadow->SetActive(show);
    }
    if (ballTrailParticles) ballTrailParticles->SetActive(show);
    if (ballRolling) ballRolling->Object().SetActive(show);
}

void BallScript::StartGame() {
    touchMaxRatio = BallSteering::TouchMaxRatio(HardwareManager::ScreenAspectRatio);
    movementAmount = 0.0f;
    SetSteeringEnabled(true);
    if (cameraContainerMovement) cameraContainerMovement->localPosition = cameraContainerInitLocalPosition;
    if (worldBend) worldBend->localPosition = worldBendInitLocalPosition;
    ResetLook(true);
    SetColliderEnabled(true);
    jumping = false;
    const Level& level = GameManager::Instance().currentLevel;
    forwardSpeed = static_cast<float>(level.speed);
    levelScoreMultiplier = level.id;
    bonusScore = 0;
    burstSpeed = 0.0f;
    jumpCount = speedboostCount = 0;
    endAnimation = false;
    ChooseFirstColorPair();
}

void BallScript::ContinueGame(int64_t _startScore) {
    bonusScore = 0;
    levelStartScore = _startScore;
    ComputeScore();
    movementAmount = 0.0f;
    SetSteeringEnabled(true);
    ResetLook(true);
    SetColliderEnabled(true);
    jumping = false;
    forwardSpeed = static_cast<float>(GameManager::Instance().currentLevel.speed);
    burstSpeed = 0.0f;
    endAnimation = false;
}

void BallScript::EndGame() {
    if (ballRolling) ballRolling->Object().SetActive(false);
    SetColliderEnabled(false);
    forwardSpeed = burstSpeed = 0.0f;
    jumping = false;
    if (panRecognizer) {
        panRecognizer->Reset();
        panRecognizer->SetEnabled(false);
    }
    ResetLook(false);
    jumpCount = speedboostCount = 0;
    endAnimation = false;
}

void BallScript::StartMenuMode() {
    SetColliderEnabled(false);
    ResetLook(false);
    forwardSpeed = 0.0f;
    bonusScore = 0;
    burstSpeed = 0.0f;
    if (cameraContainerMovement) cameraContainerMovement->localPosition = cameraContainerInitLocalPosition;
    if (worldBend) worldBend->localPosition = worldBendInitLocalPosition;
    endAnimation = false;
}
