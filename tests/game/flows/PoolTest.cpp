/*
 * Checks the object pool in two settings: alone, with counted shared pointers, and inside a booted
 * headless game through its pool manager. The first tests build a small pool whose callbacks count
 * their calls, so filling, handing out and taking back can be followed by number. The later ones
 * boot a whole game per test, borrow track pieces and ball skins by kind or id, and give them back
 * under the same kind or id. They also ask the renderer what it would draw, look through the
 * tables of track pieces and balls, and boot twice on one save folder to see an unlock persist.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BootedGame.h"
#include "gameplay/pools/GenericPool.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderScene.h"
#include "platform/render/TrailRenderer.h"

namespace {

using Handle = std::shared_ptr<int>;

// A pool of numbered handles that counts its own callbacks. The callbacks hold this object's
// address, so an instance must stay where it was built: a copy would still count into the first
// one.
struct CountingPool {
    // The counters stand before the pool because members are built in order of declaration. The
    // pool runs its callbacks while it is being constructed, and counters declared after it would
    // be set back to 0 once it was full.
    int made = 0, disabled = 0, activated = 0, recycled = 0;
    // Each handle holds its serial number: the three made in advance are 0, 1 and 2. The hooks
    // follow in the order recycle, disable, activate; they share one signature, so swapping two
    // would still compile.
    GenericPool<Handle> pool{[this] { return std::make_shared<int>(made++); }, 3,
                             [this](Handle) { ++recycled; }, [this](Handle) { ++disabled; },
                             [this](Handle) { ++activated; }};
};

// The names of whatever the renderer would draw although its object is not
// out in the scene (an idle pool object, a hidden part).
template <class T>
std::vector<std::string> DrawnWhileHidden(const std::vector<T*>& drawn) {
    // Names are collected instead of a count, so a failed comparison prints which objects were at
    // fault.
    std::vector<std::string> names;
    for (const T* item : drawn)
        if (!item->IsActiveAndEnabled()) names.push_back(item->Object().Name());
    return names;
}

// Joins the three kinds of drawable into one list. The lists come from static calls on the render
// scene, so no game has to be passed in.
std::vector<std::string> AllDrawnWhileHidden() {
    std::vector<std::string> names = DrawnWhileHidden(engine::RenderScene::MeshRenderers());
    for (const std::string& n : DrawnWhileHidden(engine::RenderScene::ParticleSystems())) names.push_back(n);
    for (const std::string& n : DrawnWhileHidden(engine::RenderScene::Trails())) names.push_back(n);
    return names;
}

}  // namespace

// Follows one object through its whole trip and checks each counter after each step, which also
// shows what does not run: filling the pool activates nothing, since the count is 1 after the
// first Get.
TEST(GenericPool, FillsInAdvanceAndRunsTheHooksOnTheWayOutAndBack) {
    CountingPool c;
    EXPECT_EQ(c.made, 3);
    EXPECT_EQ(c.pool.Count(), 3u);
    EXPECT_EQ(c.disabled, 3) << "every new object is put to rest";
    Handle a = c.pool.Get();
    EXPECT_EQ(c.activated, 1);
    EXPECT_EQ(c.pool.Count(), 2u);
    // A return runs both the recycle and the disable hook, while the filling ran only the disable
    // hook. That is why disabled goes from 3 to 4 but recycled only from 0 to 1.
    c.pool.Return(a);
    EXPECT_EQ(c.recycled, 1);
    EXPECT_EQ(c.disabled, 4);
    EXPECT_EQ(c.pool.Count(), 3u);
}

TEST(GenericPool, RunningDryMakesNewObjectsThatStayInThePool) {
    CountingPool c;
    std::vector<Handle> out;
    // Five are taken from a pool of three: the first three empty it and the last two come from the
    // factory, which brings made from 3 to 5.
    for (int i = 0; i < 5; ++i) out.push_back(c.pool.Get());
    EXPECT_EQ(c.made, 5);
    for (const Handle& h : out) EXPECT_NE(h, nullptr);
    for (const Handle& h : out) c.pool.Return(h);
    EXPECT_EQ(c.pool.Count(), 5u) << "the pool keeps what it grew by";
}

// A double return must not put one object in the idle list twice, or two later callers would be
// given the same object.
TEST(GenericPool, AnObjectReturnedTwiceIsHeldOnce) {
    CountingPool c;
    Handle a = c.pool.Get();
    c.pool.Return(a);
    c.pool.Return(a);
    // Three were idle, one went out and one came back: 3 - 1 + 1 = 3. A second entry for the same
    // handle would make it 4.
    EXPECT_EQ(c.pool.Count(), 3u);
    std::vector<Handle> idle;
    c.pool.CopyTo(idle);
    // Shared pointers compare by address, so this counts the very object that was returned and not
    // one that holds an equal number.
    EXPECT_EQ(std::count(idle.begin(), idle.end(), a), 1);
}

TEST(GenericPool, APoolWithNeitherTemplateNorFactoryHandsOutNothing) {
    // Two objects are asked for, but with an empty factory there is nothing to make them with, so
    // the pool starts at 0 instead of failing.
    GenericPool<Handle> empty{GenericPool<Handle>::Factory{}, 2};
    EXPECT_EQ(empty.Count(), 0u);
    EXPECT_EQ(empty.Get(), nullptr);
    // A null handed back must not be stored, or a later Get would find an idle entry that is no
    // object.
    empty.Return(nullptr);
    EXPECT_EQ(empty.Count(), 0u);
}

TEST(GenericPool, ATemplateIsCopiedForEveryNewObject) {
    // The first argument is a value here and not a callable, which selects the pool that copies a
    // template. The third Get finds the two copies gone and must still yield 7.
    GenericPool<int> copies{7, 2};
    EXPECT_EQ(copies.Get(), 7);
    EXPECT_EQ(copies.Get(), 7);
    EXPECT_EQ(copies.Get(), 7) << "made anew once the two are out";
}

TEST(PoolManager, HandsOutActiveObjectsOfEachKindAndTakesThemBackInactive) {
    BootedGame b;
    ASSERT_TRUE(b.booted);
    for (INGAME_OBJECT kind : {INGAME_OBJECT::WALL, INGAME_OBJECT::WALL_ROOM_4, INGAME_OBJECT::COIN,
                               INGAME_OBJECT::JUMP, INGAME_OBJECT::SPIKES, INGAME_OBJECT::GOAL}) {
        SCOPED_TRACE(IngameObjectName(kind));
        // The count is read first and later checks are relative to it, so the test does not depend
        // on how many of a kind are made in advance.
        const size_t idle = b.Pools().IdleInGameObjectCount(kind);
        // With nothing idle, the unsigned idle - 1 below would wrap round to a huge number, so the
        // test stops here instead.
        ASSERT_GT(idle, 0u);
        engine::SceneObject* object = b.Pools().GetInGameObject(kind);
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(object->ActiveSelf());
        EXPECT_EQ(b.Pools().IdleInGameObjectCount(kind), idle - 1);
        // The kind goes back along with the object, and it has to be the kind the object was taken
        // under.
        b.Pools().ReturnInGameObject(kind, object);
        EXPECT_FALSE(object->ActiveSelf());
        EXPECT_EQ(b.Pools().IdleInGameObjectCount(kind), idle);
    }
    EXPECT_EQ(b.Pools().GetInGameObject(INGAME_OBJECT::WALL_ROOM_4)->Name(), "WallShape4");
}

TEST(PoolManager, IdleObjectsAndTheirHiddenPartsDrawNothing) {
    BootedGame b;
    ASSERT_TRUE(b.booted);
    EXPECT_EQ(AllDrawnWhileHidden(), std::vector<std::string>{}) << "after the pools are built";
    // Shape walls with lasers go back to the pool with their beams off and
    // while they fire.
    for (const float outFor : {0.5f, 2.0f}) {
        SCOPED_TRACE(outFor);
        engine::SceneObject* gates = b.Pools().GetInGameObject(INGAME_OBJECT::WALL_ROOM_2);
        engine::SceneObject* crossfire = b.Pools().GetInGameObject(INGAME_OBJECT::WALL_ROOM_5);
        ASSERT_TRUE(gates && crossfire);
        b.StepSeconds(outFor);
        b.Pools().ReturnInGameObject(INGAME_OBJECT::WALL_ROOM_2, gates);
        b.Pools().ReturnInGameObject(INGAME_OBJECT::WALL_ROOM_5, crossfire);
        // One frame runs after the return, so that something drawn only from the next update on
        // would be caught as well.
        b.Step();
        EXPECT_EQ(AllDrawnWhileHidden(), std::vector<std::string>{});
    }
}

TEST(PoolManager, EveryKindTheRunAsksForHasItsOwnEntry) {
    BootedGame b;
    ASSERT_TRUE(b.booted);
    std::vector<int> entries(kIngameObjectCount, 0);
    // Counts entries per kind, with the enum value as the index. A kind listed twice shows up as 2
    // and a forgotten one as 0, and both fail below.
    for (const IngameObject& entry : b.Pools().ingameObjects) ++entries[static_cast<size_t>(entry.type)];
    for (int kind = 0; kind < kIngameObjectCount; ++kind) {
        if (static_cast<INGAME_OBJECT>(kind) == INGAME_OBJECT::BOMB) continue;
        EXPECT_EQ(entries[static_cast<size_t>(kind)], 1) << IngameObjectName(static_cast<INGAME_OBJECT>(kind));
    }
    EXPECT_EQ(b.Pools().ingameObjects.front().type, INGAME_OBJECT::WALL) << "the demo room sizes itself by it";
}

TEST(PoolManager, LooksUpTheBallCollectionByIdIndexAndPurchase) {
    BootedGame b;
    ASSERT_TRUE(b.booted);
    PoolManager& pools = b.Pools();
    InventoryCategory* balls = pools.GetInventoryCategoryById(INVENTORY_CATEGORY_IDS::BALLS);
    ASSERT_NE(balls, nullptr);
    EXPECT_EQ(balls->objects.size(), 25u);
    EXPECT_EQ(pools.GetInventoryCategoryById(1), nullptr);
    EXPECT_EQ(pools.GetInventoryObjectByIndex(-1, 0), nullptr);
    EXPECT_EQ(pools.GetInventoryObjectByIndex(0, -1), nullptr);
    // The 25 balls have the indexes 0 to 24, so 25 is the first one past the end.
    EXPECT_EQ(pools.GetInventoryObjectByIndex(0, 25), nullptr);
    EXPECT_EQ(pools.GetInventoryObjectById(0, 99), nullptr);
    // Ids count from 0 and the enum names from 1, so id 24 is BALL_25.
    EXPECT_EQ(pools.GetInventoryObjectById(0, 24)->type, INVENTORY_OBJECT::BALL_25);

    const auto byVideo = pools.GetInventoryObjectIdsByPurchase(PURCHASE_ID::REWARDED_VIDEO);
    ASSERT_TRUE(byVideo.has_value());
    EXPECT_EQ(pools.GetInventoryObjectById(byVideo->first, byVideo->second)->purchaseId, PURCHASE_ID::REWARDED_VIDEO);
    // The ball's id doubles as its position in the list here. Every ball before it must have
    // another purchase kind, which proves that the lookup returns the first match.
    for (int i = 0; i < byVideo->second; ++i)
        EXPECT_NE(balls->objects[static_cast<size_t>(i)].purchaseId, PURCHASE_ID::REWARDED_VIDEO) << "the first one";
    EXPECT_FALSE(pools.GetInventoryObjectIdsByPurchase(PURCHASE_ID::THEME_COMMON).has_value());

    engine::SceneObject* skin = pools.GetInventoryObjectSceneObjectById(0, 3);
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(skin->ActiveSelf());
    pools.ReturnInventoryObjectSceneObjectById(0, 3, skin);
    EXPECT_FALSE(skin->ActiveSelf());
}

TEST(PoolManager, TheCollectionMixesCoinAndVideoPurchasesAndBallZeroIsFree) {
    BootedGame b;
    ASSERT_TRUE(b.booted);
    int coins = 0, videos = 0, free = 0;
    for (const InventoryObject& ball : b.Pools().GetInventoryCategoryById(0)->objects) {
        // A comparison adds 1 when it is true and 0 otherwise.
        free += ball.purchaseId == PURCHASE_ID::NONE;
        videos += ball.purchaseId == PURCHASE_ID::REWARDED_VIDEO;
        coins += ball.purchaseId == PURCHASE_ID::BALL_BASIC || ball.purchaseId == PURCHASE_ID::BALL_COMMON ||
                 ball.purchaseId == PURCHASE_ID::BALL_RARE;
    }
    EXPECT_EQ(b.Pools().GetInventoryObjectById(0, 0)->purchaseId, PURCHASE_ID::NONE);
    // Together with the line above, this makes ball 0 the only free one.
    EXPECT_EQ(free, 1);
    EXPECT_GE(coins, 10);
    EXPECT_GE(videos, 3);
}

TEST(PoolManager, AFreshInstallOwnsOnlyTheFirstBallAndAnUnlockSurvivesARestart) {
    const std::string folder = HeadlessGame::FreshFolder();
    {
        BootedGame first(7, folder);
        // Keeps the save folder when the first game is destroyed at the end of this block. The
        // second game has to find the unlock there.
        first.removeFolder = false;
        ASSERT_TRUE(first.booted);
        const auto& balls = first.Pools().GetInventoryCategoryById(0)->objects;
        for (const InventoryObject& ball : balls) EXPECT_EQ(ball.unlocked, ball.id == 0) << "ball " << ball.id;
        first.Pools().SetInventoryObjectUnlocked(0, 12, true);
        EXPECT_TRUE(first.Pools().GetInventoryObjectById(0, 12)->unlocked);
    }
    // The first game is gone by now, so the two never run on the same folder at once.
    BootedGame second(7, folder);
    ASSERT_TRUE(second.booted);
    EXPECT_TRUE(second.Pools().GetInventoryObjectById(0, 12)->unlocked);
    EXPECT_TRUE(second.Pools().GetInventoryObjectById(0, 0)->unlocked);
    // The neighbour of the unlocked ball is still locked, so the restart did not simply unlock
    // everything.
    EXPECT_FALSE(second.Pools().GetInventoryObjectById(0, 13)->unlocked);
}
