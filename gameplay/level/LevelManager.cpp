#include "gameplay/level/LevelManager.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace {
// The spikes divisor is worked out step by step in single precision, where
// (x + 3.5 - x) * 1.2 lands a hair above 4.2: levels 21, 42, 63 and 84 come
// out one spike short of the exact quotient, as the game has always had.
int SpikesFor(float x) {
    const float sum = x + 3.5f;
    const float back = sum - x;
    const float divisor = back * 1.2f;
    const float quotient = x / divisor;
    return static_cast<int>(std::floor(quotient));
}
}  // namespace

Level LevelManager::GetLevel(int _level) const { return MakeLevel(_level, engine::Engine::Get().Rng()); }

Level LevelManager::MakeLevel(int _level, engine::Random& _random) {
    // No level lies below the first: a number under 1 (a damaged save, a
    // mistyped switch) plays as level 1 instead of giving negative counts
    // and a score that runs backwards.
    const int number = std::max(_level, 1);
    const int capped = std::min(number, kLevelCap);
    const float x = static_cast<float>(capped);
    Level level;
    level.id = number;
    level.speed = std::min(static_cast<int>(std::floor(x / 6.0f)) + 8, 18);
    level.walls = capped / 2 * 12 + 60;
    level.rooms = capped / 4 + 1;
    level.jumps = static_cast<int>(std::floor(x / 5.75f)) + 1;
    level.boosts = static_cast<int>(std::floor(x / 6.75f)) + 1;
    level.spikes = SpikesFor(x);
    level.coins = _random.Range(kCoinsMin, kCoinsMax + 1);
    if (capped == 1) level.rooms = level.spikes = level.jumps = level.boosts = 0;
    return level;
}

std::string LevelManager::LevelToJson(const Level& level) {
    const nlohmann::ordered_json json = {
        {"id", level.id},         {"speed", level.speed},   {"walls", level.walls},   {"rooms", level.rooms},
        {"jumps", level.jumps},   {"boosts", level.boosts}, {"spikes", level.spikes}, {"coins", level.coins},
    };
    return json.dump();
}
