// Player data across launches: the first boot, later boots, the save-all of
// a pause or quit, and the gift schedule.
#include <gtest/gtest.h>

#include "SaveFolderGames.h"
#include "data/SaveKeys.h"

namespace {

// Holds one save folder for the length of a test, so that each further Boot is a later launch on
// the same save. Data and Storage ask games on every call; tests call them again after a Boot
// instead of keeping a reference from the launch before.
class PlayerDataTest : public ::testing::Test {
protected:
    DataManager& Data() { return games.Data(); }
    StorageManager& Storage() { return games.Storage(); }
    SaveFolderGames games;
};

}  // namespace

TEST_F(PlayerDataTest, FirstBootStartsAFreshPlayer) {
    ASSERT_TRUE(games.Boot());
    DataManager& d = Data();
    EXPECT_TRUE(d.IsFirstBoot());
    EXPECT_EQ(d.GetBootups(), 1);
    // There is no earlier launch to report, so the first boot gives its own time.
    EXPECT_EQ(d.GetPreviousBootupTime(), SaveFolderGames::kStartTime);
    EXPECT_EQ(d.GetPlayerLevel(), 1);
    EXPECT_EQ(d.GetPlayerBall(1), 0);
    EXPECT_TRUE(d.GetSettingsMusicEnabled() && d.GetSettingsSoundEnabled() && d.GetSettingsVibrationEnabled() &&
                d.GetSettingsTargetedAdsEnabled());
    EXPECT_FALSE(d.GetSettingsNotificationsEnabled());
    EXPECT_EQ(d.GetCurrencyAmount(Currency::TYPE::COINS), 0);

    StorageManager& s = Storage();
    EXPECT_TRUE(s.LoadBool("itemunlocked_0_0")) << "the first ball is owned";
    // The empty wallet is written at the first boot, not merely read as 0; the presence check
    // tells the two apart.
    EXPECT_TRUE(s.HasInt("wallet_2"));
    EXPECT_EQ(s.LoadInt("wallet_2"), 0);
    EXPECT_EQ(s.LoadInt("dataBootups"), 1);
    EXPECT_FALSE(s.HasLoadedSaveFileData()) << "the bulk copy is dropped after the load";
}

TEST_F(PlayerDataTest, LaterBootsCountUpAndKeepTheFirstBootTime) {
    ASSERT_TRUE(games.Boot());
    // One day later, in seconds. Both later launches run at this time, so a stored time that
    // followed each launch would be off by 86400.
    HelperManager::SetUnixTimeOverride(SaveFolderGames::kStartTime + 86400);
    ASSERT_TRUE(games.Boot());
    EXPECT_FALSE(Data().IsFirstBoot());
    EXPECT_EQ(Data().GetBootups(), 2);
    ASSERT_TRUE(games.Boot());
    EXPECT_EQ(Data().GetBootups(), 3);
    EXPECT_EQ(Data().GetPreviousBootupTime(), SaveFolderGames::kStartTime);
    EXPECT_EQ(Storage().LoadLong("dataPreviousBootupTime"), SaveFolderGames::kStartTime);
}

TEST_F(PlayerDataTest, AFirstSessionThatNeverPausedComesBackAtLevelOneWithSoundOn) {
    ASSERT_TRUE(games.Boot());  // ends without a pause or quit: only the boot keys are on disk
    // This launch is no longer a first boot, yet the save has no level or settings. The load must
    // therefore supply the defaults itself: level 1 and these four switches on, the camera off.
    // Reading an absent switch as false would silence the game.
    ASSERT_TRUE(games.Boot());
    DataManager& d = Data();
    EXPECT_FALSE(d.IsFirstBoot());
    EXPECT_EQ(d.GetPlayerLevel(), 1);
    EXPECT_TRUE(d.GetSettingsMusicEnabled());
    EXPECT_TRUE(d.GetSettingsSoundEnabled());
    EXPECT_TRUE(d.GetSettingsVibrationEnabled());
    EXPECT_TRUE(d.GetSettingsTargetedAdsEnabled());
    EXPECT_FALSE(d.GetSettingsCameraEnabled());
}

TEST_F(PlayerDataTest, APauseSavesEverythingAndTheNextLaunchLoadsIt) {
    ASSERT_TRUE(games.Boot());
    DataManager& d = Data();
    // The values differ from what a player without saved settings gets, such as level 12 against 1
    // and music off against on, so a field that was not saved or not loaded shows up after the
    // next Boot.
    d.SetPlayerLevel(12);
    d.SetPlayerBall(1, 4);
    d.SetTotalPlayedGames(30);
    d.SetPreviousRewardedAdTime(111);
    d.SetPreviousCrosspromoAdTime(222);
    d.SetSettingsMusicEnabled(false);
    d.SetSettingsSoundEnabled(false);
    d.SetSettingsVibrationEnabled(false);
    d.SetSettingsTargetedAdsEnabled(false);
    d.SetSettingsCameraEnabled(true);
    d.SetSettingsMicrophoneEnabled(true);
    d.SetNotificationsPermissionRequested(true);
    d.SetSettingsNotificationsEnabled(true);
    d.SetSettingsGiftNotificationId(7);
    d.SetSettingsComebackNotificationId(8);
    d.SetGiftsBeforeNotificationPermission(3);
    d.SetNotificationsTimesDeclined(2);
    d.SetGooglePlayGamesFirstLogInDisplayed(true);
    d.SetGooglePlayGamesGamesLoggedIn(true);
    d.AddCurrency(77, Currency::TYPE::COINS, false);
    // The save-all asks the games service, which says the player is signed in.
    const auto askService = DataManager::signedInToGooglePlay;
    DataManager::signedInToGooglePlay = [] { return true; };
    // The .bak file holds the save as it was before the latest update. If the save-all wrote the
    // file twice, the second update would push a half-saved state into .bak and it would no longer
    // equal these bytes.
    const std::vector<uint8_t> beforePause = games.SaveBytes();
    SaveFolderGames::SendToBackgroundAndBack();
    // The hook is static and outlives this game, so the earlier one is put back for whatever runs
    // next.
    DataManager::signedInToGooglePlay = askService;
    EXPECT_EQ(SaveFolderGames::ReadBytes(games.SavePath() + ".bak"), beforePause)
        << "the whole save-all is one file update";
    // With reminders on, the trip scheduled new ones; their ids were saved.
    const int giftReminder = d.GetSettingsGiftNotificationId(), comebackReminder = d.GetSettingsComebackNotificationId();
    // The ids 7 and 8 set above have been replaced during the trip, so the next launch is compared
    // with the ids noted here.
    EXPECT_TRUE(giftReminder != 0 && giftReminder != 7 && comebackReminder != 0 && comebackReminder != 8);

    ASSERT_TRUE(games.Boot());
    DataManager& e = Data();
    EXPECT_EQ(e.GetPlayerLevel(), 12);
    EXPECT_EQ(e.GetPlayerBall(1), 4);
    EXPECT_EQ(e.GetTotalPlayedGames(), 30);
    EXPECT_EQ(e.GetPreviousRewardedAdTime(), 111);
    EXPECT_EQ(e.GetPreviousCrosspromoAdTime(), 222);
    // An absent switch would load as true, so four false values can only come from the save.
    EXPECT_FALSE(e.GetSettingsMusicEnabled() || e.GetSettingsSoundEnabled() || e.GetSettingsVibrationEnabled() ||
                 e.GetSettingsTargetedAdsEnabled()) << "a saved false stays false";
    EXPECT_TRUE(e.GetSettingsCameraEnabled() && e.GetSettingsMicrophoneEnabled() &&
                e.GetNotificationsPermissionRequested() && e.GetSettingsNotificationsEnabled());
    EXPECT_EQ(e.GetSettingsGiftNotificationId(), giftReminder);
    EXPECT_EQ(e.GetSettingsComebackNotificationId(), comebackReminder);
    EXPECT_EQ(e.GetGiftsBeforeNotificationPermission(), 3);
    EXPECT_EQ(e.GetNotificationsTimesDeclined(), 2);
    EXPECT_TRUE(e.GetGooglePlayGamesFirstLogInDisplayed());
    EXPECT_TRUE(e.GetGooglePlayGamesGamesLoggedIn());
    EXPECT_EQ(e.GetCurrencyAmount(Currency::TYPE::COINS), 77);
}

TEST_F(PlayerDataTest, SaveAllAsksTheSignInStateWhenSomeoneAnswers) {
    ASSERT_TRUE(games.Boot());
    // The flag starts as the opposite of the service's answer, so a false afterwards shows that
    // the save-all took the answer over. The presence check then tells a stored false from a key
    // never written.
    Data().SetGooglePlayGamesGamesLoggedIn(true);
    DataManager::signedInToGooglePlay = [] { return false; };
    SaveFolderGames::SendToBackgroundAndBack();
    DataManager::signedInToGooglePlay = nullptr;
    EXPECT_FALSE(Data().GetGooglePlayGamesGamesLoggedIn());
    EXPECT_FALSE(Storage().LoadBool("settingsGooglePlayLoggedIn"));
    EXPECT_TRUE(Storage().HasBool("settingsGooglePlayLoggedIn"));
}

TEST_F(PlayerDataTest, APauseBeforePlayerDataIsReadyWritesNothing) {
    // The game is launched by hand instead of through Boot, to stop while the player data is not
    // initialized yet; the assertion below makes sure of that moment. A save-all now would put
    // values into the file that were never loaded from it.
    games.game.emplace(7, games.folder);
    games.game->Launch();
    ASSERT_FALSE(DataManager::Instance().initialized);
    SaveFolderGames::SendToBackgroundAndBack();
    EXPECT_FALSE(std::filesystem::exists(games.SavePath()));
}

TEST_F(PlayerDataTest, LaunchOptionsSetLevelAndWalletBeforeAnyoneReadsThem) {
    LaunchOptions::Get().level = 9;
    LaunchOptions::Get().coins = 250;
    int levelWhenAnnounced = 0;
    // Attached before Boot because the announcement comes during it. The 0 it starts from is no
    // valid outcome, so an announcement that never came fails too. The handler writes to a local
    // variable and has to be detached before the test ends.
    DataManager::OnDataManagerInitialized.Attach(&games, [&] { levelWhenAnnounced = Data().GetPlayerLevel(); });
    ASSERT_TRUE(games.Boot());
    DataManager::OnDataManagerInitialized.Detach(&games);
    EXPECT_EQ(levelWhenAnnounced, 9);
    EXPECT_EQ(Data().GetCurrencyAmount(Currency::TYPE::COINS), 250);
}

TEST_F(PlayerDataTest, TheReviewPromptWaitsForEightEndedRuns) {
    ASSERT_TRUE(games.Boot());
    // Seven runs stay just below the limit and the eighth reaches it, which pins the exact count.
    for (int i = 0; i < 7; ++i) Data().AddPlayedGame();
    EXPECT_FALSE(Data().OkToShowAskForReviewPrompt());
    Data().AddPlayedGame();
    EXPECT_TRUE(Data().OkToShowAskForReviewPrompt());
}

TEST_F(PlayerDataTest, TheFirstGiftIsReadyAtOnceAndLaterOnesWaitLonger) {
    ASSERT_TRUE(games.Boot());
    DataManager& d = Data();
    EXPECT_LT(d.GetTimeUntilNextGift(), 0) << "a fresh install can open its first gift at once";

    // Interval after n gifts opened, for n = 0, 1, 2, ...
    const int64_t expected[] = {0, 60, 120, 180, 300, 600, 600, 1200, 1200, 1800, 1800, 3600, 3600, 3600};
    // The loop opens 14 gifts, far more than these 2, so the countdown gets many chances to fall
    // below zero.
    d.SetGiftsBeforeNotificationPermission(2);
    int64_t now = SaveFolderGames::kStartTime;
    for (int opened = 0; opened < static_cast<int>(std::size(expected)); ++opened) {
        SCOPED_TRACE(opened);
        EXPECT_EQ(d.GetOpenedGifts(), opened);
        EXPECT_EQ(d.GetGiftInterval(), expected[opened]);
        // A step longer than the longest interval, 3600, so every gift is due when it is opened.
        now += 5000;
        HelperManager::SetUnixTimeOverride(now);
        d.AddOpenedGift();
        EXPECT_EQ(d.GetPreviousGiftOpenedTime(), now);
        // The gift was opened at this very second, so the whole next interval remains: 60 after
        // the first gift, 120 after the second. After the last one the index would leave the
        // array, and the wait stays at 3600.
        EXPECT_EQ(d.GetTimeUntilNextGift(), opened + 1 < static_cast<int>(std::size(expected))
                                                ? expected[opened + 1]
                                                : 3600);
    }
    // The clock is moved from the last opening, at now, to one second before the hour is over and
    // then exactly onto it.
    HelperManager::SetUnixTimeOverride(now + 3599);
    EXPECT_EQ(d.GetTimeUntilNextGift(), 1);
    HelperManager::SetUnixTimeOverride(now + 3600);
    EXPECT_EQ(d.GetTimeUntilNextGift(), 0) << "zero means ready";
    EXPECT_EQ(d.GetGiftsBeforeNotificationPermission(), 0) << "counts down to zero and stays there";
}

TEST_F(PlayerDataTest, AnOpenedGiftIsOnDiskAtOnce) {
    ASSERT_TRUE(games.Boot());
    // Ten seconds after the boot, so the stored opening time cannot be mistaken for the boot time.
    HelperManager::SetUnixTimeOverride(SaveFolderGames::kStartTime + 10);
    Data().AddOpenedGift();
    ASSERT_TRUE(games.Boot());  // no pause, no quit
    EXPECT_EQ(Data().GetOpenedGifts(), 1);
    EXPECT_EQ(Data().GetPreviousGiftOpenedTime(), SaveFolderGames::kStartTime + 10);
    EXPECT_EQ(Data().GetGiftInterval(), 60);
}

// Saved values are found again by these exact strings, so they are spelled out here: a changed
// prefix, separator or number would leave what players already have on disk unread.
TEST(SaveKeys, CompoundKeysJoinPrefixAndNumbersWithUnderscores) {
    EXPECT_EQ(SaveKeys::Wallet(Currency::TYPE::COINS), "wallet_2");
    EXPECT_EQ(SaveKeys::UnlockedItem(0, 0), "itemunlocked_0_0");
    EXPECT_EQ(SaveKeys::UnlockedItem(1, 12), "itemunlocked_1_12");
    EXPECT_EQ(SaveKeys::PurchaseCount(3), "purchasec_3");
    EXPECT_EQ(SaveKeys::Leaderboard(1), "leaderboard_1");
    EXPECT_EQ(SaveKeys::Achievement(4), "achievement_4");
}

TEST_F(PlayerDataTest, ThePlayerLevelStopsAtTheHighestLevelTheGameKeeps) {
    constexpr int top = GameConfig::kMaxPlayerLevel;
    ASSERT_TRUE(games.Boot());
    // A level completed at the top, a level set past it, and a save of an
    // older build that holds a level past it all come back as the top.
    struct Case {
        const char* what;
        int set;
    };
    // The first value is the smallest that must be cut back. The second would overflow if anything
    // were added to it before the comparison with the top.
    for (const Case c : {Case{"the next level after the top", top + 1}, Case{"the largest int", INT32_MAX}}) {
        SCOPED_TRACE(c.what);
        Data().SetPlayerLevel(c.set);
        EXPECT_EQ(Data().GetPlayerLevel(), top);
        // Setting the level is followed by a save-all, so that the stored number is checked as
        // well as the one in memory.
        SaveFolderGames::SendToBackgroundAndBack();
        EXPECT_EQ(Storage().LoadInt("dataPlayerLevel"), top);
    }
    // Goes round SetPlayerLevel and its limit, so only the load at the next Boot can bring the
    // level back to the top.
    Storage().SaveInt("dataPlayerLevel", INT32_MAX);
    ASSERT_TRUE(games.Boot());
    EXPECT_EQ(Data().GetPlayerLevel(), top) << "a stored level past the top loads as the top";
}
