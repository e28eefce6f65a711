/*
 * Takes a run from its start to a crash or the goal, and keeps the demo corridor behind the menus
 * in between. InitGame is the way in: it swaps the ball's skin, resets the score, clears the play
 * area, then builds the level and raises OnGameStarted. The track generator puts its pieces down
 * through Place, which takes them from PoolManager and parents most kinds to a container; clearing
 * walks those containers to send the pieces back. Shape walls have no container and go home on
 * OnClearGameArea, so both halves of a clear belong together. Delayed steps are routines, and the
 * end of a run reaches listeners through a flag that Update reads.
 */
#include "gameplay/run/GameManager.h"

#include "app/frame/GameConfig.h"
#include "app/frame/GlobalManager.h"
#include "data/DataManager.h"
#include "device/AudioManager.h"
#include "gameplay/ball/BallScript.h"
#include "gameplay/pieces/JumpScript.h"
#include "gameplay/pieces/WallScript.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/pools/PoolManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"

engine::Event<> GameManager::OnGameStarted;
engine::Event<> GameManager::OnGameContinued;
engine::Event<> GameManager::OnGameEnded;
engine::Event<int64_t> GameManager::OnScoreUpdated;
engine::Event<> GameManager::OnClearGameArea;
GameManager::Hooks GameManager::hooks;

namespace {

// Each object carries its own layer, so setting the root alone would leave the skin's children on
// the layers their template gave them.
void SetLayerRecursively(engine::SceneObject& object, int layer) {
    object.layer = layer;
    for (engine::Transform* child : object.GetTransform().Children()) SetLayerRecursively(child->Object(), layer);
}

// A pooled object is placed fresh each time: whatever the last run did to
// it (rolled, scaled, re-parented) is undone here.
void PlaceAt(engine::SceneObject& object, engine::Transform* parent, const engine::Vector3& position) {
    // The parent comes first because the pose below is local to it; with no parent, position is a
    // world position.
    object.SetParent(parent ? &parent->Object() : nullptr);
    engine::Transform& t = object.GetTransform();
    t.localPosition = position;
    t.localRotation = GameConfig::QUATERNION_IDENTITY;
    t.localScale = GameConfig::VECTOR3_ONE;
}

// The wall behind a jump pad, shown with its collider or hidden without.
void SetJumpWall(engine::SceneObject& pad, bool on) {
    if (JumpScript* jump = pad.GetComponentInChildren<JumpScript>(true)) jump->SetJumpWall(on);
}

}  // namespace

// The generator gets this object as its piece source, which is how it reaches Place. The reference
// members in the header bind to fields of track, so track has to stay declared before them.
GameManager::GameManager() : track(*this, engine::Engine::Get().Rng()) {}

void GameManager::Init() {
    const engine::Layers& layers = engine::Engine::Get().GetLayers();
    firstWallLayer = layers.NameToLayer("FirstWall");
    wallLayer = layers.NameToLayer("Wall");
    coinLayer = layers.NameToLayer("Coin");
    wallShapeLayer = layers.NameToLayer("WallShape");
    wallShapeTriggerLayer = layers.NameToLayer("WallShapeTrigger");
    playerLayer0 = layers.NameToLayer("Player");
    jumpLayer = layers.NameToLayer("Jump");
    speedburstLayer = layers.NameToLayer("SpeedBurst");
    bombLayer = layers.NameToLayer("Bomb");
    themeLayer = layers.NameToLayer("Environment");
    initialized = true;
}

void GameManager::CreateDemoRoom() {
    lastWallX = 0.0f;
    const PoolManager& pools = PoolManager::Instance();
    // A third of the first list entry's pool size, rounded down: 32 gives 10 rows. The entry is
    // taken by position and not by kind, so this fits the wall pool as long as the walls are
    // listed first.
    const int rows = pools.ingameObjects.empty() ? 0 : pools.ingameObjects.front().poolSize / 3;
    bool placed = false;
    for (int i = 0; i < rows; ++i) {
        lastWallZ = i == 0 ? demoRoomStartZ : lastWallZ + TrackGenerator::wallSizeZ;
        // The old value of placed is read before the new one is stored. The first row gets false
        // and shows its whole front; a later row counts as behind another only if the row before
        // it was really handed out.
        placed = Place(TrackPiece{INGAME_OBJECT::WALL, {lastWallX, 0.0f, lastWallZ}, false, placed});
        // Moves x on for the next row, after this one is placed, so the first row stands at x = 0.
        setLastWallX();
    }
    activeShapeWalls = 0;
    demoMode = true;
    if (goFirstWall) goFirstWall->SetActive(false);
    if (ball) ball->GetTransform().localPosition = GameConfig::VECTOR3_ZERO;
    if (_ballScript) _ballScript->StartMenuMode();
}

void GameManager::ActivateMenuBackground() {
    if (backgroundMaterial) backgroundMaterial->texture = menuBackgroundTexture;
}

void GameManager::InitGame(bool _continueToNextLevel) {
    // A completed level leaves the skin on; the chosen ball may have changed.
    DetachBallSkin();
    // Attaching overwrites ballSkin, so without the detach before it the old skin would never get
    // back to its pool.
    AttachBallSkin();
    // Going on after a completed level keeps the ball's points as the starting score, say 120; a
    // fresh run starts from 0.
    if (_ballScript) _ballScript->levelStartScore = _continueToNextLevel ? _ballScript->score : 0;
    // Set directly because SetScore ignores a value that is not higher, which is also why the
    // event is raised by hand.
    score = 0;
    OnScoreUpdated.Raise(0);
    // Has to come before StartGame: both work on the same containers, and clearing afterwards
    // would take away the new level.
    StopMenuMode();
    StartGame();
}

void GameManager::AttachBallSkin() {
    if (!PoolManager::HasInstance() || !ballRolling) return;
    PoolManager& pools = PoolManager::Instance();
    const int chosen = DataManager::HasInstance() ? DataManager::Instance().GetPlayerBall(0) : GameConfig::DEFAULT_BALL_ID;
    int ballId = chosen;
    // A chosen ball the collection does not hold (a damaged save) would roll
    // invisibly; the default ball stands in for it.
    if (!pools.GetInventoryObjectById(INVENTORY_CATEGORY_IDS::BALLS, ballId)) ballId = GameConfig::DEFAULT_BALL_ID;
    ballInventoryObject = pools.GetInventoryObjectById(INVENTORY_CATEGORY_IDS::BALLS, ballId);
    // From here on the skin and its inventory entry are either both set or both null, and
    // DetachBallSkin relies on having the two.
    ballSkin = ballInventoryObject ? pools.GetInventoryObjectSceneObjectById(INVENTORY_CATEGORY_IDS::BALLS, ballId)
                                   : nullptr;
    if (!ballSkin) {
        ballInventoryObject = nullptr;
        return;
    }
    // PlaceAt resets rotation and scale, so the item's own orientation and the skin scale must
    // follow it.
    PlaceAt(*ballSkin, ballRolling, GameConfig::VECTOR3_ZERO);
    ballSkin->GetTransform().SetLocalEulerAngles(ballInventoryObject->defaultOrientation);
    ballSkin->GetTransform().localScale = engine::Vector3(ballSkinScale);
    // Pads and coins recognise the ball by this layer.
    if (playerLayer0 >= 0) SetLayerRecursively(*ballSkin, playerLayer0);
    if (ballTrail) ballTrail->material = ballInventoryObject->trailMaterial;
    if (ballTrailParticleSystemRenderer)
        ballTrailParticleSystemRenderer->material = ballInventoryObject->trailParticleMaterial;
    explosionColor = ballInventoryObject->colorExplosion;
}

void GameManager::DetachBallSkin() {
    // The pool is found by the id of the entry being worn, not by the player's current choice,
    // which may have changed since. A second call finds null pointers and does nothing.
    if (ballSkin && ballInventoryObject && PoolManager::HasInstance()) {
        ballSkin->SetParent(nullptr);
        PoolManager::Instance().ReturnInventoryObjectSceneObjectById(INVENTORY_CATEGORY_IDS::BALLS,
                                                                     ballInventoryObject->id, ballSkin);
    }
    ballSkin = nullptr;
    ballInventoryObject = nullptr;
}

void GameManager::StopMenuMode() {
    demoMode = false;
    RemoveIngameObjects();
    OnClearGameArea.Raise();
}

void GameManager::StartGame() {
    if (ball) ball->GetTransform().localPosition = GameConfig::VECTOR3_ZERO;
    newmakeLevel();
    // The level is laid out before the ball starts, and OnGameStarted comes last, so listeners
    // find the track built and the state already PLAYING.
    if (_ballScript) _ballScript->StartGame();
    GlobalManager::Instance().gameState = GAMESTATE::PLAYING;
    gameContinue = GAME_CONTINUE::NONE;
    gameMode = GAME_MODE::MODE_1;
    demoMode = false;
    if (hooks.startQualityCheck) hooks.startQualityCheck();
    OnGameStarted.Raise();
}

void GameManager::newmakeLevel() {
    MakeLevel(DataManager::HasInstance() ? DataManager::Instance().GetPlayerLevel() : 1);
}

// Earlier pieces are not cleared here; InitGame does that beforehand through StopMenuMode.
void GameManager::MakeLevel(int _levelNumber) {
    currentLevel = LevelManager::Instance().GetLevel(_levelNumber);
    if (goFirstWall) goFirstWall->SetActive(true);
    track.Build(currentLevel);
    currentLevelGoalPosition = track.goalPositionZ;
}

// RemoveIngameObjects empties these same containers. A kind given a container here needs a
// matching ReturnChildren call there, or its pieces stay out of the pool.
engine::Transform* GameManager::ContainerOf(INGAME_OBJECT kind) const {
    switch (kind) {
        case INGAME_OBJECT::WALL: return walls;
        case INGAME_OBJECT::COIN: return coins;
        case INGAME_OBJECT::JUMP: return jumps;
        case INGAME_OBJECT::SPEED_BURST: return speedbursts;
        case INGAME_OBJECT::SPIKES: return spikes;
        default: return nullptr;  // shape walls and the goal keep no parent
    }
}

bool GameManager::Place(const TrackPiece& piece) {
    engine::SceneObject* object = PoolManager::Instance().GetInGameObject(piece.kind);
    if (!object) return false;
    PlaceAt(*object, ContainerOf(piece.kind), piece.position);
    // A reused pad or row still has the setting of its last use, so the jump wall and the front
    // faces are set each time, whether on or off.
    if (piece.kind == INGAME_OBJECT::JUMP) SetJumpWall(*object, piece.jumpWallOn);
    if (piece.kind == INGAME_OBJECT::WALL)
        if (WallScript* row = object->GetComponent<WallScript>()) row->ShowFront(!piece.behindRow);
    // The goal has no container, so this pointer is what RemoveIngameObjects uses to return it.
    if (piece.kind == INGAME_OBJECT::GOAL) currentLevelGoal = object;
    object->SetActive(true);
    return true;
}

void GameManager::RemoveIngameObjects() {
    PoolManager& pools = PoolManager::Instance();
    if (currentLevelGoal) {
        pools.ReturnInGameObject(INGAME_OBJECT::GOAL, currentLevelGoal);
        currentLevelGoal = nullptr;
        currentLevelGoalPosition = 0.0f;
    }
    ReturnChildren(walls, INGAME_OBJECT::WALL);
    ReturnChildren(coins, INGAME_OBJECT::COIN);
    ReturnChildren(jumps, INGAME_OBJECT::JUMP);
    ReturnChildren(speedbursts, INGAME_OBJECT::SPEED_BURST);
    ReturnChildren(spikes, INGAME_OBJECT::SPIKES);
}

void GameManager::ReturnChildren(engine::Transform* container, INGAME_OBJECT kind) {
    if (!container) return;
    // Detaching changes the container's list, so it is copied first; from
    // the back, so that each detach finds its child at the end.
    childrenScratch.assign(container->Children().begin(), container->Children().end());
    PoolManager& pools = PoolManager::Instance();
    for (auto it = childrenScratch.rbegin(); it != childrenScratch.rend(); ++it) {
        engine::SceneObject& child = (*it)->Object();
        // A row left under its container while idle would be switched on by ContinueGame and
        // returned again by the next clear.
        child.SetParent(nullptr);
        pools.ReturnInGameObject(kind, &child);
    }
    childrenScratch.clear();
}

// Unlike StopMenuMode, this also takes the skin off the ball and leaves demoMode alone.
void GameManager::ResetGameArea() {
    RemoveIngameObjects();
    OnClearGameArea.Raise();
    DetachBallSkin();
}

void GameManager::SetScore(int64_t _score) {
    // With a score of 10, a call with 8 or 10 changes nothing and raises no event.
    if (_score <= score) return;
    score = _score;
    OnScoreUpdated.Raise(score);
}

void GameManager::PlayerHitGoal() { StartRoutine(LevelCompletedRoutine(), "level completed"); }

engine::Routine GameManager::LevelCompletedRoutine() {
    co_await engine::WaitSeconds(timeLevelCompletedMenuSeconds);
    if (hooks.showLevelCompletedMenu) {
        hooks.showLevelCompletedMenu();
    } else {
        // No menus to ask: go straight on to the next level, as pressing
        // play on the level-completed menu would.
        if (DataManager::HasInstance()) DataManager::Instance().SetPlayerLevel(currentLevel.id + 1);
        // The level number must be stored before this call, since newmakeLevel reads it back:
        // after level 4, 5 is stored and then built. Passing true carries the ball's score over.
        InitGame(true);
    }
    // Counted from the menu step, so endAnimation is cleared about two seconds after the goal, 1.0
    // + 1.0.
    co_await engine::WaitSeconds(timeEndAnimationSeconds);
    if (_ballScript) _ballScript->endAnimation = false;
}

void GameManager::EndGame() {
    GlobalManager::Instance().gameState = GAMESTATE::GAME_END;
    if (engine::SceneObject* explosion = PoolManager::Instance().GetInGameObject(INGAME_OBJECT::FX_EXPLOSION)) {
        const engine::Vector3 at = ball ? ball->GetTransform().Position() : GameConfig::VECTOR3_ZERO;
        // No parent, so the ball's world position can be used as it is: a crash at (0, 0, 40) puts
        // the explosion at (0, 0.3, 40).
        PlaceAt(*explosion, nullptr, at + engine::Vector3(0.0f, explosionHeight, 0.0f));
        explosion->SetActive(true);
        if (AudioManager::HasInstance()) AudioManager::Instance().PlaySound(SOUND::EXPLOSION);
    }
    if (hooks.hideIngameHint) hooks.hideIngameHint();
    StartRoutine(GameEndRoutine(), "game end");
}

engine::Routine GameManager::GameEndRoutine() {
    co_await engine::WaitSeconds(timeGameEndEventSeconds);
    // Only sets the flag, 0.75 seconds after the crash; the next Update raises the event.
    sendGameEndEvent = true;
}

void GameManager::Update() {
    // The game-end event always comes from the frame step, never from
    // inside the contact that ended the run.
    if (!sendGameEndEvent) return;
    // Cleared before raising, so that one request gives one event whatever the listeners do.
    sendGameEndEvent = false;
    OnGameEnded.Raise();
}

// Resumes on the same track without rebuilding it: the ball goes back to the origin and the score
// is handed to the ball script.
void GameManager::ContinueGame() {
    GlobalManager::Instance().gameState = GAMESTATE::PLAYING_CONTINUE;
    if (ball) ball->GetTransform().localPosition = GameConfig::VECTOR3_ZERO;
    // Brings back rows the recycler switched off behind the ball. Shape walls show their obstacles
    // again themselves when the run continues.
    if (walls)
        for (engine::Transform* row : walls->Children()) row->Object().SetActive(true);
    demoMode = false;
    if (_ballScript) _ballScript->ContinueGame(score);
    OnGameContinued.Raise();
}

// Switches off steering and nothing else here; the game state stays as it is and no event is
// raised.
void GameManager::Pause() {
    if (_ballScript) _ballScript->SetSteeringEnabled(false);
}

void GameManager::Unpause() {
    if (_ballScript) _ballScript->SetSteeringEnabled(true);
}
