#pragma once
// Turns a level number into its record. The levels grow longer, faster and
// fuller up to level 100 and stay the same beyond it.
#include <string>

#include "app/frame/GenericSingleton.h"
#include "gameplay/level/Level.h"

namespace engine {
class Random;
}

class LevelManager : public GenericSingleton<LevelManager> {
public:
    static constexpr int kLevelCap = 100;
    static constexpr int kCoinsMin = 5;
    static constexpr int kCoinsMax = 10;

    void Init() override { initialized = true; }

    // Draws the coin count from the engine's random source.
    Level GetLevel(int _level) const;
    // The same rules with a given random source, for tools that run
    // without a scene.
    static Level MakeLevel(int _level, engine::Random& _random);
    // The record as one JSON object, for the level tools.
    static std::string LevelToJson(const Level& level);
};
