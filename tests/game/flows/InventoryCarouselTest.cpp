// The ball carousel of the main menu in the booted game: what the centred
// ball shows, buying with coins and with a (stand-in) video, choosing a
// ball and playing with it, dragging and snapping, and the inventory panel
// that the coin counter opens.
#include <gtest/gtest.h>

#include <string>

#include "MenuFlow.h"
#include "data/InAppPurchaseManager.h"
#include "data/LocalizationManager.h"
#include "gameplay/pools/PoolManager.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include <cmath>
#include "services/AdManager.h"
#include "ui/UIScrollView.h"

namespace {

constexpr int kCoinBall = 1;    // 100 coins
constexpr int kVideoBall = 17;  // a video
// The distance between neighbouring balls in the content's own units. Centring ball n puts the
// content at -n * 360, so ball 24 sits at -8640.
constexpr float kCellWidth = 360.0f;

// The tests move the carousel by focusing or dragging, press its button, and read back what the
// button, the lock and the cells show. Ads are replaced by hooks that show nothing, so a test that
// starts a video has to raise its outcome on the AdManager itself.
class InventoryCarouselTest : public MenuFlow {
protected:
    void SetUp() override {
        MenuFlow::SetUp();
        // The boot connected the real ads; these stand in for a loaded video.
        saved = InAppPurchaseManager::hooks;
        InAppPurchaseManager::hooks.isRewardedAdAvailable = [this] { return videoLoaded; };
        InAppPurchaseManager::hooks.showRewardedAd = [] {};
    }
    void TearDown() override {
        // Restored while the fixture still exists, because the availability hook captures it.
        InAppPurchaseManager::hooks = saved;
        MenuFlow::TearDown();
    }

    UIScrollView& Carousel() { return *Ui().inventoryScrollView; }
    // Indexes the list by ball id, which works because the cells stand in id order. The list is
    // null once the menu is hidden, so call this only while the carousel is filled.
    UIScrollViewItem* Cell(int ball) { return (*Carousel().scrollviewItems)[ball]; }
    // Jumps without a scroll, then runs one frame before the caller reads the button or clicks it.
    void Focus(int ball) {
        Carousel().FocusOnItemInstantly(Cell(ball), true, true);
        game.Step();
    }
    // Gives -1 when no ball is focused, which no ball has as its id.
    int Centred() { return Ui().focusedScrollViewInventoryObject ? Ui().focusedScrollViewInventoryObject->id : -1; }
    std::string Icon() { return Ui().inventoryMenuSelectButtonIconLabel->GetText(); }
    std::string Price() { return Ui().inventoryMenuSelectButtonLabel->GetText(); }
    bool LockShown() { return Ui().lockIcon->ActiveInHierarchy(); }
    // The material tells whether a cell is shown as locked: "LockedBall" until the ball is owned,
    // then the ball's own, such as "BallCoral".
    std::string Material(int ball) {
        return Cell(ball)->itemObject->Object().GetComponent<engine::MeshRenderer>()->material->Name();
    }
    bool Owned(int ball) { return PoolManager::Instance().GetInventoryObjectById(0, ball)->unlocked; }
    float Content() { return Carousel().contentRect->anchoredPosition.x; }
    // A finger across the carousel, dx pixels, over the given frames.
    void Drag(float dx, int frames) {
        const engine::ui::Rect r = Carousel().scrollViewRect->ScreenRect();
        const engine::Vector2 from{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        // Down, each move and up get a frame of their own, so the carousel sees a movement spread
        // over time. The same dx over fewer frames is a faster swipe.
        engine::Input::Get().PushPointer({engine::PointerEvent::Type::Down, 0, from});
        game.Step();
        for (int i = 1; i <= frames; ++i) {
            // Positions are counted from the start, not added up, so rounding does not build up.
            // For dx = -100 over 12 frames, frame 6 is at -50 and frame 12 at -100, where the
            // finger is also lifted.
            engine::Input::Get().PushPointer(
                {engine::PointerEvent::Type::Move, 0, from + engine::Vector2(dx * i / frames, 0.0f)});
            game.Step();
        }
        engine::Input::Get().PushPointer({engine::PointerEvent::Type::Up, 0, from + engine::Vector2(dx, 0.0f)});
        game.Step();
    }
    std::string CoinPrice(int price) {
        return std::to_string(price) + InAppPurchaseManager::Instance().GetDefaultCurrency().bigTextSpriteTag;
    }

    InAppPurchaseManager::Hooks saved;
    bool videoLoaded = false;
};

}  // namespace

TEST_F(InventoryCarouselTest, AFreshPlayerSeesTheFirstBallCentredAndOwnedAndThePricesOfTheOthers) {
    ASSERT_EQ(Carousel().scrollviewItems->size(), 25u);
    EXPECT_EQ(Centred(), 0);
    EXPECT_EQ(Content(), 0.0f);
    EXPECT_EQ(Icon(), UIManager::ICON_PLAY);
    EXPECT_EQ(Price(), "");
    EXPECT_FALSE(LockShown());
    EXPECT_EQ(Material(0), "BallSnow");
    EXPECT_EQ(Material(kCoinBall), "LockedBall");
    EXPECT_EQ(Cell(kCoinBall)->itemButtonLabel->GetText(), CoinPrice(100));
    EXPECT_EQ(Cell(23)->itemButtonLabel->GetText(), CoinPrice(1)) << "a rare ball costs one coin";

    // The button shows either a price or an icon, never both: a coin ball has the price and an
    // empty icon, a video ball the ad icon and an empty price.
    Focus(kCoinBall);
    EXPECT_EQ(Price(), CoinPrice(100));
    EXPECT_EQ(Icon(), "");
    EXPECT_TRUE(LockShown());
    Focus(kVideoBall);
    EXPECT_EQ(Icon(), UIManager::ICON_WATCH_REWARDED_AD);
    EXPECT_EQ(Price(), "");
    EXPECT_TRUE(LockShown());
}

TEST_F(InventoryCarouselTest, ADragMovesOnAndTheCarouselSnapsOntoABallAndStopsAtBothEnds) {
    Drag(-100.0f, 12);  // a slow drag a little more than half a ball to the left
    game.Step(2 * kSecond);
    EXPECT_EQ(Centred(), 1);
    // Compared exactly, not within a tolerance: the snap has to end on the ball's position itself,
    // or small errors would stay behind after each drag.
    EXPECT_EQ(Content(), -kCellWidth) << "snapped exactly onto the ball";
    Drag(3000.0f, 10);  // far past the first ball
    game.Step(3 * kSecond);
    EXPECT_EQ(Centred(), 0);
    EXPECT_EQ(Content(), 0.0f);
    Drag(-6000.0f, 10);  // far past the last ball
    game.Step(4 * kSecond);
    EXPECT_EQ(Centred(), 24);
    EXPECT_EQ(Content(), -24 * kCellWidth);
}

TEST_F(InventoryCarouselTest, BuyingWithExactlyThePriceUnlocksSpinsAndThenPlaysWithThatBall) {
    SetCoins(100);
    Focus(kCoinBall);
    // The first click on the button buys and the second, further down, plays. It is the same
    // button, and what it does depends on whether the centred ball is owned.
    ASSERT_TRUE(Click("PlayButton"));
    EXPECT_EQ(Wallet(), 0);
    EXPECT_TRUE(Owned(kCoinBall));
    EXPECT_EQ(Material(kCoinBall), "BallCoral");
    EXPECT_EQ(Icon(), UIManager::ICON_PLAY);
    EXPECT_FALSE(LockShown());
    EXPECT_EQ(State(), GAMESTATE::MAIN_MENU) << "buying does not start a run";
    EXPECT_TRUE(engine::Tween::IsTweening(Cell(kCoinBall)->itemContainer->Object())) << "the spin";
    EXPECT_TRUE(engine::Tween::IsTweening(Cell(kCoinBall)->itemObject->Object())) << "the pulse";
    // Ownership and wallet have changed already; this wait is only for the show, the counter
    // running down and the spin coming to its end.
    game.Step(2 * kSecond);
    EXPECT_EQ(Ui().ShownCurrencyAmount(), 0) << "the counter counted down";
    EXPECT_FALSE(engine::Tween::IsTweening(Cell(kCoinBall)->itemContainer->Object()));

    ASSERT_TRUE(Click("PlayButton"));
    EXPECT_EQ(Data().GetPlayerBall(1), kCoinBall);
    ASSERT_TRUE(StepUntilState(GAMESTATE::PLAYING, 5 * kSecond));
    const auto* body = GameManager::Instance().ballSkin->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(body->material->Name(), "BallCoral") << "the run rolls the bought ball";
}

TEST_F(InventoryCarouselTest, OneCoinShortShakesTheButtonAndLeavesTheWallet) {
    SetCoins(99);
    Focus(kCoinBall);
    ASSERT_TRUE(Click("PlayButton"));
    EXPECT_EQ(Wallet(), 99);
    EXPECT_FALSE(Owned(kCoinBall));
    EXPECT_TRUE(engine::Tween::IsTweening(Ui().inventoryMenuSelectButtonRect->Object())) << "the shake";
    game.Step(kSecond);
    // The shake moves the button sideways, so it must finish at exactly 0 or repeated refusals
    // would push the button out of place.
    EXPECT_EQ(Ui().inventoryMenuSelectButtonRect->anchoredPosition.x, 0.0f) << "back in place";
    EXPECT_EQ(Price(), CoinPrice(100));
    EXPECT_EQ(State(), GAMESTATE::MAIN_MENU);
}

TEST_F(InventoryCarouselTest, AWatchedVideoUnlocksTheBallAndItsThanksStaysThreeSeconds) {
    videoLoaded = true;
    Focus(kVideoBall);
    ASSERT_TRUE(Click("PlayButton"));
    EXPECT_TRUE(Ui().MessageOverlayShowing());
    EXPECT_EQ(Ui().messageOverlayLabel->GetText(), LocalizationManager::Get("WORD_FROM_OUR_SPONSORS"));
    // The outcome arrives while the sponsor message is up. The thanks replaces that text in the
    // same overlay, and the end of the video must not close it.
    AdManager::OnRewardedAdCompleted.Raise();
    EXPECT_TRUE(Owned(kVideoBall));
    EXPECT_EQ(Ui().messageOverlayLabel->GetText(),
              LocalizationManager::Get("PURCHASE_OK") + " " + LocalizationManager::Get("THANK_YOU"));
    game.Step(2 * kSecond);
    EXPECT_TRUE(Ui().MessageOverlayShowing()) << "not taken down by the end of its own video";
    // Two seconds in, the message still stands; after four it is gone, which brackets the three
    // seconds.
    game.Step(2 * kSecond);
    EXPECT_FALSE(Ui().MessageOverlayShowing());
    EXPECT_EQ(Icon(), UIManager::ICON_PLAY);
}

TEST_F(InventoryCarouselTest, AVideoClosedEarlyOrMissingSaysSoAndTheBallStaysLocked) {
    const std::string failed = LocalizationManager::Get("REWARDED_AD_FAILED") + " " + LocalizationManager::Get("TRY_AGAIN");
    // Both ways to fail must read the same. With a video loaded the purchase waits until the
    // cancel is raised; with none it fails on the click, so nothing is raised. The ball stays
    // locked, so the second round can use it again.
    for (const bool loaded : {true, false}) {
        videoLoaded = loaded;
        Focus(kVideoBall);
        ASSERT_TRUE(Click("PlayButton"));
        if (loaded) AdManager::OnRewardedAdCancelled.Raise();
        EXPECT_TRUE(Ui().MessageOverlayShowing()) << loaded;
        EXPECT_EQ(Ui().messageOverlayLabel->GetText(), failed) << loaded;
        game.Step(2 * kSecond);
        EXPECT_TRUE(Ui().MessageOverlayShowing()) << loaded;
        // Lets the message run out, so that the next round cannot pass on the overlay of this one.
        game.Step(2 * kSecond);
        EXPECT_FALSE(Owned(kVideoBall));
        EXPECT_EQ(Icon(), UIManager::ICON_WATCH_REWARDED_AD);
    }
}

TEST_F(InventoryCarouselTest, ScrollingAwayDuringTheUnlockLetsItFinishOnTheBoughtBall) {
    SetCoins(100);
    Focus(kCoinBall);
    ASSERT_TRUE(Click("PlayButton"));
    // Scrolls away while spin and pulse are still running, so they have to finish on a cell that
    // is no longer centred.
    Drag(-200.0f, 6);
    game.Step(2 * kSecond);
    EXPECT_NE(Centred(), kCoinBall);
    EXPECT_EQ(Material(kCoinBall), "BallCoral");
    const engine::Vector3 turned = Cell(kCoinBall)->itemContainer->LocalEulerAngles();
    // The remainder gives the distance to the nearest whole turn, so 360 and 0 both pass, and
    // 359.8 counts as 0.2 off instead of far from zero.
    EXPECT_NEAR(std::abs(std::remainder(turned.y, 360.0f)), 0.0f, 0.5f) << "a whole turn, ended";
    EXPECT_NEAR(Cell(kCoinBall)->itemObject->localScale.x, 1.0f, 1e-3) << "the pulse came back";
}

TEST_F(InventoryCarouselTest, TheButtonOnAnotherOwnedBallChoosesItFirst) {
    PoolManager::Instance().SetInventoryObjectUnlocked(0, 3, true);
    Ui().HideMainMenu();
    Ui().ShowMainMenu();  // refilled, as each time the menu opens
    // Unlocking a ball does not choose it: the reopened menu still centres the player's current
    // ball.
    EXPECT_EQ(Centred(), 0);
    Focus(3);
    EXPECT_EQ(Icon(), UIManager::ICON_PLAY);
    // One click does both: it stores the centred ball as the player's and starts the run.
    ASSERT_TRUE(Click("PlayButton"));
    EXPECT_EQ(Data().GetPlayerBall(1), 3);
    ASSERT_TRUE(StepUntilState(GAMESTATE::PLAYING, 5 * kSecond));
}

TEST_F(InventoryCarouselTest, TheCoinCounterOpensThePanelAndBothBackWaysReturnToTheMainMenu) {
    // Two rounds, first the back key and then the button on the panel. The second also shows that
    // the panel opens again after it was closed.
    for (const bool key : {true, false}) {
        ASSERT_TRUE(Click("CurrencyButton"));
        EXPECT_EQ(State(), GAMESTATE::INVENTORY_MENU);
        EXPECT_TRUE(FindOnCanvas("InventoryMenu")->ActiveInHierarchy());
        EXPECT_FALSE(Ui().mainMenu->Object().ActiveInHierarchy());
        // The full set of 25 is expected in the panel and again in the main menu after the return,
        // so no cell may be lost or doubled on the way.
        EXPECT_EQ(Carousel().scrollviewItems->size(), 25u);
        EXPECT_EQ(Centred(), 0);
        if (key)
            Back();
        else
            ASSERT_TRUE(Click("InventoryBackButton"));
        game.Step(kSecond);
        EXPECT_EQ(State(), GAMESTATE::MAIN_MENU) << key;
        EXPECT_FALSE(FindOnCanvas("InventoryMenu")->ActiveInHierarchy());
        EXPECT_EQ(Carousel().scrollviewItems->size(), 25u);
    }
}

TEST_F(InventoryCarouselTest, HidingTheMenuGivesTheCellsAndBallsBackToTheirPools) {
    // The first ball is owned, so this click starts a run and hides the menu.
    ASSERT_TRUE(Click("PlayButton"));
    // Null rather than an empty list, so code that runs with the menu hidden has to check before
    // it looks up a cell.
    EXPECT_EQ(Carousel().scrollviewItems, nullptr);
    EXPECT_FALSE(Carousel().initialized);
    // The ball that rolls in the run has to be on the Player layer once the menu is gone.
    EXPECT_EQ(GameManager::Instance().ballSkin->layer, engine::Engine::Get().GetLayers().NameToLayer("Player"));
}
