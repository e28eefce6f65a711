// Rewarded videos from a real velmora-server: the continue after a crash,
// the gift's second payout and a ball of the carousel, each paid by a video
// watched to the end and not by one closed early; the music pauses while a
// video plays; a video that goes away between the menu's question and its
// start leaves no menu waiting; a service that cannot be reached gives
// no video at all; and a failed load tries again on its own only when there
// is a service that could come back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AdsMenuFlow.h"
#include "data/LocalizationManager.h"
#include "gameplay/pools/PoolManager.h"
#include "device/AudioManager.h"
#include "device/HelperManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UIScrollView.h"

namespace {

// Steps the game frame by frame through its menus and compares state, wallet, ad events and music
// around a rewarded video. The first fixture begins with a video already loaded; its tests tap a
// button, wait out the sponsor notice, then close the video or step past its length. The next
// video is loaded after each one, so a test waits for StepUntilVideoLoaded before it starts
// another. The later fixtures change the service address before launch, to look at loads that
// fail.
constexpr int64_t kNow = 1'800'000'000;
// The test catalogue's one creative lasts this long.
constexpr float kVideoSeconds = 6.0f;
// The carousel's ball that is paid with a video.
constexpr int kVideoBall = 17;

class RewardedVideoTest : public AdsMenuFlow {
protected:
    // A fatal failure here keeps the test body from running, so the tests can tap a video button
    // without checking first that a video is loaded.
    void SetUp() override {
        AdsMenuFlow::SetUp();
        ASSERT_TRUE(StepUntilVideoLoaded()) << "the service's video loads: " << Network().LastError();
    }

    // With an empty wallet the video is the only way to pay for a continue. The crash is checked
    // with EXPECT because ASSERT cannot be used in a method that returns a value; the caller
    // judges the state it gets back.
    GAMESTATE CrashWithoutCoins() {
        SetCoins(0);
        EXPECT_TRUE(PlayUntilCrash());
        const GAMESTATE next = AfterCrash();
        if (next == GAMESTATE::CONTINUE_MENU) game.Step(20);  // the popup arrives
        return next;
    }

    // From the tap on a watch-video button until the video is on screen.
    ::testing::AssertionResult StartVideo(const std::string& button) {
        // The result carries the reason of whichever step failed, so the caller's ASSERT_TRUE
        // prints it. The notice is checked right after the click, before the wait that would let
        // it pass.
        if (::testing::AssertionResult clicked = Click(button); !clicked) return clicked;
        if (!Ui().MessageOverlayShowing())
            return ::testing::AssertionFailure() << "no sponsor notice before the video";
        if (Ui().messageOverlayLabel->GetText() != LocalizationManager::Get("WORD_FROM_OUR_SPONSORS"))
            return ::testing::AssertionFailure() << "notice reads " << Ui().messageOverlayLabel->GetText();
        // The notice lasts half a second, so a second of frames leaves room for the video to
        // follow it.
        if (!game.StepUntil([&] { return Network().Playing(); }, kSecond))
            return ::testing::AssertionFailure() << "the video never started";
        return ::testing::AssertionSuccess();
    }

    // Also false when no music is active, so a false answer alone does not prove that music is
    // playing.
    bool MusicPaused() {
        engine::AudioSource* music = AudioManager::Instance().activeMusic;
        return music && music->IsPaused();
    }

    // `waiting` is the state while the notice is up, `returnsTo` the one the menu must fall back
    // to once the video turns out to be gone. The ASSERT leaves only this helper; the calling test
    // goes on after it.
    void ExpectVideoGoneBeforeItPlays(const std::string& button, GAMESTATE waiting, GAMESTATE returnsTo) {
        // Loaded now, gone a quarter of a second into the notice.
        Network().creativeLifetimeSeconds = Network().LoadedSecondsAgo() + 0.25;
        ASSERT_TRUE(Click(button));
        // The state changes with the tap, before it is known whether the video can start, which is
        // why it has to be taken back later.
        EXPECT_EQ(State(), waiting);
        EXPECT_TRUE(Ui().MessageOverlayShowing());
        // Long enough for the whole notice. A video loaded 3 seconds ago was given a lifetime of
        // 3.25, so it runs out before the notice does.
        game.Step(kSecond);
        EXPECT_FALSE(Network().Playing());
        EXPECT_EQ(State(), returnsTo) << "back as after a closed video, found " << GameStateName(State());
        EXPECT_FALSE(Ui().MessageOverlayShowing());
        // Back to an hour, or the next video would expire just as quickly.
        Network().creativeLifetimeSeconds = 3600.0;
        EXPECT_TRUE(StepUntilVideoLoaded()) << "a new video is asked for";
    }

};

// Three videos after one crash: one closed with the back key, one through CloseVideo, one watched
// to the end. The event counts at the bottom cover all three, hence 3 shown but 1 completed and 1
// continue.
TEST_F(RewardedVideoTest, AClosedContinueVideoLeavesTheOfferAndAWatchedOneContinuesTheRun) {
    ASSERT_EQ(CrashWithoutCoins(), GAMESTATE::CONTINUE_MENU) << "a loaded video alone offers the continue";
    EXPECT_TRUE(Ui().continueGameMenuWatchVideoButton->interactable);
    EXPECT_EQ(Ui().continueGameMenuWatchVideoHelpText->GetText(), "");

    ASSERT_TRUE(StartVideo("ContinueVideoButton"));
    EXPECT_EQ(State(), GAMESTATE::CONTINUE_MENU_REWARDED_AD);
    EXPECT_TRUE(MusicPaused());
    EXPECT_FALSE(Ui().MessageOverlayShowing());
    EXPECT_FALSE(CanClick("ContinueCloseButton")) << "the video covers the offer";
    Back();
    EXPECT_FALSE(Network().Playing()) << "the back key closes the video, as its close button does";
    EXPECT_EQ(State(), GAMESTATE::CONTINUE_MENU) << "and the game does not see the key";
    EXPECT_FALSE(MusicPaused());
    EXPECT_EQ(Count("Ad_Rewarded_Not_Completed"), 1);
    // Still 0: a closed video does not count as the previous rewarded ad.
    EXPECT_EQ(Data().GetPreviousRewardedAdTime(), 0);

    ASSERT_TRUE(StepUntilVideoLoaded()) << "the next video is asked for at once";
    ASSERT_TRUE(StartVideo("ContinueVideoButton"));
    ASSERT_TRUE(CloseVideo());
    EXPECT_EQ(State(), GAMESTATE::CONTINUE_MENU);
    EXPECT_EQ(GameManager::Instance().gameContinue, GAME_CONTINUE::WITH_REWARDED_VIDEO)
        << "marked for the video, not yet used";

    ASSERT_TRUE(StepUntilVideoLoaded());
    // The clock is fixed just before the video that is watched, so the stored time can be compared
    // with kNow exactly.
    HelperManager::SetUnixTimeOverride(kNow);
    ASSERT_TRUE(StartVideo("ContinueVideoButton"));
    // Stops after 5 of the 6 seconds, so a reward paid too early would show here. The wait that
    // follows allows 2 seconds for the last one.
    game.Step(static_cast<int>((kVideoSeconds - 1.0f) * kSecond));
    EXPECT_EQ(State(), GAMESTATE::CONTINUE_MENU_REWARDED_AD) << "a second before its end the video still plays";
    ASSERT_TRUE(StepUntilState(GAMESTATE::PLAYING_CONTINUE, 2 * kSecond));
    EXPECT_FALSE(Network().Playing());
    EXPECT_FALSE(MusicPaused());
    EXPECT_EQ(Wallet(), 0);
    EXPECT_EQ(Data().GetPreviousRewardedAdTime(), kNow);
    EXPECT_EQ(Count("Ad_Rewarded_Show"), 3);
    EXPECT_EQ(Count("Ad_Rewarded_Completed"), 1);
    EXPECT_EQ(Count("Game_Continue_With_Video"), 1);
}

// The wallet starts at 0, so it shows the gift's payouts alone: with a reward of 50 it reads 50
// after the opening, 50 after a closed video and 100 after a watched one.
TEST_F(RewardedVideoTest, AWatchedGiftVideoPaysTheGiftTwiceAndAClosedOneDoesNot) {
    HelperManager::SetUnixTimeOverride(kNow);
    RemindersAlreadyOn();
    SetCoins(0);
    Ui().MainMenuGiftClicked();
    ASSERT_TRUE(Click("GiftOpenButton"));
    ASSERT_TRUE(game.StepUntil([&] { return CanClick("GiftVideoButton") && CanClick("GiftBackButton"); },
                               6 * kSecond));
    // Read from the menu because the test does not fix the gift's size; the later amounts are
    // measured against it.
    const int reward = Ui().giftReward;
    ASSERT_EQ(Wallet(), reward);

    ASSERT_TRUE(StartVideo("GiftVideoButton"));
    EXPECT_EQ(State(), GAMESTATE::OPENING_GIFT_WITH_VIDEO);
    ASSERT_TRUE(CloseVideo());
    EXPECT_EQ(State(), GAMESTATE::OPENING_GIFT);
    EXPECT_EQ(Wallet(), reward) << "a closed video pays nothing";
    EXPECT_TRUE(Ui().giftMenuWatchVideoButton->Object().ActiveSelf()) << "the video is offered again";

    ASSERT_TRUE(StepUntilVideoLoaded());
    ASSERT_TRUE(StartVideo("GiftVideoButton"));
    // The five extra frames let the end of the video and its payout go through before the checks.
    game.Step(static_cast<int>(kVideoSeconds * kSecond) + 5);
    EXPECT_FALSE(Network().Playing());
    EXPECT_EQ(Wallet(), 2 * reward);
    // Unlike a closed video, a watched one does not return to OPENING_GIFT; the player leaves from
    // this state with the back button.
    EXPECT_EQ(State(), GAMESTATE::OPENING_GIFT_WITH_VIDEO);
    EXPECT_FALSE(CanClick("GiftVideoButton")) << "one double per gift";
    ASSERT_TRUE(game.StepUntil([&] { return CanClick("GiftBackButton"); }, 3 * kSecond));
    ASSERT_TRUE(Click("GiftBackButton"));
    EXPECT_EQ(State(), GAMESTATE::MAIN_MENU);
    EXPECT_EQ(Wallet(), 2 * reward);
}

// The purchase goes through PlayButton, which acts on the focused ball, and the test waits for the
// video itself instead of using StartVideo.
TEST_F(RewardedVideoTest, ABallPaidWithAVideoIsUnlockedByAWatchedOneAndNotByAClosedOne) {
    UIScrollView& carousel = *Ui().inventoryScrollView;
    carousel.FocusOnItemInstantly((*carousel.scrollviewItems)[kVideoBall], true, true);
    game.Step();
    // Looks the ball up anew at each call, so it gives the present state and not one kept from
    // before the video.
    const auto owned = [] { return PoolManager::Instance().GetInventoryObjectById(0, kVideoBall)->unlocked; };
    ASSERT_FALSE(owned());

    ASSERT_TRUE(Click("PlayButton"));
    ASSERT_TRUE(game.StepUntil([&] { return Network().Playing(); }, kSecond)) << "the purchase plays the video";
    EXPECT_TRUE(MusicPaused());
    ASSERT_TRUE(CloseVideo());
    EXPECT_FALSE(owned()) << "a closed video buys nothing";
    EXPECT_EQ(Ui().messageOverlayLabel->GetText(),
              LocalizationManager::Get("REWARDED_AD_FAILED") + " " + LocalizationManager::Get("TRY_AGAIN"));
    game.Step(4 * kSecond);  // the failure notice goes
    ASSERT_FALSE(Ui().MessageOverlayShowing());

    ASSERT_TRUE(StepUntilVideoLoaded());
    ASSERT_TRUE(Click("PlayButton"));
    ASSERT_TRUE(game.StepUntil([&] { return Network().Playing(); }, kSecond));
    game.Step(static_cast<int>(kVideoSeconds * kSecond) + 5);
    EXPECT_FALSE(Network().Playing());
    EXPECT_TRUE(owned()) << "a video watched to the end pays for the ball";
    EXPECT_FALSE(MusicPaused());
    // One of each after two videos, so neither was counted both ways.
    EXPECT_EQ(Count("Ad_Rewarded_Completed"), 1);
    EXPECT_EQ(Count("Ad_Rewarded_Not_Completed"), 1);
}

// The video expires during the half-second sponsor notice: the menu that
// asked for it must come back as after a closed video, and a new video is
// asked for.
TEST_F(RewardedVideoTest, AContinueVideoThatGoesAwayBeforeItPlaysLeavesTheOfferStanding) {
    ASSERT_EQ(CrashWithoutCoins(), GAMESTATE::CONTINUE_MENU);
    ExpectVideoGoneBeforeItPlays("ContinueVideoButton", GAMESTATE::CONTINUE_MENU_REWARDED_AD, GAMESTATE::CONTINUE_MENU);
    // The helper ends with a loaded video and a long lifetime again, so the same button has to
    // work a second time.
    ASSERT_TRUE(StartVideo("ContinueVideoButton")) << "and the next video plays";
}

TEST_F(RewardedVideoTest, AGiftVideoThatGoesAwayBeforeItPlaysOffersItAgain) {
    HelperManager::SetUnixTimeOverride(kNow);
    RemindersAlreadyOn();
    Ui().MainMenuGiftClicked();
    ASSERT_TRUE(Click("GiftOpenButton"));
    ASSERT_TRUE(game.StepUntil([&] { return CanClick("GiftVideoButton"); }, 6 * kSecond));
    // Read after the gift has opened and before the video is asked for, so a difference at the end
    // could only come from the video that never played.
    const int wallet = Wallet();
    ExpectVideoGoneBeforeItPlays("GiftVideoButton", GAMESTATE::OPENING_GIFT_WITH_VIDEO, GAMESTATE::OPENING_GIFT);
    EXPECT_TRUE(Ui().giftMenuWatchVideoButton->Object().ActiveSelf());
    EXPECT_EQ(Wallet(), wallet);
}

// The base's BeforeLaunch runs first, so that the dead address replaces whatever it put into
// serviceUrl and is not overwritten by it.
class UnreachableServiceTest : public AdsMenuFlow {
protected:
    std::string Catalogue() const override { return ""; }
    void BeforeLaunch() override {
        AdsMenuFlow::BeforeLaunch();
        // A loopback port nobody listens on.
        LaunchOptions::Get().serviceUrl = "http://127.0.0.1:" + std::to_string(velmora::testing::FreeLoopbackPort());
    }
};

TEST_F(UnreachableServiceTest, AServiceThatCannotBeReachedGivesNoVideoAndTheMenusSaySo) {
    game.Step(kSecond);
    ASSERT_NE(Ads().Network(), nullptr) << "the network starts all the same";
    EXPECT_FALSE(Ads().IsRewardedAdAvailable());
    // With no video to offer, the coins are what brings up the continue menu, where the disabled
    // video button can be looked at.
    SetCoins(30);
    ASSERT_TRUE(PlayUntilCrash());
    ASSERT_EQ(AfterCrash(), GAMESTATE::CONTINUE_MENU);
    EXPECT_FALSE(Ui().continueGameMenuWatchVideoButton->interactable);
    EXPECT_EQ(Ui().continueGameMenuWatchVideoHelpText->GetText(), LocalizationManager::Get("AD_NOT_AVAILABLE"));
}

// A failed load, with a service that cannot be reached and with none at all.
struct RetryCase {
    // Becomes the end of the test's name, so it must be unique and made of plain letters and
    // digits.
    const char* name;
    // When false, serviceUrl stays as the base fixture's BeforeLaunch left it.
    bool withServiceAddress;
    bool triesAgain;
};

class FailedLoadRetryTest : public AdsMenuFlow, public ::testing::WithParamInterface<RetryCase> {
protected:
    std::string Catalogue() const override { return ""; }
    void BeforeLaunch() override {
        AdsMenuFlow::BeforeLaunch();
        if (GetParam().withServiceAddress)
            LaunchOptions::Get().serviceUrl =
                "http://127.0.0.1:" + std::to_string(velmora::testing::FreeLoopbackPort());
    }
};

TEST_P(FailedLoadRetryTest, AFailedLoadTriesAgainOnItsOwnOnlyWhenAServiceCouldComeBack) {
    // The network pointer is tested first because Network() may only be used once there is one.
    ASSERT_TRUE(game.StepUntil(
        [&] { return Ads().Network() && Network().GetLoadState() == engine::DesktopAdNetwork::LoadState::Failed; },
        kSecond))
        << "the first load fails";
    // Past the network's own wait before it tries again.
    const int frames = static_cast<int>((Network().retrySeconds + 2.0) * kSecond);
    bool loadedAgain = false;
    // Steps one frame at a time because Loading may be brief, and a single long step could pass
    // over it and find Failed again. Without a retry the loop runs to its end, which is what shows
    // that nothing was tried. With a wait of 5 seconds it would watch for 7.
    for (int frame = 0; frame < frames && !loadedAgain; ++frame) {
        game.Step();
        loadedAgain = Network().GetLoadState() == engine::DesktopAdNetwork::LoadState::Loading;
    }
    EXPECT_EQ(loadedAgain, GetParam().triesAgain);
    // Holds for both cases: trying again brings no video while the service stays away.
    EXPECT_FALSE(Ads().IsRewardedAdAvailable());
}

// The lambda names the two tests by their case, ending in Unreachable and Offline, in place of 0
// and 1.
INSTANTIATE_TEST_SUITE_P(Services, FailedLoadRetryTest,
                         ::testing::Values(RetryCase{"Unreachable", true, true}, RetryCase{"Offline", false, false}),
                         [](const ::testing::TestParamInfo<RetryCase>& info) { return std::string(info.param.name); });

}  // namespace
