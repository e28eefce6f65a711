#pragma once
// Owns a run: builds the level's track from the pools, dresses the ball in
// the chosen skin, starts, ends, continues and completes the run, and clears
// the play area afterwards. Between runs it keeps a short corridor of rows
// behind the menus, the demo room. The score it keeps only ever grows; the
// rest of the game hears of the run through the static events.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/GenericSingleton.h"
#include "gameplay/level/Level.h"
#include "gameplay/pools/PoolObject.h"
#include "gameplay/run/GameModes.h"
#include "gameplay/track/TrackGenerator.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

class BallScript;
namespace engine {
class BendController;
class Material;
class ParticleSystem;
class Texture;
class TrailRenderer;
class Transform;
}  // namespace engine

class GameManager : public GenericSingleton<GameManager>, private TrackPieceSource {
public:
    static engine::Event<> OnGameStarted;
    static engine::Event<> OnGameContinued;
    static engine::Event<> OnGameEnded;
    static engine::Event<int64_t> OnScoreUpdated;
    static engine::Event<> OnClearGameArea;

    static constexpr float timeGameEndEventSeconds = 0.75f;
    static constexpr float timeLevelCompletedMenuSeconds = 1.0f;
    static constexpr float timeEndAnimationSeconds = 1.0f;  // after the menu, before the ball stops
    static constexpr float explosionHeight = 0.3f;
    static constexpr float ballSkinScale = 5.0f;
    static constexpr float demoRoomStartZ = -4.0f;

    GAME_CONTINUE gameContinue = GAME_CONTINUE::NONE;
    GAME_MODE gameMode = GAME_MODE::NONE;
    int64_t score = 0;
    Level currentLevel;
    engine::SceneObject* currentLevelGoal = nullptr;
    float currentLevelGoalPosition = 0.0f;

    // Track generation; the names below are views of its state.
    TrackGenerator track;
    std::vector<engine::Vector3>& wallPositions = track.wallPositions;
    std::vector<engine::Vector3>& roomPositions = track.roomPositions;
    std::vector<engine::Vector3>& gameElementPositions = track.gameElementPositions;
    float& lastWallX = track.lastWallX;
    float& lastWallZ = track.lastWallZ;
    int& activeShapeWalls = track.activeShapeWalls;
    int& shapeWallActiveWaitCounter = track.shapeWallActiveWaitCounter;

    // Layers, looked up by name at creation.
    int firstWallLayer = -1, wallLayer = -1, coinLayer = -1, wallShapeLayer = -1, wallShapeTriggerLayer = -1,
        playerLayer0 = -1, jumpLayer = -1, speedburstLayer = -1, bombLayer = -1, themeLayer = -1;

    // Scene references, set by the main scene.
    engine::SceneObject* ball = nullptr;
    engine::Transform* ballRolling = nullptr;
    BallScript* _ballScript = nullptr;
    engine::TrailRenderer* ballTrail = nullptr;
    engine::ParticleSystem* ballTrailParticleSystemRenderer = nullptr;
    engine::Transform* walls = nullptr;
    engine::Transform* coins = nullptr;
    engine::Transform* jumps = nullptr;
    engine::Transform* speedbursts = nullptr;
    engine::Transform* spikes = nullptr;
    engine::SceneObject* goFirstWall = nullptr;
    std::shared_ptr<engine::Material> backgroundMaterial;
    std::shared_ptr<engine::Texture> menuBackgroundTexture;
    engine::BendController* worldBendController = nullptr;

    engine::Color explosionColor{1.0f};
    InventoryObject* ballInventoryObject = nullptr;
    engine::SceneObject* ballSkin = nullptr;
    bool demoMode = false;
    bool sendGameEndEvent = false;

    // What the run asks of its view (the menus) and of the quality check;
    // those managers plug themselves in while they are enabled, so that the
    // run knows nothing of them. Unset, the step is skipped, except two: a
    // missing level-completed menu starts the next level at once (a run
    // started from the command line goes on), and coins picked up with no
    // counter to fly to go straight into the wallet.
    struct Hooks {
        std::function<void()> hideIngameHint;
        std::function<void()> showLevelCompletedMenu;
        std::function<void()> startQualityCheck;
        std::function<void(float _percentage)> updateLevelProgressBar;
        std::function<void(const std::string& _text)> showBonusMessage;
        // Two flying coins from where the bent world draws the coin.
        std::function<void(const engine::Vector3& _position)> createIngameFlyingCurrency;
    };
    static Hooks hooks;

    GameManager();

    void Init() override;

    void CreateDemoRoom();
    void ActivateMenuBackground();
    void InitGame(bool _continueToNextLevel);
    void StopMenuMode();
    void StartGame();
    void RemoveIngameObjects();
    void ResetGameArea();
    void SetScore(int64_t _score);
    void PlayerHitGoal();
    void EndGame();
    void ContinueGame();
    void Pause();
    void Unpause();

    // Track generation for the player level held by the player data.
    void newmakeLevel();
    // The same for a given level number, for the level tools and tests.
    void MakeLevel(int _levelNumber);
    void setLastWallX() { track.setLastWallX(); }

protected:
    void Update() override;

private:
    bool Place(const TrackPiece& piece) override;
    engine::Transform* ContainerOf(INGAME_OBJECT kind) const;
    void AttachBallSkin();
    void DetachBallSkin();
    void ReturnChildren(engine::Transform* container, INGAME_OBJECT kind);
    engine::Routine LevelCompletedRoutine();
    engine::Routine GameEndRoutine();

    std::vector<engine::Transform*> childrenScratch;
};
