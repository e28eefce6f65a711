#pragma once
// The main scene's data in one place: the shared materials of the track,
// the floor palette, how many objects each pool makes in advance, and the
// ball collection. The scene builder reads it; nothing else hard-codes a
// colour or a pool size.
#include <string_view>
#include <vector>

#include "gameplay/pools/PoolObjectKinds.h"
#include "data/PurchaseId.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace MainSceneData {

// A shared material of the scene by name ("Wall", "Danger", "Floor", ...).
// Every piece using a name draws with the same material, so a change of
// its colour reaches all of them. An unknown name gives a magenta material
// that stands out in testing.
const engine::MaterialPtr& Material(std::string_view name);

// The floor, sky and fog drift through these.
const std::vector<engine::Color>& FloorPalette();
inline constexpr float colorChangeDurationSeconds = 10.0f;

// The sounds the pads play when the ball meets them (sources of the sound bank).
inline constexpr std::string_view jumpPadSound = "soundfxJumpPad";
inline constexpr std::string_view speedPadSound = "soundfxSpeedPad";

struct PoolSize {
    INGAME_OBJECT kind;
    int poolSize;
};
// One entry per kind the run asks for, the row first (the demo room is a
// third of its pool). Sized for the longest level so that a run never has
// to clone: 660 steps, the most pads, spikes and coins of any level.
const std::vector<PoolSize>& IngamePoolSizes();
inline constexpr int ballSkinPoolSize = 1;
// One cell per ball, so that the carousel never has to make one while it shows.
inline constexpr int collectionRowPoolSize = 25;
// A whole page of the leaderboard: the service sends at most 100 rows.
inline constexpr int leaderboardRowPoolSize = 100;

// One ball of the collection.
struct BallLook {
    std::string_view name;
    INVENTORY_OBJECT label;
    engine::Color32 body;       // the ball's colour
    engine::Color32 band;       // the ring around it
    engine::Color32 trail;      // its trail and trail particles
    engine::Color32 explosion;  // its crash explosion
    PURCHASE_ID purchase;
};
// Ball ids are their positions here; ball 0 is the one every player owns.
const std::vector<BallLook>& BallCollection();
inline constexpr std::string_view ballCategoryName = "Balls";
// The ball is shown turned so that its band rolls over the top.
inline constexpr engine::Vector3 ballDefaultOrientation{0.0f, 0.0f, 90.0f};

}  // namespace MainSceneData
