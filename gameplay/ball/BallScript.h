#pragma once
// The player's ball. While a run is on it rolls forward at the level's
// speed, turns the finger's sideways drag into steering, scores distance and
// bonuses, reports the goal, and reacts to what it touches: walls end the
// run, jump pads throw it up, speed bursts push it on. At all times it lets
// the floor, sky and fog drift through the palette. It also owns the ball's
// look (skin, shadow, trail, particles) and the camera rigs around it.
#include <cstdint>
#include <memory>

#include "gameplay/ball/BallScore.h"
#include "gameplay/ball/BallSteering.h"
#include "gameplay/ball/FloorColorCycle.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class CameraShake;
namespace engine {
class Camera;
class Collider;
class Material;
class ParticleSystem;
class PanGesture;
class SceneObject;
class TrailRenderer;
class Transform;
}  // namespace engine

class BallScript : public engine::Component {
public:
    // Scoring.
    static constexpr float MOVEMENT_SCORE_MULTIPLIER = BallScore::MOVEMENT_SCORE_MULTIPLIER;
    static constexpr int JUMP_SCORE = BallScore::JUMP_SCORE;
    static constexpr int BOOST_SCORE = BallScore::BOOST_SCORE;
    // Movement and look.
    static constexpr float movementHorizontalSpeed = BallSteering::kMovementHorizontalSpeed;
    static constexpr float CAMERA_MAX_ROTATION = 30.0f;  // degrees of roll either way
    static constexpr float CAMERA_TIME = 30.0f;          // seconds per sway
    static constexpr float JUMP_HEIGHT = 0.2f;           // per unit of forward speed
    static constexpr float JUMP_TIME = 0.02f;            // seconds per unit of forward speed
    static constexpr float kJumpLandingFactor = 1.4f;   // contacts return after 1.4 jump times
    static constexpr float offScreenColliderZOffset = -8.5f;
    static constexpr float maxForwardSpeed = 25.0f;      // where a speed burst starts from
    static constexpr float kBurstSeconds = 0.6f;
    static constexpr float kBurstCameraPull = -1.0f;    // local z of the pulled-back rig
    static constexpr float kBurstCameraSeconds = 0.3f;
    static constexpr float kCrashShakeSeconds = 0.125f;
    static constexpr float kCrashShakeAmount = 0.6f;
    static constexpr float kLandingShakeSeconds = 0.005f;  // per unit of forward speed
    static constexpr float kLandingShakeAmount = 0.02f;    // per unit of forward speed
    static constexpr float kJumpShadowScale = 0.4f;
    static constexpr int kPadsForAchievement = 10;
    static const engine::Vector3 shadowInitSize;

    ~BallScript() override;

    // Scene references.
    engine::Camera* camera = nullptr;
    engine::Transform* cameraContainerMovement = nullptr;
    engine::Transform* cameraContainerSpeedBoost = nullptr;
    engine::Vector3 cameraContainerInitLocalPosition{0.0f}, cameraGoalPosition{0.0f};
    engine::Transform* worldBend = nullptr;
    engine::Vector3 worldBendInitLocalPosition{0.0f}, worldBendGoalPosition{0.0f};
    CameraShake* cameraShake = nullptr;
    engine::TrailRenderer* goTrailRenderer = nullptr;
    engine::Collider* sphereCollider = nullptr;
    engine::SceneObject* ballGroup = nullptr;
    engine::Transform* ballRolling = nullptr;
    engine::SceneObject* ballShadow = nullptr;
    engine::SceneObject* ballTrailParticles = nullptr;
    engine::ParticleSystem* ballTrailParticleSystem = nullptr;
    engine::SceneObject* speedParticleEffect = nullptr;
    engine::ParticleSystem* speedParticleSystem = nullptr;
    engine::Transform* offScreenCollider = nullptr;
    std::shared_ptr<engine::Material> materialFloor;

    // Run state.
    float forwardSpeed = 0.0f;  // units per second; the level's speed while playing
    float burstSpeed = 0.0f;    // extra forward speed of a speed burst
    float movementAmount = 0.0f;
    float touchMaxRatio = 0.25f;
    std::unique_ptr<engine::PanGesture> panRecognizer;
    bool jumping = false;
    bool endAnimation = false;
    int64_t score = 0;
    int64_t bonusScore = 0;
    int64_t levelStartScore = 0;
    int levelScoreMultiplier = 1;
    int jumpCount = 0;
    int speedboostCount = 0;
    int burstTweenId = 0;
    int burstCameraTweenId = 0;
    int jumpTweenId = 0;

    // The floor palette and its drift (bgColors, colorTime, currentColor1,
    // currentColor2, amountColors, colorChangeDuration).
    FloorColorCycle floorColors;

    // Called by the run controller.
    void StartMenuMode();
    void StartGame();
    void ContinueGame(int64_t _startScore);
    void EndGame();
    // Switches the finger's steering on or off (pause, crash).
    void SetSteeringEnabled(bool enabled);

    // What the ball does on touching a collider of that layer while a run
    // is on; the physics reports contacts through OnTriggerEnter.
    void HandleContact(int otherLayer);
    void OnTriggerEnter(engine::Collider& other) override;

    // The ball's forward speed this frame, bursts included.
    float CurrentForwardSpeed() const { return forwardSpeed + burstSpeed; }
    // Seconds of game time until a jump under way gives the ball its
    // contacts back; 0 on the ground.
    float AirborneSecondsLeft() const;
    // Where the level's progress bar stands, 0..1.
    float LevelProgress() const { return levelProgress; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool Playing() const;
    void UpdateRun(float deltaTime);
    void UpdateEndAnimation(float deltaTime);
    void UpdateFloorColor(float deltaTime);
    void UpdateSteering();
    void RollForward(float speed, float deltaTime);
    void ReachGoal();
    void ComputeScore();
    void AddBonus(int basePoints);

    void Crash();
    void Jump();
    void SpeedBurst();

    void Land();
    void StartJumpTweens(float v);
    void StartBurstTweens();
    void HideSpeedEffect();

    void SetColliderEnabled(bool enabled);
    void ClearBodyPath();
    void PutRecyclerBehindBall();
    void StartCameraSway();
    void ShowBall(bool show);
    void ResetShadow(bool show);
    void ResetTrail(bool on);
    void ResetTrailParticles(bool show);
    void ResetJumpSequence();
    void ResetRigs();
    void PutBallInPlay();
    void ApplyFloorColor(const engine::Color& color);
    void ChooseFirstColorPair();

    double jumpLandTime = 0.0;
    float levelProgress = 0.0f;
    int shadowTweenId = 0;
    int groupTweenId = 0;
};
