#pragma once
// Owns a run: builds the level's track from the pools, dresses the ball in
// the chosen skin, starts, ends, continues and completes the run, and clears
// the play area afterwards. Between runs it keeps a short corridor of rows
// behind the menus, the demo room.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/GenericSingleton.h"
#include "gameplay/level/Level.h"
#include "gameplay/pools/PoolObject.h"
#include "gameplay/run/GameModes.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

class BallScript;
namespace engine {
class Transform;
class Texture;
class TrailRenderer;
class ParticleSystem;
class BendController;
}  // namespace engine

class GameManager : public GenericSingleton<GameManager> {
public:
    static engine::Event<> OnGameStarted;
    static engine::Event<> OnGameContinued;
    static engine::Event<> OnGameEnded;
    static engine::Event<int64_t> OnScoreUpdated;
    static engine::Event<> OnClearGameArea;

    // Track layout, in world units.
    static constexpr float wallSizeZ = 1.0f;
    static constexpr float roomSizeZ = 30.0f;
    static constexpr float roomStartOffsetZ = 2.0f;
    static constexpr float wallPosXMin = -10.0f;
    static constexpr float wallPosXMax = 10.0f;
    static constexpr float wallPosXStep = 0.5f;
    static constexpr int shapeWallActiveWaitCounterMax = 35;
    static constexpr float timeGameEndEventSeconds = 0.75f;
    static constexpr float timeLevelCompletedMenuSeconds = 1.0f;
    static constexpr float explosionHeight = 0.3f;

    GAME_CONTINUE gameContinue = GAME_CONTINUE::NONE;
    GAME_MODE gameMode = GAME_MODE::NONE;
    int64_t score = 0;
    Level currentLevel;
    engine::SceneObject* currentLevelGoal = nullptr;
    float currentLevelGoalPosition = 0.0f;

    // Generation state.
    std::vector<engine::Vector3> wallPositions;
    std::vector<engine::Vector3> roomPositions;
    std::vector<INGAME_OBJECT> roomKinds;  // the kind of each shape wall, for the level tools
    std::vector<engine::Vector3> gameElementPositions;
    float lastWallX = 0.0f;
    float lastWallZ = 0.0f;
    int activeShapeWalls = 0;
    int shapeWallActiveWaitCounter = 0;

    // Layers, looked up by name at creation.
    int firstWallLayer = -1, wallLayer = -1, coinLayer = -1, wallShapeLayer = -1, wallShapeTriggerLayer = -1,
        playerLayer0 = -1, jumpLayer = -1, speedburstLayer = -1, bombLayer = -1, themeLayer = -1;

    // Scene references.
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

    // Track generation (GameManagerTrack.cpp).
    void newmakeLevel();
    // The same for a given level number, for the level tools and tests.
    void MakeLevel(int _levelNumber);
    void newcreateWall(bool _setX);
    void createShapeWall();
    void setLastWallX();
    void PopulateGameElements();
    void AddGameElements(INGAME_OBJECT _kind, int _count);
    bool IsGameElementPositionOk(const engine::Vector3& _positionToCheck) const;

protected:
    void Update() override;

private:
    void AttachBallSkin();
    void DetachBallSkin();
    void ReturnChildren(engine::Transform* container, INGAME_OBJECT kind);
    void PlaceGameElement(INGAME_OBJECT kind, const engine::Vector3& spot);
    engine::Routine LevelCompletedRoutine();
    engine::Routine GameEndRoutine();

    std::vector<engine::SceneObject*> childrenScratch;
};
