// The coin wallet: the operations, their event and when they reach the disk.
#include <gtest/gtest.h>

#include <limits>
#include <tuple>

#include "SaveFolderGames.h"

namespace {

using Update = std::tuple<Currency::TYPE, int, int>;  // currency, new, old

// Boots a game on a save folder and records each currency event in order. Balances are read from
// memory through Coins and from storage through CoinsOnDisk, so a difference between the two shows
// what has not been saved yet.
class WalletTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(games.Boot());
        // Attached after the boot, so updates holds only what the test itself causes.
        DataManager::OnCurrencyAmountUpdated.Attach(this, [this](Currency::TYPE c, int now, int old) {
            updates.emplace_back(c, now, old);
        });
    }
    // The event is static and its handler captures this fixture, so it has to be detached before
    // the fixture is destroyed.
    void TearDown() override { DataManager::OnCurrencyAmountUpdated.Detach(this); }

    DataManager& Data() { return games.Data(); }
    int Coins() { return Data().GetCurrencyAmount(Currency::TYPE::COINS); }
    int CoinsOnDisk() { return games.Storage().LoadInt("wallet_2"); }

    SaveFolderGames games;
    std::vector<Update> updates;
};

}  // namespace

TEST_F(WalletTest, AddAndRemoveAnnounceTheTypePassedWithNewAndOldAmounts) {
    // The type is passed on to the event but does not pick a wallet: 5 under NONE, plus 30, minus
    // 12 under COINS gives 23.
    Data().AddCurrency(5, Currency::TYPE::NONE, false);
    Data().AddCurrency(30, Currency::TYPE::COINS, false);
    Data().RemoveCurrency(12, Currency::TYPE::COINS, false);
    EXPECT_EQ(Coins(), 23) << "the single wallet takes every type";
    EXPECT_EQ(updates, (std::vector<Update>{{Currency::TYPE::NONE, 5, 0},
                                            {Currency::TYPE::COINS, 35, 5},
                                            {Currency::TYPE::COINS, 23, 35}}));
}

TEST_F(WalletTest, RemoveDoesNotCheckTheBalance) {
    Data().AddCurrency(10, Currency::TYPE::COINS, false);
    // 10 - 30 leaves -20, so whether the player can afford something is for the caller to check
    // first.
    Data().RemoveCurrency(30, Currency::TYPE::COINS, false);
    EXPECT_EQ(Coins(), -20);
}

TEST_F(WalletTest, SetChangesTheBalanceWithoutAnEvent) {
    Data().SetCurrency(40, Currency::TYPE::COINS, false);
    EXPECT_EQ(Coins(), 40);
    // Listeners hear nothing of a Set, so a display fed by the event keeps the old amount.
    EXPECT_TRUE(updates.empty());
}

TEST_F(WalletTest, OnlySavingOperationsReachTheDiskAtOnce) {
    Data().AddCurrency(3, Currency::TYPE::COINS, false);  // a coin picked up during a run
    EXPECT_EQ(CoinsOnDisk(), 0);
    // The 3 coins added without saving go along with this write: 3 + 25 = 28.
    Data().AddCurrency(25, Currency::TYPE::COINS, true);  // a gift
    EXPECT_EQ(CoinsOnDisk(), 28) << "a saving operation writes the whole balance";
    Data().RemoveCurrency(8, Currency::TYPE::COINS, false);
    // Setting the balance to itself with the save flag on works as a plain save: memory holds 28 -
    // 8 = 20 while the disk still has 28.
    Data().SetCurrency(Coins(), Currency::TYPE::COINS, true);
    EXPECT_EQ(CoinsOnDisk(), 20);
    Data().AddCurrency(1, Currency::TYPE::COINS, false);
    // Booting again reads the balance back from the folder, so the 21 in memory gives way to the
    // 20 last written.
    ASSERT_TRUE(games.Boot());  // killed without a pause: the unsaved coin is lost
    EXPECT_EQ(Coins(), 20);
}

TEST_F(WalletTest, TheBalanceStopsAtTheLimitsOfItsRangeInsteadOfWrapping) {
    // One below the maximum, so adding 10 would pass it by 9. The balance has to stop at the
    // limit, and the same holds for removing near the minimum.
    Data().SetCurrency(std::numeric_limits<int>::max() - 1, Currency::TYPE::COINS, false);
    Data().AddCurrency(10, Currency::TYPE::COINS, false);
    EXPECT_EQ(Coins(), std::numeric_limits<int>::max());
    Data().SetCurrency(std::numeric_limits<int>::min() + 1, Currency::TYPE::COINS, false);
    Data().RemoveCurrency(10, Currency::TYPE::COINS, false);
    EXPECT_EQ(Coins(), std::numeric_limits<int>::min());
}

TEST_F(WalletTest, TheWalletIsTheDefaultCurrencys) {
    // Asked for with NONE, yet the wallet that comes back carries the default currency.
    const Wallet* wallet = Data().GetCurrencyWallet(Currency::TYPE::NONE);
    ASSERT_NE(wallet, nullptr);
    EXPECT_EQ(wallet->currency, GameConfig::DEFAULT_CURRENCY);
    EXPECT_EQ(wallet->defaultAmount, 0);
}
