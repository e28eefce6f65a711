/*
 * Assembles the main scene from code: managers first, then the track, the menus, the ball, the
 * theme and the collision rules. BuildTrackScene makes the pools and the run controller and hands
 * back pointers to both, which BuildMainScene goes on to fill with menu templates and the ball's
 * parts. Materials come by name from the shared MainSceneData table, so the theme and the run
 * controller hold the same floor material. The layer names must be defined before the collision
 * rules are set, because those look layers up by name.
 */
#include "app/scenes/main/MainScene.h"

#include "app/frame/Manager.h"
#include "app/scenes/main/BallRig.h"
#include "app/scenes/main/InventoryLayout.h"
#include "app/scenes/main/LeaderboardLayout.h"
#include "app/scenes/main/SharePictureLayout.h"
#include "app/scenes/main/MainMenuLayout.h"
#include "app/scenes/main/MainSceneData.h"
#include "app/scenes/main/TrackTemplates.h"
#include "gameplay/ball/BallScript.h"
#include "gameplay/effects/ThemeConfig.h"
#include "gameplay/pieces/WallContainerScript.h"
#include "gameplay/pools/PoolManager.h"
#include "gameplay/run/GameManager.h"
#include "services/ScreenRecordingManager.h"
#include "platform/core/Engine.h"
#include "platform/input/PanGesture.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "ui/ScreenshotManager.h"
#include "ui/UIManager.h"

namespace {

template <class T>
T& AddManager(engine::Scene& scene) {
    return scene.CreateObject(T::TypeName()).template AddComponent<T>();
}

// The flag holds a test, not a value, so each call sees the manager's current state. HasInstance
// comes first so that Instance is not asked for before there is one; until then the flag reads
// false.
template <class T>
Manager::ManagerFlag LocalFlag() {
    return {T::TypeName(), [] { return T::HasInstance() && T::Instance().initialized; }};
}

// Which layers meet: the ball meets what it reacts to, the recycler only
// rows and shape-wall triggers; track pieces never test each other (they
// do not move), so only these pairs cost anything.
void SetUpCollisions(const engine::Layers& layers) {
    // Without a physics system there is nothing to configure, and the rest of the scene can still
    // be built.
    if (!engine::PhysicsSystem::Exists()) return;
    engine::PhysicsSystem& physics = engine::PhysicsSystem::Get();
    const int player = layers.NameToLayer("Player"), recycler = layers.NameToLayer("Recycler");
    // Writes a rule for the player and the recycler against each layer index, named or not. Layer
    // 9, "Wall", meets both; layer 12, "WallShapeTrigger", meets only the recycler; layer 16,
    // "Bomb", meets neither.
    for (int layer = 0; layer < engine::Layers::kCount; ++layer) {
        const std::string& name = layers.LayerToName(layer);
        // Matching is by exact name: a layer renamed in DefineMainSceneLayers but not here would
        // silently stop meeting the ball.
        const bool ballMeets = name == "Wall" || name == "FirstWall" || name == "WallShape" || name == "Coin" ||
                               name == "Jump" || name == "SpeedBurst";
        const bool recyclerMeets = name == "Wall" || name == "WallShapeTrigger";
        // The last argument means ignore, hence the negation.
        physics.IgnoreLayerCollision(player, layer, !ballMeets);
        physics.IgnoreLayerCollision(recycler, layer, !recyclerMeets);
    }
}

// Containers of the pooled track objects, one per kind.
engine::Transform& Container(engine::Scene& scene, engine::SceneObject& track, const char* name) {
    engine::SceneObject& container = scene.CreateObject(name, &track);
    container.AddComponent<WallContainerScript>();
    return container.GetTransform();
}

// Fills the run controller's track references, so the controller must exist first. The first wall
// starts inactive.
void CreateTrack(engine::Scene& scene, GameManager& game) {
    engine::SceneObject& track = scene.CreateObject("Track");
    game.walls = &Container(scene, track, "Walls");
    game.coins = &Container(scene, track, "Coins");
    game.jumps = &Container(scene, track, "Jumps");
    game.speedbursts = &Container(scene, track, "SpeedBursts");
    game.spikes = &Container(scene, track, "Spikes");
    game.goFirstWall = &CreateFirstWall(scene);
    game.goFirstWall->SetActive(false);
}

// The shared track materials, and as the one theme the colours the scene
// ships with, so that activating it puts the track back as it was.
void CreateThemes(engine::Scene& scene) {
    // A name not in the table gives the magenta "missing" material rather than null, so a typo
    // here shows as a wrong colour.
    ThemeConfig& config = scene.CreateObject("ThemeConfig").AddComponent<ThemeConfig>();
    config.bouncerTopMaterial = MainSceneData::Material("JumpTop");
    config.dangerMaterial = MainSceneData::Material("Danger");
    config.dangerBaseMaterial = MainSceneData::Material("DangerBase");
    config.wallMaterial = MainSceneData::Material("Wall");
    config.defaultBackgroundMaterial = MainSceneData::Material("Floor");
    config.laserbeamMaterial = MainSceneData::Material("LaserBeam");
    config.laserparticleMaterial = MainSceneData::Material("LaserGlow");
    config.backgroundMaterial = MainSceneData::Material("Floor");
    config.defaultRoomMaterial = MainSceneData::Material("RoomWall");
    // Read from the materials just assigned, so a colour edited in the MainSceneData table reaches
    // the theme without a change here.
    Theme shipped;
    shipped.backgroundColor = config.defaultBackgroundMaterial->color;
    shipped.roomColor = config.defaultRoomMaterial->color;
    shipped.dangerColor = config.dangerMaterial->color;
    shipped.dangerBaseColor = config.dangerBaseMaterial->color;
    shipped.wallColor = config.wallMaterial->color;
    shipped.bouncerTopColor = config.bouncerTopMaterial->color;
    shipped.backgroundTexture = config.backgroundMaterial->texture;
    shipped.laserbeamTexture = config.laserbeamMaterial->texture;
    shipped.laserparticleTexture = config.laserparticleMaterial->texture;
    config.themes.push_back(shipped);
}

// Reads the trail and rolling parts through rig.script, so the rig must already carry its script.
void ConnectBall(GameManager& game, const BallRig& rig) {
    game.ball = rig.ball;
    game._ballScript = rig.script;
    game.ballRolling = rig.script->ballRolling;
    game.ballTrail = rig.script->goTrailRenderer;
    game.ballTrailParticleSystemRenderer = rig.script->ballTrailParticleSystem;
    game.worldBendController = rig.bend;
    game.backgroundMaterial = MainSceneData::Material("Floor");
}

}  // namespace

void DefineMainSceneLayers(engine::Layers& layers) {
    layers.Define(0, "Default");
    layers.Define(5, "UI");
    // The names the run's contacts and the recycler go by.
    layers.Define(8, "FirstWall");
    layers.Define(9, "Wall");
    layers.Define(10, "Coin");
    layers.Define(11, "WallShape");
    layers.Define(12, "WallShapeTrigger");
    layers.Define(13, "Player");
    layers.Define(14, "Jump");
    layers.Define(15, "SpeedBurst");
    layers.Define(16, "Bomb");
    layers.Define(17, "Environment");
    layers.Define(18, "Recycler");
    // The balls of the menus' carousel, seen only by the menus' 3D camera.
    layers.Define(19, "UI3DObjects");
}

// The returned pointers refer to components living in the scene and own nothing. Menu templates
// and currency symbols are not set here; BuildMainScene adds them afterwards.
TrackScene BuildTrackScene(engine::Scene& scene) {
    PoolManager& pools = AddManager<PoolManager>(scene);
    GameManager& game = AddManager<GameManager>(scene);
    pools.ingameObjects = MakeIngameObjects();
    pools.inventoryCategories = MakeInventoryCategories();
    CreateTrack(scene, game);
    return {&pools, &game};
}

// A coroutine that never waits midway, so its steps run in one go. It keeps the scene by
// reference, so the scene must outlive the routine.
engine::Routine BuildMainScene(engine::Scene& scene) {
    Manager& manager = AddManager<Manager>(scene);
    AddManager<DebugManager>(scene);
    const TrackScene track = BuildTrackScene(scene);
    UIManager& menus = AddManager<UIManager>(scene);
    AddManager<ScreenRecordingManager>(scene);
    ScreenshotManager& screenshots = AddManager<ScreenshotManager>(scene);
    // Only these five are reported to the manager; DebugManager has no flag here.
    manager.localManagers = {LocalFlag<GameManager>(), LocalFlag<UIManager>(), LocalFlag<PoolManager>(),
                             LocalFlag<ScreenRecordingManager>(), LocalFlag<ScreenshotManager>()};
    BuildMainMenuLayout(scene, menus);
    BuildUI3DObjectsCamera(scene, menus);
    // The assignment replaces the whole list, so the leaderboard row has to be added after it or
    // it would be lost.
    track.pools->uiObjects = InventoryUIObjects();
    track.pools->uiObjects.push_back(LeaderboardRowObjects());
    track.pools->currencySymbols.push_back({Currency::TYPE::COINS, CoinSymbolTemplate()});
    const BallRig rig = CreateBallRig(scene);
    ConnectBall(*track.game, rig);
    // The share picture needs the ball's camera, so it comes after the rig and is left out when
    // there is no camera.
    if (rig.script && rig.script->camera) BuildSharePicture(scene, menus, screenshots, *rig.script->camera);
    CreateThemes(scene);
    SetUpCollisions(engine::Engine::Get().GetLayers());
    co_return;
}
