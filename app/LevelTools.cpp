#include "app/LevelTools.h"

#include "app/scenes/main/MainScene.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/pools/PoolManager.h"
#include "gameplay/run/GameManager.h"
#include "gameplay/track/TrackReport.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/tween/TweenSystem.h"

namespace {
constexpr const char* kToolScene = "LevelTools";
}

void PrintLevel(int levelNumber, uint64_t seed, std::ostream& out) {
    engine::Random random(seed);
    out << LevelManager::LevelToJson(LevelManager::MakeLevel(levelNumber, random)) << "\n";
}

void PrintTrack(int levelNumber, uint64_t seed, std::ostream& out) {
    engine::Engine eng(seed);
    // The pieces start their tweens and colliders as they come out of the pools.
    engine::TweenSystem tweens;
    engine::PhysicsSystem physics;
    DefineMainSceneLayers(eng.GetLayers());
    TrackScene built;
    eng.Scenes().Register(kToolScene, [&built](engine::Scene& scene) -> engine::Routine {
        built = BuildTrackScene(scene);
        co_return;
    });
    eng.Scenes().LoadScene(kToolScene);
    built.pools->BuildPools();
    // Nothing has drawn from the random source yet: the seed alone decides
    // the coins and the track.
    built.game->MakeLevel(levelNumber);
    nlohmann::ordered_json json = TrackToJson(built.game->track);
    json["seed"] = seed;
    out << json.dump() << "\n";
}
