// The coin counter, the flying coin symbols and the gift menu through the
// headless game.
#include <cmath>

#include "MenuFlow.h"
#include "data/LocalizationManager.h"
#include "gameplay/pieces/Coin.h"
#include "services/AdManager.h"
#include "gameplay/pools/PoolManager.h"
#include "platform/physics/Collider.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/CanvasConfig.h"

namespace {

// Unix time in seconds. Tests that override the clock with it get exact gift waits, since stepping
// frames does not move it.
constexpr int64_t kNow = 1'800'000'000;

class CoinsAndGiftTest : public MenuFlow {
protected:
    // The counter's label, which must read the number and the coin picture.
    std::string CounterLabel() { return Ui().currencyAmountLabel->GetText(); }
    // Read from the display itself, so the expected texts follow whatever tag the counter uses.
    std::string CoinTag() { return Ui().FindCurrencyDisplay(Currency::TYPE::COINS)->bigTextSpriteTag; }

    // The counter's amounts, frame by frame from the change on (the first
    // step shows at once), until it settles on the wallet.
    std::vector<int> CountFrames(int maxFrames) {
        // The first entry is read before any Step, so the result holds at most maxFrames + 1
        // amounts.
        std::vector<int> shown{Ui().ShownCurrencyAmount()};
        for (int i = 0; i < maxFrames; ++i) {
            // Both parts are needed: the amount can match the wallet while the routine is still
            // active. That is why a change from 7 to 8 yields {8, 8}: the first 8 is on target,
            // and one more frame passes before the routine ends.
            if (!Ui().routineCurrencyCounterActive && Ui().ShownCurrencyAmount() == Wallet()) break;
            game.Step();
            shown.push_back(Ui().ShownCurrencyAmount());
        }
        return shown;
    }

    // Opens the gift from the main menu and waits until every button is in.
    void OpenGiftFromMainMenu() {
        Ui().MainMenuGiftClicked();
        ASSERT_EQ(State(), GAMESTATE::GIFT_MENU);
        ASSERT_TRUE(Click("GiftOpenButton"));
        ASSERT_EQ(State(), GAMESTATE::OPENING_GIFT);
        ASSERT_TRUE(game.StepUntil(
            [&] {
                // The button must be shown and its tween finished before a test can rely on it,
                // and the counter must have settled so that later counts start from the wallet's
                // amount.
                return Ui().gitMenuBackButton->ActiveSelf() && !engine::Tween::IsTweening(*Ui().gitMenuBackButton) &&
                       !Ui().routineCurrencyCounterActive && Ui().ShownCurrencyAmount() == Wallet();
            },
            6 * kSecond));
    }
};

TEST_F(CoinsAndGiftTest, AWalletChangeInTheMenusCountsUpInAtMostTwentyFrames) {
    SetCoins(100);
    ASSERT_EQ(CounterLabel(), "100" + CoinTag());
    Data().AddCurrency(35, Currency::TYPE::COINS, false);
    const std::vector<int> shown = CountFrames(40);
    // Steps of two from 100: 18 of them, the last one coin past the target
    // for a single frame, then the target itself.
    ASSERT_EQ(shown.size(), 19u);
    // Up to index 17 the entry at index i is 102 + 2 * i, so the last of these is 102 + 34 = 136.
    EXPECT_EQ(shown.front(), 102);
    EXPECT_EQ(shown[17], 136);
    EXPECT_EQ(shown.back(), 135);
    EXPECT_EQ(CounterLabel(), "135" + CoinTag());
}

TEST_F(CoinsAndGiftTest, AChangeOfOneCountsInOneStep) {
    SetCoins(7);
    Data().AddCurrency(1, Currency::TYPE::COINS, false);
    // One step, which the next frame finds on target.
    EXPECT_EQ(CountFrames(10), (std::vector<int>{8, 8}));
    Data().RemoveCurrency(1, Currency::TYPE::COINS, false);
    EXPECT_EQ(CountFrames(10), (std::vector<int>{7, 7}));
}

TEST_F(CoinsAndGiftTest, APickedUpCoinSendsTwoSymbolsThatEachCreditOneCoinAtOnce) {
    SetCoins(10);
    ASSERT_TRUE(Click("PlayButton"));
    ASSERT_TRUE(StepUntilState(GAMESTATE::PLAYING, 5 * kSecond));
    // Two symbols are expected for one coin below, so the doubler is checked first as a
    // precondition.
    ASSERT_TRUE(Ui().hasCoinDoubler);
    // The ball touches the nearest coin ahead of it on the track.
    GameManager& run = GameManager::Instance();
    const float ballZ = run.ball->GetTransform().Position().z;
    Coin* coin = nullptr;
    std::vector<Coin*> coins;
    run.coins->Object().GetComponentsInChildren(coins);
    for (Coin* c : coins) {
        const float z = c->GetTransform().Position().z;
        // Larger z is farther ahead. Of the coins not yet collected and beyond the ball, the one
        // with the smallest z wins.
        if (!c->Collected() && z > ballZ && (!coin || z < coin->GetTransform().Position().z)) coin = c;
    }
    ASSERT_NE(coin, nullptr) << "the level has coins";
    engine::Collider* ball = run.ball->GetComponentInChildren<engine::Collider>();
    ASSERT_NE(ball, nullptr);
    const int walletBefore = Wallet();
    // Calling the handler directly lets no frame pass, so the symbols below are still at their
    // starting points and the wallet is unchanged.
    coin->OnTriggerEnter(*ball);
    ASSERT_TRUE(coin->Collected());

    // Both symbols start where the coin was drawn on the bent track.
    std::vector<engine::SceneObject*> flying;
    // The group may also hold inactive symbols, so only active children count as flying.
    for (engine::Transform* child : Ui().flyingCurrencyGroup->Children())
        if (child->Object().ActiveSelf()) flying.push_back(&child->Object());
    ASSERT_EQ(flying.size(), 2u);
    const engine::Camera* camera = Ui().gameMainCamera ? Ui().gameMainCamera : engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const engine::Vector2 drawnAt = HelperManager::WorldToAnchoredCanvasPosition(
        coin->LastPickupPosition(), DIRECTION::CENTER, *camera, Ui().canvasMainConfig->scale);
    // Positions are measured from the canvas centre, so 540 and 960 are half of a 1080 by 1920
    // canvas.
    EXPECT_LT(std::abs(drawnAt.x), 540.0f) << "the coin ahead is on screen";
    EXPECT_LT(std::abs(drawnAt.y), 960.0f) << "the coin ahead is on screen";
    for (engine::SceneObject* symbol : flying) {
        const engine::Vector2 at = symbol->GetComponent<engine::ui::RectTransform>()->GetAnchoredPosition();
        EXPECT_NEAR(at.x, drawnAt.x, 0.5f);
        EXPECT_NEAR(at.y, drawnAt.y, 0.5f);
    }
    EXPECT_EQ(Wallet(), walletBefore) << "nothing is credited before a symbol arrives";

    // Each arrival adds one coin, shown at once, 0.8 to 1.55 s after the pick-up.
    std::vector<int> arrivals;
    // Frames are counted from the pick-up, starting at 1. The loop ends as soon as both coins are
    // credited, or after two seconds' worth of frames.
    for (int frame = 1; frame <= 2 * kSecond && Wallet() < walletBefore + 2; ++frame) {
        const int before = Wallet();
        game.Step();
        if (Wallet() != before) {
            arrivals.push_back(frame);
            // The two symbols must land in different frames: a joint arrival would raise the
            // wallet by two here and leave only one entry in arrivals.
            EXPECT_EQ(Wallet(), before + 1);
            EXPECT_EQ(Ui().ShownCurrencyAmount(), Wallet()) << "during a run the counter follows at once";
        }
    }
    ASSERT_EQ(arrivals.size(), 2u);
    for (int frame : arrivals) {
        // One frame of slack on either side absorbs the rounding of times to whole frames.
        EXPECT_GE(frame, static_cast<int>(0.8f * kSecond) - 1);
        EXPECT_LE(frame, static_cast<int>(std::ceil(1.55f * kSecond)) + 1);
    }
    EXPECT_EQ(CounterLabel(), std::to_string(walletBefore + 2) + CoinTag());
    for (engine::SceneObject* symbol : flying) EXPECT_FALSE(symbol->ActiveSelf()) << "back in its pool";
}

TEST_F(CoinsAndGiftTest, OpeningTheGiftPaysOneOfTheFourAmountsAndCountsTheCounterUp) {
    HelperManager::SetUnixTimeOverride(kNow);
    SetCoins(50);
    // Zero or less means the gift is ready; a positive value is the number of seconds left.
    ASSERT_LE(Data().GetTimeUntilNextGift(), 0) << "a fresh install can open its first gift at once";
    OpenGiftFromMainMenu();
    const int reward = Ui().giftReward;
    EXPECT_TRUE(reward == 25 || reward == 30 || reward == 35 || reward == 40) << reward;
    EXPECT_EQ(Wallet(), 50 + reward) << "the reward is in the wallet at once";
    EXPECT_EQ(Ui().giftMenuRewardLabel->GetText(), std::to_string(reward) + CoinTag());
    EXPECT_EQ(Ui().giftMenuOneMoreLabel->GetText(), LocalizationManager::Get("AD_NOT_AVAILABLE"));
    EXPECT_FALSE(Ui().giftMenuWatchVideoButton->interactable);
    EXPECT_FALSE(Ui().giftMenu3dGift->ActiveSelf()) << "the present has opened";
    ASSERT_TRUE(game.StepUntil([&] { return !Ui().routineCurrencyCounterActive; }, 3 * kSecond));
    EXPECT_EQ(Ui().ShownCurrencyAmount(), Wallet());
    EXPECT_EQ(CounterLabel(), std::to_string(50 + reward) + CoinTag());
}

TEST_F(CoinsAndGiftTest, TheNextGiftWaitsAMinuteAfterTheFirstAndAnHourAfterTheEleventh) {
    HelperManager::SetUnixTimeOverride(kNow);
    // With the reminders on, leaving the gift menu leads straight to the main menu and not to the
    // reminder offer.
    RemindersAlreadyOn();
    OpenGiftFromMainMenu();
    EXPECT_EQ(Data().GetOpenedGifts(), 1);
    // Opening took many frames, yet the whole minute remains because the overridden clock stands
    // still.
    EXPECT_EQ(Data().GetTimeUntilNextGift(), 60);
    ASSERT_TRUE(Click("GiftBackButton"));
    ASSERT_EQ(State(), GAMESTATE::MAIN_MENU);

    // Nine more gifts over the days that follow, then the eleventh here.
    int64_t now = kNow;
    // Nine passes bring the count from 1 to 10 without going through the menu. Each moves the
    // clock by 100,000 seconds, a little more than a day.
    for (int gift = 2; gift <= 10; ++gift) {
        now += 100'000;
        HelperManager::SetUnixTimeOverride(now);
        Data().AddOpenedGift();
    }
    // One more jump, to kNow + 1,000,000, puts the tenth gift's wait behind so that the menu can
    // open the eleventh.
    HelperManager::SetUnixTimeOverride(now + 100'000);
    OpenGiftFromMainMenu();
    EXPECT_EQ(Data().GetOpenedGifts(), 11);
    EXPECT_EQ(Data().GetTimeUntilNextGift(), 3600);
}

TEST_F(CoinsAndGiftTest, AGiftThatIsNotReadyDoesNotOpen) {
    HelperManager::SetUnixTimeOverride(kNow);
    Data().AddOpenedGift();  // one opened just now: the next in a minute
    SetCoins(5);
    Ui().GameEndMenuGiftClicked();
    ASSERT_EQ(State(), GAMESTATE::GIFT_MENU);
    // The button does take the click, so the refusal has to come from what the click triggers.
    ASSERT_TRUE(Click("GiftOpenButton"));
    // Two seconds of frames give a delayed opening time to show itself before the state is
    // checked.
    game.Step(2 * kSecond);
    EXPECT_EQ(State(), GAMESTATE::GIFT_MENU);
    EXPECT_EQ(Wallet(), 5);
    EXPECT_TRUE(Ui().giftMenu3dGift->ActiveSelf());
    // The one gift counted is the one added during set-up.
    EXPECT_EQ(Data().GetOpenedGifts(), 1);
}

TEST_F(CoinsAndGiftTest, TheBackKeyLeavesTheGiftMenuOnlyBeforeItIsOpened) {
    HelperManager::SetUnixTimeOverride(kNow);
    RemindersAlreadyOn();
    Ui().MainMenuGiftClicked();
    ASSERT_EQ(State(), GAMESTATE::GIFT_MENU);
    Back();
    EXPECT_EQ(State(), GAMESTATE::MAIN_MENU) << "the reminder offer is not due";
    EXPECT_FALSE(Ui().giftMenu->Object().ActiveSelf());
    EXPECT_TRUE(Ui().mainMenu->Object().ActiveSelf());

    Ui().MainMenuGiftClicked();
    ASSERT_TRUE(Click("GiftOpenButton"));
    Back();
    EXPECT_EQ(State(), GAMESTATE::OPENING_GIFT) << "while it opens, only the back button leads out";
    // Back is tried a second time once the button can be clicked, so the key is shown to do
    // nothing both during the opening and after it.
    ASSERT_TRUE(game.StepUntil([&] { return CanClick("GiftBackButton"); }, 6 * kSecond));
    Back();
    EXPECT_EQ(State(), GAMESTATE::OPENING_GIFT);
    ASSERT_TRUE(Click("GiftBackButton"));
    EXPECT_EQ(State(), GAMESTATE::MAIN_MENU);
    // Leaving the menu clears the reward.
    EXPECT_EQ(Ui().giftReward, 0);
}

TEST_F(CoinsAndGiftTest, AWatchedGiftVideoPaysTheRewardOnceMoreAndAClosedOneOffersItAgain) {
    HelperManager::SetUnixTimeOverride(kNow);
    RemindersAlreadyOn();
    SetCoins(0);
    OpenGiftFromMainMenu();
    const int reward = Ui().giftReward;
    // As the watch-video button leaves it while the video plays.
    GlobalManager::Instance().gameState = GAMESTATE::OPENING_GIFT_WITH_VIDEO;
    // Hidden by hand, so that finding it active again below proves the cancel handler brought it
    // back.
    Ui().giftMenuWatchVideoButton->Object().SetActive(false);
    // Raising the event directly gives the outcome of a video without playing one.
    AdManager::OnRewardedAdCancelled.Raise();
    EXPECT_EQ(State(), GAMESTATE::OPENING_GIFT);
    EXPECT_TRUE(Ui().giftMenuWatchVideoButton->Object().ActiveSelf()) << "the video is offered again";
    EXPECT_EQ(Wallet(), reward);

    // The cancellation put the state back to OPENING_GIFT, so the video state is set again before
    // the completion is raised.
    GlobalManager::Instance().gameState = GAMESTATE::OPENING_GIFT_WITH_VIDEO;
    AdManager::OnRewardedAdCompleted.Raise();
    // The same amount is paid a second time: a reward of 25 leaves 50 in a wallet that began at 0.
    EXPECT_EQ(Wallet(), 2 * reward);
    EXPECT_EQ(State(), GAMESTATE::OPENING_GIFT_WITH_VIDEO);
    // The wallet is credited at once but the counter takes frames to catch up, hence the wait.
    ASSERT_TRUE(game.StepUntil([&] { return Ui().ShownCurrencyAmount() == 2 * reward; }, 3 * kSecond));
    ASSERT_TRUE(Click("GiftBackButton"));
    EXPECT_EQ(State(), GAMESTATE::MAIN_MENU);
}

}  // namespace
