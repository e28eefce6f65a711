// Buying balls for coins or a rewarded video, in the booted game: the
// wallet, the unlocked items, the purchase counts in the save file and the
// order of the outcome events. The rewarded videos are stand-ins: the
// tests answer whether one is loaded and raise the ad manager's outcomes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BootedGame.h"
#include "data/DataManager.h"
#include "data/InAppPurchaseManager.h"
#include "data/StorageManager.h"
#include "services/AdManager.h"

namespace {

using IAP = InAppPurchaseManager;
// The expected strings below write this category as 0, as in "item 0/1" and the key
// itemunlocked_0_1, so they hold only while the constant is 0.
constexpr int kBalls = INVENTORY_CATEGORY_IDS::BALLS;
constexpr int kCoinBall = 1;   // sold by BALL_BASIC
constexpr int kVideoBall = 17; // sold by REWARDED_VIDEO

// Each test talks to a freshly booted game and collects every outcome event in one shared log, in
// the order raised. Comparing the whole log therefore checks three things at once: which events
// came, in what order, and that no other recorded event slipped in. Hooks and events are static
// and outlive the fixture, so whatever SetUp connects, TearDown has to take away again.
class InAppPurchaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game->booted);
        // Kept before the next two lines overwrite the hooks; TearDown puts this copy back, since
        // the replacements capture the fixture and must not be called once it is gone.
        saved = IAP::hooks;
        IAP::hooks.isRewardedAdAvailable = [this] { return videoLoaded; };
        IAP::hooks.showRewardedAd = [this] { ++videosShown; };
        // The fixture's address serves as the key of each handler. TearDown detaches by the same
        // address, so a handler added here needs its line there too.
        IAP::OnInAppPurchaseProcessWithVideoStarted.Attach(this, [this] { log.push_back("videoStarted"); });
        IAP::OnInAppPurchaseProcessWithVideoFailed.Attach(this, [this] { log.push_back("videoFailed"); });
        IAP::OnInAppPurchaseSuccess.Attach(this, [this](const Purchase& p) { log.push_back("success " + p.sku); });
        // The purchase arrives as a pointer because it may be null: an id without a table entry
        // fails with nothing to name, and the log then reads "failed none".
        IAP::OnInAppPurchaseFailed.Attach(
            this, [this](const Purchase* p) { log.push_back(std::string("failed ") + (p ? p->sku : "none")); });
        IAP::OnInAppPurchaseItemRewarded.Attach(this, [this](const Purchase&, const Reward&, int c, int i) {
            log.push_back("item " + std::to_string(c) + "/" + std::to_string(i));
        });
        // Only the new amount is logged. SetCoins leaves no entry here, which the tests rely on:
        // after SetCoins(100) and a purchase for 100, the first entry is "coins 0".
        DataManager::OnCurrencyAmountUpdated.Attach(
            this, [this](Currency::TYPE, int now, int) { log.push_back("coins " + std::to_string(now)); });
    }
    void TearDown() override {
        IAP::hooks = saved;
        // The unary plus turns each captureless lambda into a plain function pointer. Without it
        // the six lambdas would have six different types and the braced list could not be looped
        // over.
        for (auto* detach : {+[](const void* o) { IAP::OnInAppPurchaseProcessWithVideoStarted.Detach(o); },
                             +[](const void* o) { IAP::OnInAppPurchaseProcessWithVideoFailed.Detach(o); },
                             +[](const void* o) { IAP::OnInAppPurchaseSuccess.Detach(o); },
                             +[](const void* o) { IAP::OnInAppPurchaseFailed.Detach(o); },
                             +[](const void* o) { IAP::OnInAppPurchaseItemRewarded.Detach(o); },
                             +[](const void* o) { DataManager::OnCurrencyAmountUpdated.Detach(o); }})
            detach(this);
    }

    IAP& Shop() { return IAP::Instance(); }
    DataManager& Data() { return DataManager::Instance(); }
    StorageManager& Storage() { return StorageManager::Instance(); }
    void SetCoins(int coins) { Data().SetCurrency(coins, Currency::TYPE::COINS, true); }
    int Coins() { return Data().GetCurrencyAmount(Currency::TYPE::COINS); }
    bool Unlocked(int item) { return game->Pools().GetInventoryObjectById(kBalls, item)->unlocked; }
    // Reads the stored count, not the timesPurchased of the running game. The key ends in the
    // number of the enum value, so renumbering PURCHASE_ID would make old counts belong to other
    // purchases.
    int SavedCount(PURCHASE_ID id) { return Storage().LoadInt("purchasec_" + std::to_string(static_cast<int>(id))); }

    // Optional so that a test can end the game and boot another over the same data folder;
    // in_place boots the first one while the fixture is constructed, before SetUp asks whether it
    // booted.
    std::optional<BootedGame> game{std::in_place};
    IAP::Hooks saved;
    bool videoLoaded = false;
    int videosShown = 0;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(InAppPurchaseTest, TheTableSellsThreeBallClassesForCoinsAndOneForAVideo) {
    struct Row {
        PURCHASE_ID id;
        const char* sku;
        int price;
        Currency::TYPE currency;
    };
    // The rows stand in table order, because the loop also expects each purchase's index to equal
    // its row number.
    const Row rows[] = {{PURCHASE_ID::BALL_BASIC, "ballbasic", 100, Currency::TYPE::COINS},
                        {PURCHASE_ID::BALL_COMMON, "ballcommon", 100, Currency::TYPE::COINS},
                        {PURCHASE_ID::BALL_RARE, "ballrare", 1, Currency::TYPE::COINS},
                        {PURCHASE_ID::REWARDED_VIDEO, "rewardedvideo", 1, Currency::TYPE::REWARDED_VIDEO}};
    ASSERT_EQ(Shop().purchases.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Purchase* p = Shop().GetInAppPurchaseById(rows[i].id);
        ASSERT_NE(p, nullptr) << rows[i].sku;
        EXPECT_EQ(Shop().GetInAppPurchaseIndexById(rows[i].id), static_cast<int>(i));
        EXPECT_EQ(Shop().GetInAppPurchaseIndexBySku(rows[i].sku), static_cast<int>(i));
        EXPECT_EQ(p->PriceAsInt(), rows[i].price) << rows[i].sku;
        EXPECT_EQ(p->currency, rows[i].currency) << rows[i].sku;
        ASSERT_EQ(p->rewards.size(), 1u);
        EXPECT_TRUE(p->rewards[0].linkedItem);
    }
    // An id outside the table, an invalid id and an empty sku all give null rather than some
    // default purchase.
    EXPECT_EQ(Shop().GetInAppPurchaseById(PURCHASE_ID::THEME_COMMON), nullptr);
    EXPECT_EQ(Shop().GetInAppPurchaseById(static_cast<PURCHASE_ID>(-1)), nullptr);
    EXPECT_EQ(Shop().GetInAppPurchaseBySku(""), nullptr);
    EXPECT_EQ(Shop().GetCurrency(Currency::TYPE::COINS).type, Currency::TYPE::COINS);
    EXPECT_FALSE(Shop().GetCurrency(Currency::TYPE::COINS).bigTextSpriteTag.empty());
    // The video is a way to pay but no entry among the currencies, so the lookup answers with the
    // type NONE.
    EXPECT_EQ(Shop().GetCurrency(Currency::TYPE::REWARDED_VIDEO).type, Currency::TYPE::NONE);
}

TEST_F(InAppPurchaseTest, ExactlyThePriceIsEnoughAndTheCoinsAreSavedBeforeTheBallIsGiven) {
    SetCoins(100);
    Shop().Buy(PURCHASE_ID::BALL_BASIC, kBalls, kCoinBall);
    // The coins leave first, then the item is given, and success is announced last, so a listener
    // of the success event already finds the ball unlocked.
    EXPECT_EQ(log, (std::vector<std::string>{"coins 0", "item 0/1", "success ballbasic"}));
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Storage().LoadInt("wallet_2"), 0) << "the payment is on disk at once";
    EXPECT_TRUE(Unlocked(kCoinBall));
    EXPECT_TRUE(Storage().LoadBool("itemunlocked_0_1"));
    EXPECT_EQ(SavedCount(PURCHASE_ID::BALL_BASIC), 1);
    EXPECT_FALSE(Shop().IsSet(IAP::MANAGER_STATE::PURCHASING));
    // Both the state flag and the active purchase must be cleared, or the next Buy would be taken
    // for a second purchase during the first.
    EXPECT_EQ(Shop().activePurchase, nullptr);
}

TEST_F(InAppPurchaseTest, CoinPurchasesThatFailLeaveTheWalletAndTheBallAsTheyWere) {
    struct Row {
        int coins;
        PURCHASE_ID id;
        int item;
        const char* expected;
    };
    // The first three rows are one coin short, 99 of 100 or 0 of 1. The last has coins to spare,
    // so its failure can only come from the missing table entry.
    const Row rows[] = {
        {99, PURCHASE_ID::BALL_BASIC, 1, "failed ballbasic"},
        {99, PURCHASE_ID::BALL_COMMON, 9, "failed ballcommon"},
        {0, PURCHASE_ID::BALL_RARE, 23, "failed ballrare"},
        {500, PURCHASE_ID::THEME_COMMON, 1, "failed none"},  // no entry in the table
    };
    for (const Row& row : rows) {
        log.clear();
        SetCoins(row.coins);
        Shop().Buy(row.id, kBalls, row.item);
        // Exactly one entry means that no "coins" event came either: the price is not taken and
        // then paid back.
        EXPECT_EQ(log, std::vector<std::string>{row.expected}) << row.expected;
        EXPECT_EQ(Coins(), row.coins) << row.expected;
        EXPECT_FALSE(Unlocked(row.item)) << row.expected;
        EXPECT_FALSE(Shop().IsSet(IAP::MANAGER_STATE::PURCHASING)) << "the next purchase may run";
    }
}

TEST_F(InAppPurchaseTest, ARareBallCostsOneCoin) {
    SetCoins(1);
    Shop().Buy(PURCHASE_ID::BALL_RARE, kBalls, 23);
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(Unlocked(23));
}

TEST_F(InAppPurchaseTest, WithoutAnItemThePriceIsPaidAndCountedButNothingUnlocks) {
    SetCoins(150);
    // Category -1 stands for no item. The price is still taken, 150 - 100 = 50, and the purchase
    // counted, but no "item" entry appears between payment and success.
    Shop().Buy(PURCHASE_ID::BALL_COMMON, -1, 9);
    EXPECT_EQ(log, (std::vector<std::string>{"coins 50", "success ballcommon"}));
    EXPECT_FALSE(Unlocked(9));
    EXPECT_EQ(SavedCount(PURCHASE_ID::BALL_COMMON), 1);
}

TEST_F(InAppPurchaseTest, EveryCompletionCountsAndTheCountIsReadAgainAtTheNextLaunch) {
    SetCoins(300);
    Shop().Buy(PURCHASE_ID::BALL_BASIC, kBalls, 1);
    Shop().Buy(PURCHASE_ID::BALL_BASIC, kBalls, 2);
    EXPECT_EQ(Shop().GetInAppPurchaseById(PURCHASE_ID::BALL_BASIC)->timesPurchased, 2);
    EXPECT_EQ(SavedCount(PURCHASE_ID::BALL_BASIC), 2);

    // Copied out first, because the game that owns the string is destroyed two lines further down.
    const std::string folder = game->game.dataFolder;
    // The folder has to survive the first game, as the second one reads the purchase count from
    // the save in it.
    game->removeFolder = false;
    game.reset();
    game.emplace(7, folder);
    ASSERT_TRUE(game->booted);
    EXPECT_EQ(Shop().GetInAppPurchaseById(PURCHASE_ID::BALL_BASIC)->timesPurchased, 2);
    EXPECT_EQ(Shop().GetInAppPurchaseById(PURCHASE_ID::BALL_COMMON)->timesPurchased, 0);
}

TEST_F(InAppPurchaseTest, WithNoVideoLoadedTheVideoPurchaseFailsAndTheNextOneRuns) {
    Shop().Buy(PURCHASE_ID::REWARDED_VIDEO, kBalls, kVideoBall);
    EXPECT_EQ(log, std::vector<std::string>{"videoFailed"});
    EXPECT_EQ(videosShown, 0);
    SetCoins(100);
    log.clear();
    Shop().Buy(PURCHASE_ID::BALL_BASIC, kBalls, kCoinBall);
    // Only the last entry is compared, since the coin and item events of this purchase come before
    // it.
    EXPECT_EQ(log.back(), "success ballbasic");
}

TEST_F(InAppPurchaseTest, AVideoWatchedToTheEndUnlocksTheBall) {
    videoLoaded = true;
    Shop().Buy(PURCHASE_ID::REWARDED_VIDEO, kBalls, kVideoBall);
    EXPECT_EQ(log, std::vector<std::string>{"videoStarted"});
    EXPECT_EQ(videosShown, 1);
    EXPECT_TRUE(Shop().IsSet(IAP::MANAGER_STATE::WAITING_FOR_REWARDED_AD));
    SetCoins(100);
    Shop().Buy(PURCHASE_ID::BALL_BASIC, kBalls, kCoinBall);  // one purchase at a time
    // The second Buy is dropped without a word: no failure event, no payment, and the waiting
    // video purchase stays the active one.
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(Coins(), 100);
    AdManager::OnRewardedAdCompleted.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"videoStarted", "item 0/17", "success rewardedvideo"}));
    EXPECT_TRUE(Unlocked(kVideoBall));
    EXPECT_FALSE(Shop().IsSet(IAP::MANAGER_STATE::WAITING_FOR_REWARDED_AD));
}

TEST_F(InAppPurchaseTest, AVideoClosedEarlyFailsAndLeavesTheBallLocked) {
    videoLoaded = true;
    Shop().Buy(PURCHASE_ID::REWARDED_VIDEO, kBalls, kVideoBall);
    AdManager::OnRewardedAdCancelled.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"videoStarted", "videoFailed"}));
    EXPECT_FALSE(Unlocked(kVideoBall));
    EXPECT_EQ(SavedCount(PURCHASE_ID::REWARDED_VIDEO), 0);
    // The cancel ended the purchase, so a completion that follows has nothing to reward. Otherwise
    // a video watched for another offer would unlock this ball.
    AdManager::OnRewardedAdCompleted.Raise();  // a later video of the continue offer
    EXPECT_FALSE(Unlocked(kVideoBall));
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(InAppPurchaseTest, AVideoOfTheContinueOrTheGiftChangesNothingHere) {
    // No purchase is waiting here, so both outcomes must pass without a log entry.
    AdManager::OnRewardedAdCompleted.Raise();
    AdManager::OnRewardedAdCancelled.Raise();
    EXPECT_TRUE(log.empty());
}

TEST_F(InAppPurchaseTest, AVideoThatNeverReportsItsEndIsGivenUpAsClosedEarly) {
    videoLoaded = true;
    Shop().Buy(PURCHASE_ID::REWARDED_VIDEO, kBalls, kVideoBall);
    const float timeout = IAP::kRewardedAdOutcomeTimeoutSeconds;
    // Steps of one second stop two short of the time-out, and the four below go two past it. With
    // a time-out of 60, that would be 58 steps and then 62 in all, so the exact frame of the
    // time-out does not matter.
    for (int s = 0; s < static_cast<int>(timeout) - 2; ++s) game->game.eng.Step(1.0);
    EXPECT_EQ(log, std::vector<std::string>{"videoStarted"}) << "still waiting before the time-out";
    for (int s = 0; s < 4; ++s) game->game.eng.Step(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"videoStarted", "videoFailed"}));
    AdManager::OnRewardedAdCompleted.Raise();  // too late to count
    EXPECT_FALSE(Unlocked(kVideoBall));
    SetCoins(1);
    Shop().Buy(PURCHASE_ID::BALL_RARE, kBalls, 23);
    EXPECT_TRUE(Unlocked(23)) << "purchases run again";
}
