// The track's rows, spikes, pads, shape-wall blocks and goal are static:
// culling and the physics file them by place once they are switched on and
// trust them to stay put. A real run keeps that promise: through a level-100
// run, a crash, a paid continue that brings the passed rows back, and the
// run after it, neither ever finds a filed piece moved.
#include <gtest/gtest.h>

#include <memory>

#include "BootedGame.h"
#include "app/driver/AutoplayBot.h"
#include "app/frame/GameConfig.h"
#include "app/frame/GlobalManager.h"
#include "data/DataManager.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/CullIndex.h"
#include "platform/render/RenderScene.h"
#include "platform/render/Renderer.h"
#include "platform/render/ViewCulling.h"

namespace {

GAMESTATE State() { return GlobalManager::Instance().gameState; }

struct StaticChecks {
    StaticChecks() {
        engine::ViewCulling::SetCheckStatics(true);
        engine::PhysicsSystem::Get().SetCheckStatics(true);
        cullMovedBefore = engine::ViewCulling::StaticsMoved();
    }
    ~StaticChecks() { engine::ViewCulling::SetCheckStatics(false); }
    uint64_t CullMoved() const { return engine::ViewCulling::StaticsMoved() - cullMovedBefore; }
    uint64_t cullMovedBefore = 0;
};

}  // namespace

TEST(StaticPieces, FiledTrackPiecesStayPutThroughARunACrashAContinueAndTheNextRun) {
    BootedGame b(44);
    ASSERT_TRUE(b.booted);
    engine::Renderer culling(b.game.eng, engine::Renderer::Mode::CullOnly);
    StaticChecks checks;
    DataManager::Instance().AddCurrency(GameConfig::PRICE_GAME_CONTINUE * 2, Currency::TYPE::COINS, false);
    DataManager::Instance().SetPlayerLevel(100);

    auto bot = std::make_unique<AutoplayBot>();
    bot->takeContinues = true;
    ASSERT_TRUE(b.game.StepUntil([] { return State() == GAMESTATE::PLAYING; }, 60 * 30));
    b.StepSeconds(8.0f);
    ASSERT_EQ(State(), GAMESTATE::PLAYING) << "the bot plays on";
    EXPECT_GT(engine::RenderScene::Culling().FiledCount(), 100u) << "the track is filed";
    EXPECT_GT(engine::PhysicsSystem::Get().SettledCount(), 100u) << "and settled";

    // Without the bot's finger the ball runs straight into a wall.
    bot.reset();
    ASSERT_TRUE(b.game.StepUntil([] { return State() == GAMESTATE::CONTINUE_MENU; }, 60 * 30));
    bot = std::make_unique<AutoplayBot>();
    bot->takeContinues = true;
    ASSERT_TRUE(b.game.StepUntil([] { return State() == GAMESTATE::PLAYING_CONTINUE; }, 60 * 30));
    b.StepSeconds(6.0f);

    // Then home and another level from the start.
    bot.reset();
    ASSERT_TRUE(b.game.StepUntil([] { return State() == GAMESTATE::CONTINUE_MENU || State() == GAMESTATE::GAMEEND_MENU; },
                                 60 * 30));
    bot = std::make_unique<AutoplayBot>();
    DataManager::Instance().SetPlayerLevel(40);
    ASSERT_TRUE(b.game.StepUntil([] { return State() == GAMESTATE::PLAYING; }, 60 * 60));
    b.StepSeconds(6.0f);

    EXPECT_EQ(checks.CullMoved(), 0u) << "a filed renderer moved while it was on";
    EXPECT_EQ(engine::PhysicsSystem::Get().StaticsMoved(), 0u) << "a settled collider moved while it was on";
}
