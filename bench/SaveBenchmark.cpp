// Save-all cost: what a trip to the background costs with a full player's
// save file (every player-data key plus the unlocked balls, purchase counts,
// leaderboards and achievements other managers keep beside them). Wall time,
// since the flush to the disk is most of it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "data/DataManager.h"
#include "data/SaveKeys.h"
#include "data/StorageManager.h"
#include "bench/LiveGame.h"
#include "tests/game/HeadlessGame.h"

namespace {

void FillAFullSave(StorageManager& storage, DataManager& data) {
    storage.BeginSaveGroup();
    for (int ball = 0; ball < 24; ++ball) storage.SaveBool(SaveKeys::UnlockedItem(0, ball), ball % 3 == 0);
    for (int purchase = 0; purchase < 12; ++purchase) storage.SaveInt(SaveKeys::PurchaseCount(purchase), purchase);
    for (int board = 0; board < 2; ++board) storage.SaveLong(SaveKeys::Leaderboard(board), 123456789);
    for (int achievement = 0; achievement < 8; ++achievement)
        storage.SaveFloat(SaveKeys::Achievement(achievement), 0.5f);
    storage.SaveInt(SaveKeys::LANGUAGE, 3);
    storage.SaveInt(SaveKeys::QUALITY_LEVEL, 2);
    storage.SaveBool(SaveKeys::PLAYER_HAS_ACCEPTED_TERMS, true);
    storage.EndSaveGroup();
    data.SetPlayerLevel(57);
    data.SetTotalPlayedGames(400);
    data.SetCurrency(12345, Currency::TYPE::COINS, false);
}

void BM_SaveAllData(benchmark::State& state) {
    bench::EndLiveGame();
    HeadlessGame game;
    game.Launch();
    game.StepUntil([] { return DataManager::HasInstance() && DataManager::Instance().initialized; });
    DataManager& data = DataManager::Instance();
    FillAFullSave(StorageManager::Instance(), data);
    int level = 57;
    for (auto _ : state) {
        data.SetPlayerLevel(++level);  // something changed since the last pause
        data.SaveAllData();
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(StorageManager::SaveFile));
    std::filesystem::remove_all(game.dataFolder);
}
BENCHMARK(BM_SaveAllData)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
