/*
 * Moves the ball frame by frame and takes it from one phase of the game to the next. During a run,
 * Update moves and steers the ball first, then works out score, progress and goal from the new
 * position. Reaching the goal changes the shared game state, which ends that branch and leaves
 * endAnimation to carry the ball on. StartGame, ContinueGame, EndGame and StartMenuMode set the
 * fields these updates read. The ball must already stand at its starting place when a run is
 * started or continued, because the recycler is placed from its position.
 */
#include "gameplay/ball/BallScript.h"

#include <algorithm>
#include <string>

#include "app/frame/GlobalManager.h"
#include "device/HardwareManager.h"
#include "gameplay/ball/BallScore.h"
#include "gameplay/ball/BallSteering.h"
#include "gameplay/effects/TweenReady.h"
#include "gameplay/run/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/PanGesture.h"
#include "platform/physics/SphereCollider.h"

const engine::Vector3 BallScript::shadowInitSize{0.82f, 0.005f, 0.82f};

// Defined here, where PanGesture is a complete type; the header only forward-declares it, and the
// unique_ptr needs the full type to delete it.
BallScript::~BallScript() = default;

void BallScript::Awake() {
    if (!sphereCollider) sphereCollider = Object().GetComponent<engine::SphereCollider>();
    ShowBall(false);
    // The rest positions must be taken before anything moves the rigs, since ResetRigs puts them
    // back to these values.
    if (cameraContainerMovement) cameraContainerInitLocalPosition = cameraContainerMovement->localPosition;
    if (worldBend) worldBendInitLocalPosition = worldBend->localPosition;
    // The count has to be set before the pair is chosen: with fewer than two colours counted, both
    // indices become 0 and the colour stands still.
    floorColors.amountColors = static_cast<int>(floorColors.bgColors.size());
    ChooseFirstColorPair();
    // Everything a jump or a burst tweens, readied before the first run.
    PrepareForTweens(&Object());
    PrepareForTweens(ballShadow);
    PrepareForTweens(ballGroup);
    if (cameraContainerSpeedBoost) PrepareForTweens(&cameraContainerSpeedBoost->Object());
    // The recogniser exists from the start, switched off, so that the run
    // controller can switch it whenever it likes.
    if (engine::Input::Exists()) {
        panRecognizer = std::make_unique<engine::PanGesture>();
        panRecognizer->SetEnabled(false);
    }
}

void BallScript::Start() { StartCameraSway(); }

bool BallScript::Playing() const {
    if (!GlobalManager::HasInstance()) return false;
    const GAMESTATE state = GlobalManager::Instance().gameState;
    return state == GAMESTATE::PLAYING || state == GAMESTATE::PLAYING_CONTINUE;
}

void BallScript::Update() {
    const float deltaTime = engine::Time::DeltaTime();
    // The run goes first, so a goal reached in UpdateRun sets endAnimation before the next line
    // reads it.
    if (Playing()) UpdateRun(deltaTime);
    if (endAnimation) UpdateEndAnimation(deltaTime);
    UpdateFloorColor(deltaTime);
}

// Lifting the finger straightens the ball at once, while a finger that is down but not panning
// leaves the last amount in force. With a ratio of 0.25 on a screen 1000 pixels wide, a drag from
// 400 to 525 is half of full steering, so movementAmount becomes 0.325.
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

    // A goal at 0 means there is none: progress stays 0 and the goal is never reached. With the
    // goal at 200, a ball at 50 gives 0.25.
    const float goalZ = GameManager::HasInstance() ? GameManager::Instance().currentLevelGoalPosition : 0.0f;
    const float z = t.localPosition.z;
    levelProgress = goalZ > 0.0f ? std::clamp(z / goalZ, 0.0f, 1.0f) : 0.0f;
    if (GameManager::hooks.updateLevelProgressBar) GameManager::hooks.updateLevelProgressBar(levelProgress);
    if (goalZ > 0.0f && z >= goalZ) ReachGoal();
    if (offScreenCollider) offScreenCollider->SetPosition({0.0f, 0.0f, z + offScreenColliderZOffset});
}

// Called from UpdateRun once Playing and a positive goal position have shown that both managers
// exist. The new game state makes Playing false, so the goal is not reported again next frame. The
// rigs' world positions are taken here for UpdateEndAnimation to hold.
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
    // Uses the level's speed without any burst, and leaves the score as it stood at the goal.
    RollForward(forwardSpeed, deltaTime);
    // The view stays where the goal was; the ball rolls away out of it.
    if (cameraContainerMovement) cameraContainerMovement->SetPosition(cameraGoalPosition);
    if (worldBend) worldBend->SetPosition(worldBendGoalPosition);
}

void BallScript::UpdateFloorColor(float deltaTime) { ApplyFloorColor(floorColors.Advance(deltaTime)); }

// The score is worked out afresh from the position rather than added up, so an extra call does no
// harm. At z 100 on level 3 with a bonus of 30, it is 25 x 3 + 30 = 105 plus levelStartScore.
void BallScript::ComputeScore() {
    score = BallScore::Compute(GetTransform().localPosition.z, levelScoreMultiplier, bonusScore, levelStartScore);
    if (GameManager::HasInstance()) GameManager::Instance().SetScore(score);
}

void BallScript::AddBonus(int basePoints) {
    const int64_t bonus = BallScore::PadBonus(basePoints, levelScoreMultiplier);
    // Added before ComputeScore so that the game manager gets the new total straight away. The
    // message shows the multiplied bonus: a 10 point pad on level 3 reads 30.
    bonusScore += bonus;
    ComputeScore();
    if (GameManager::hooks.showBonusMessage) GameManager::hooks.showBonusMessage(std::to_string(bonus));
}

void BallScript::ChooseFirstColorPair() {
    if (engine::Engine::Exists()) floorColors.ChooseFirstPair(engine::Engine::Get().Rng());
}

void BallScript::SetSteeringEnabled(bool enabled) {
    if (panRecognizer) panRecognizer->SetEnabled(enabled);
}

float BallScript::AirborneSecondsLeft() const {
    if (!jumping) return 0.0f;
    // The landing call may run a little after jumpLandTime, with jumping still set; the lower
    // bound keeps the answer from going negative.
    return std::max(0.0f, static_cast<float>(jumpLandTime - engine::Time::Now()));
}

// What a new run and a continue share: the ball shown, steerable, on the
// ground and rolling at the level's speed.
void BallScript::PutBallInPlay() {
    movementAmount = 0.0f;
    SetSteeringEnabled(true);
    ResetShadow(true);
    ResetTrailParticles(true);
    ResetTrail(true);
    ShowBall(true);
    // The old path is cleared before the collider is switched on further down, so the two are
    // never in force together.
    ClearBodyPath();
    PutRecyclerBehindBall();
    SetColliderEnabled(true);
    jumping = false;
    forwardSpeed = static_cast<float>(GameManager::Instance().currentLevel.speed);
    burstSpeed = 0.0f;
    endAnimation = false;
}

void BallScript::StartGame() {
    touchMaxRatio = BallSteering::TouchMaxRatio(HardwareManager::ScreenAspectRatio);
    // After a level's end the rigs may still be held at the goal, so they go back to their rest
    // positions first.
    ResetRigs();
    PutBallInPlay();
    levelScoreMultiplier = GameManager::Instance().currentLevel.id;
    bonusScore = 0;
    jumpCount = speedboostCount = 0;
    levelProgress = 0.0f;
    ChooseFirstColorPair();
}

void BallScript::ContinueGame(int64_t _startScore) {
    // The points carried in arrive as _startScore, so the bonus starts again from zero. The
    // multiplier is not set here and stays as StartGame left it.
    bonusScore = 0;
    levelStartScore = _startScore;
    ComputeScore();
    PutBallInPlay();
}

void BallScript::EndGame() {
    ShowBall(false);
    SetColliderEnabled(false);
    forwardSpeed = burstSpeed = 0.0f;
    jumping = false;
    ResetTrail(false);
    if (panRecognizer) {
        panRecognizer->Reset();
        panRecognizer->SetEnabled(false);
    }
    ResetShadow(false);
    ResetTrailParticles(false);
    jumpCount = speedboostCount = 0;
    endAnimation = false;
}

void BallScript::StartMenuMode() {
    SetColliderEnabled(false);
    ResetTrail(false);
    ShowBall(false);
    ResetShadow(false);
    ResetTrailParticles(false);
    forwardSpeed = 0.0f;
    bonusScore = 0;
    burstSpeed = 0.0f;
    ResetRigs();
    PutRecyclerBehindBall();
    // Left set, this would keep the ball rolling and the rigs pinned to the goal behind the menu.
    endAnimation = false;
}
