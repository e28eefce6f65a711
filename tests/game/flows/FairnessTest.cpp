// Every level can be won with one finger: the bot, steering only through
// the pointer input with the game's own steering limits, plays levels from
// across the whole range 1 to 100 on several seeds, headless, through the
// real menus, and finishes each one. A longer sweep is
// scripts/autoplay-sweep.sh.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "BootedGame.h"
#include "app/frame/GlobalManager.h"
#include "app/driver/AutoplayBot.h"
#include "data/DataManager.h"

namespace {

struct Outcome {
    int level = 0;
    bool completed = false;
    float crashZ = 0.0f;
};

GAMESTATE State() { return GlobalManager::Instance().gameState; }

bool MenuBeforeARun() { return State() == GAMESTATE::MAIN_MENU || State() == GAMESTATE::LEVELCOMPLETED_MENU; }

// Plays the levels one after the other in one game: from the main menu for
// the first, from the level-completed menu (or the main menu again after a
// crash) for the rest, the player's level set just before the bot taps play.
std::vector<Outcome> PlayLevels(uint64_t seed, const std::vector<int>& levels) {
    std::vector<Outcome> outcomes;
    BootedGame b(seed);
    if (!b.booted) return outcomes;
    AutoplayBot bot;
    for (int level : levels) {
        Outcome outcome{level};
        if (!b.game.StepUntil(MenuBeforeARun, 60 * 30)) break;
        DataManager::Instance().SetPlayerLevel(level);
        if (!b.game.StepUntil([&] { return State() == GAMESTATE::PLAYING; }, 60 * 10)) break;
        GameManager& run = b.Run();
        if (run.currentLevel.id != level) break;
        // Twice the time the level takes at its speed, and some.
        const int frames = static_cast<int>(run.currentLevelGoalPosition / static_cast<float>(run.currentLevel.speed) * 120.0f) + 600;
        b.game.StepUntil([] { return State() == GAMESTATE::LEVEL_COMPLETED || State() == GAMESTATE::GAME_END; }, frames);
        outcome.completed = State() == GAMESTATE::LEVEL_COMPLETED;
        if (!outcome.completed) outcome.crashZ = run.ball->GetTransform().Position().z;
        outcomes.push_back(outcome);
    }
    return outcomes;
}

std::string Describe(uint64_t seed, const std::vector<Outcome>& outcomes) {
    std::ostringstream out;
    out << "seed " << seed << ":";
    for (const Outcome& o : outcomes)
        out << " level " << o.level << (o.completed ? " won" : " lost at z " + std::to_string(o.crashZ)) << ";";
    return out.str();
}

struct Sweep {
    uint64_t seed;
    std::vector<int> levels;
};

}  // namespace

TEST(Fairness, TheBotFinishesLevelsFromAcrossTheWholeRange) {
    // Short, middling and the longest levels, on different seeds; few
    // enough to keep the suite quick (the sweep script plays them all).
    const Sweep sweeps[] = {
        {11, {1, 33, 100}},
        {22, {8, 55}},
        {33, {19}},
    };
    for (const Sweep& sweep : sweeps) {
        const std::vector<Outcome> outcomes = PlayLevels(sweep.seed, sweep.levels);
        ASSERT_EQ(outcomes.size(), sweep.levels.size()) << "the run flow stalled; " << Describe(sweep.seed, outcomes);
        for (const Outcome& o : outcomes) EXPECT_TRUE(o.completed) << Describe(sweep.seed, outcomes);
    }
}
