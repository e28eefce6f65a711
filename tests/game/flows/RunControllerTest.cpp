// The run controller through a booted game: runs start, crash, continue and
// complete as the menus and the ball drive them, and the track it builds is
// the one its generator recorded, made of pooled objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BootedGame.h"
#include "app/frame/GlobalManager.h"
#include "data/DataManager.h"
#include "gameplay/ball/BallScript.h"
#include "gameplay/pieces/Coin.h"
#include "gameplay/pieces/JumpScript.h"
#include "gameplay/pieces/WallScript.h"
#include "platform/input/PanGesture.h"
#include "platform/physics/RigidBody.h"
#include "ui/UIManager.h"

namespace {

// Collects the run events in the order they are raised, so a test can check both what came first
// and how often. Events raised before construction are missed: a test about starting builds it
// before StartLevel, while the others build it afterwards to leave the start out of their counts.
// The handlers capture this, so a recorder must stay where it was built while it is attached.
struct RunEvents {
    std::vector<std::string> seen;
    std::vector<int64_t> scores;
    RunEvents() {
        GameManager::OnGameStarted.Attach(this, [this] { seen.push_back("started"); });
        GameManager::OnGameEnded.Attach(this, [this] { seen.push_back("ended"); });
        GameManager::OnGameContinued.Attach(this, [this] { seen.push_back("continued"); });
        GameManager::OnClearGameArea.Attach(this, [this] { seen.push_back("clear"); });
        // A score goes into both lists: seen shows where it fell among the other events, scores
        // keeps the values.
        GameManager::OnScoreUpdated.Attach(this, [this](int64_t s) {
            seen.push_back("score");
            scores.push_back(s);
        });
    }
    // The events are static and outlive the recorder. Without these calls the next event would
    // write into destroyed vectors. Whatever the constructor attaches has to be detached here.
    ~RunEvents() {
        GameManager::OnGameStarted.Detach(this);
        GameManager::OnGameEnded.Detach(this);
        GameManager::OnGameContinued.Detach(this);
        GameManager::OnClearGameArea.Detach(this);
        GameManager::OnScoreUpdated.Detach(this);
    }
    int Count(const std::string& name) const { return static_cast<int>(std::count(seen.begin(), seen.end(), name)); }
};

GAMESTATE State() { return GlobalManager::Instance().gameState; }

// Puts the ball somewhere without sweeping the way there.
void PutBall(GameManager& run, const engine::Vector3& at) {
    run.ball->GetTransform().localPosition = at;
    // Writing the position alone would leave the body its old path, and the next step could touch
    // pieces lying between the two places.
    if (auto* body = run.ball->GetComponent<engine::RigidBody>()) body->ClearPath();
}

size_t IdleCount(PoolManager& pools, INGAME_OBJECT kind) {
    return pools.IdleInGameObjectCount(kind);
}

class RunControllerTest : public ::testing::Test {
protected:
    // The game boots when the member b is constructed, before SetUp runs. A fatal failure here
    // keeps googletest from running the test body on a game that did not boot.
    void SetUp() override { ASSERT_TRUE(b.booted); }
    // The level to build is taken from the player's data, so it has to be set before InitGame.
    // This starts the run on the controller directly, without a click on the play button.
    void StartLevel(int level) {
        DataManager::Instance().SetPlayerLevel(level);
        b.Run().InitGame(false);
    }
    BootedGame b;
};

}  // namespace

TEST_F(RunControllerTest, TheDemoRoomIsAThirdOfTheRowPoolBehindAHiddenBall) {
    GameManager& run = b.Run();
    EXPECT_TRUE(run.demoMode) << "the menus ask for it once the pools are built";
    // A third of 660 rows is 220. The first of them stands at z -4, four units behind the ball at
    // 0.
    EXPECT_EQ(run.walls->ChildCount(), 660u / 3u);
    EXPECT_FLOAT_EQ(run.walls->GetChild(0)->localPosition.z, -4.0f);
    EXPECT_FALSE(run.goFirstWall->ActiveSelf());
    EXPECT_FLOAT_EQ(run.ball->GetTransform().localPosition.z, 0.0f);
}

TEST_F(RunControllerTest, StartingARunShowsScoreZeroFirstAndBuildsTheLevelFromThePools) {
    RunEvents events;
    StartLevel(2);
    GameManager& run = b.Run();
    ASSERT_FALSE(events.seen.empty());
    // The recorder was attached before the start, so the front entry is the very first event of
    // the run: the display is set to 0 before "started" is raised.
    EXPECT_EQ(events.seen.front(), "score");
    EXPECT_EQ(events.scores.front(), 0);
    EXPECT_EQ(events.Count("started"), 1);
    EXPECT_EQ(State(), GAMESTATE::PLAYING);
    EXPECT_EQ(run.gameMode, GAME_MODE::MODE_1);
    EXPECT_EQ(run.gameContinue, GAME_CONTINUE::NONE);
    EXPECT_FALSE(run.demoMode);
    EXPECT_EQ(run.currentLevel.id, 2);
    EXPECT_TRUE(run.goFirstWall->ActiveSelf());

    // The rows under the container are exactly the recorded ones: the demo
    // room went back to the pool first.
    ASSERT_EQ(run.walls->ChildCount(), run.wallPositions.size());
    // Compared index by index, so the rows must also hang under the container in the order they
    // were recorded. The row tests below rely on that order when they look at a row's predecessor.
    for (size_t i = 0; i < run.wallPositions.size(); ++i)
        EXPECT_EQ(run.walls->GetChild(i)->localPosition, run.wallPositions[i]);
    ASSERT_NE(run.currentLevelGoal, nullptr);
    EXPECT_FLOAT_EQ(run.currentLevelGoal->GetTransform().Position().z, run.currentLevelGoalPosition);
    // A level without rooms has its goal at 3 + 72 + 1 = 76, a level with rooms at 105.
    EXPECT_FLOAT_EQ(run.currentLevelGoalPosition, run.roomPositions.empty() ? 3.0f + 72.0f + 1.0f : 105.0f);
    // The goal belongs to no container, so emptying the containers does not reach it; the
    // controller has to give it back separately.
    EXPECT_EQ(run.currentLevelGoal->Parent(), nullptr);

    // The chosen ball's skin rides on the rolling part.
    ASSERT_NE(run.ballSkin, nullptr);
    EXPECT_EQ(run.ballSkin->Parent(), &run.ballRolling->Object());
    EXPECT_EQ(run.ballSkin->GetTransform().localScale, engine::Vector3(5.0f));
    EXPECT_EQ(run.ballSkin->layer, run.playerLayer0);
    EXPECT_EQ(run.ballInventoryObject->id, DataManager::Instance().GetPlayerBall(0));
}

// Walks the recorded track and looks up each piece in the container for its kind. The record mixes
// the kinds, so an index into it says nothing about a child's place; the exact position is the key
// instead.
TEST_F(RunControllerTest, ElementsSitInTheirContainersAsPlacedWithTheirJumpWalls) {
    StartLevel(40);
    GameManager& run = b.Run();
    size_t jumps = 0, coins = 0;
    for (const TrackPiece& piece : run.track.elements) {
        engine::Transform* container = piece.kind == INGAME_OBJECT::COIN   ? run.coins
                                       : piece.kind == INGAME_OBJECT::JUMP ? run.jumps
                                       : piece.kind == INGAME_OBJECT::SPIKES ? run.spikes
                                                                             : run.speedbursts;
        const auto& children = container->Children();
        const auto it = std::find_if(children.begin(), children.end(),
                                     [&](engine::Transform* t) { return t->localPosition == piece.position; });
        ASSERT_NE(it, children.end()) << IngameObjectName(piece.kind) << " at z " << piece.position.z;
        if (piece.kind == INGAME_OBJECT::JUMP) {
            ++jumps;
            JumpScript* jump = (*it)->Object().GetComponentInChildren<JumpScript>(true);
            ASSERT_NE(jump, nullptr);
            EXPECT_EQ(jump->JumpWallOn(), piece.jumpWallOn);
        }
        coins += piece.kind == INGAME_OBJECT::COIN;
    }
    // The search above accepts a container that also holds other pieces. Equal counts rule out
    // leftovers and pieces placed twice.
    EXPECT_EQ(run.jumps->ChildCount(), jumps);
    EXPECT_EQ(run.coins->ChildCount(), coins);
    // Without a jump on the level, the jump wall check in the loop would never have run.
    EXPECT_GT(jumps, 0u);
    // No room may begin before z 3 + 35 = 38.
    for (size_t i = 0; i < run.roomPositions.size(); ++i) EXPECT_GE(run.roomPositions[i].z, 3.0f + 35.0f);
}

// A row one step behind the row before it leaves the middle of its walls'
// front to that row; the first row of the demo room or of a run, and the
// first after a shape wall, show their whole front.
TEST_F(RunControllerTest, OnlyARowRightBehindAnotherLeavesItsFrontToIt) {
    struct Case {
        const char* what;
        int level;  // 0: the demo room
    };
    for (const Case& c : {Case{"demo room", 0}, Case{"level 40, with shape walls", 40}}) {
        SCOPED_TRACE(c.what);
        if (c.level > 0) StartLevel(c.level);
        GameManager& run = b.Run();
        ASSERT_GT(run.walls->ChildCount(), 30u);
        int whole = 0, behind = 0;
        for (size_t i = 0; i < run.walls->ChildCount(); ++i) {
            engine::Transform* row = run.walls->GetChild(i);
            // A row counts as following another only at a distance of exactly 1: rows at z -4 and
            // -3 make the second one "behind", while a larger gap makes it "whole". Row 0 has no
            // predecessor and is whole.
            const bool rowBefore = i > 0 && row->localPosition.z - run.walls->GetChild(i - 1)->localPosition.z == 1.0f;
            WallScript* script = row->Object().GetComponent<WallScript>();
            ASSERT_NE(script, nullptr);
            for (engine::SceneObject* front : script->fronts) {
                ASSERT_NE(front, nullptr);
                EXPECT_EQ(front->ActiveSelf(), !rowBefore) << "row " << i << " at z " << row->localPosition.z;
            }
            (rowBefore ? behind : whole) += 1;
        }
        EXPECT_GT(behind, 0);
        // The demo room has one whole row, its first. A level adds one for each room, so with two
        // rooms three whole rows are expected.
        EXPECT_EQ(whole, c.level > 0 ? 1 + static_cast<int>(run.roomPositions.size()) : 1);
    }
}

TEST_F(RunControllerTest, TheScoreNeverGoesDown) {
    StartLevel(1);
    RunEvents events;
    GameManager& run = b.Run();
    // The recorder came after the start, so the opening 0 is not in its list. Of these four calls,
    // 20 is dropped as lower and the second 50 as equal, and neither raises an event; 50 and 51
    // remain.
    run.SetScore(50);
    run.SetScore(20);
    run.SetScore(50);
    run.SetScore(51);
    EXPECT_EQ(run.score, 51);
    EXPECT_EQ(events.scores, (std::vector<int64_t>{50, 51}));
}

TEST_F(RunControllerTest, ACrashEndsTheRunAndTheEventFollowsNoSoonerThanThreeQuartersOfASecond) {
    StartLevel(1);
    GameManager& run = b.Run();
    b.StepSeconds(1.0f);
    RunEvents events;
    // Counted before the crash, because the explosion is taken from the pool as soon as the run
    // ends, not when the event follows.
    const size_t idleExplosions = IdleCount(b.Pools(), INGAME_OBJECT::FX_EXPLOSION);
    // The crash is played by hand, the ball first and then the controller, so the test needs no
    // obstacle on the track.
    run._ballScript->EndGame();
    run.EndGame();
    EXPECT_EQ(State(), GAMESTATE::GAME_END);
    EXPECT_EQ(IdleCount(b.Pools(), INGAME_OBJECT::FX_EXPLOSION), idleExplosions - 1) << "the explosion is out";
    int frames = 0;
    // 0.75 s at 60 frames a second is 45 frames, and two more are allowed for rounding. The limit
    // of 120 makes an event that never comes a failure instead of an endless loop.
    while (events.Count("ended") == 0 && frames < 120) {
        b.Step();
        ++frames;
    }
    EXPECT_EQ(events.Count("ended"), 1);
    EXPECT_GE(frames, 45) << "0.75 s at 60 frames a second";
    EXPECT_LE(frames, 47);
}

TEST_F(RunControllerTest, AContinueRestartsTheLevelWithRowsShownAndTheScoreKept) {
    StartLevel(3);
    GameManager& run = b.Run();
    // Long enough to earn a score and to leave rows behind the ball; both are asserted below, as
    // the test would prove nothing without them.
    b.StepSeconds(2.0f);
    const int64_t before = run.score;
    ASSERT_GT(before, 0);
    run._ballScript->EndGame();
    run.EndGame();
    // Rows the recycler hid behind the ball.
    size_t hidden = 0;
    for (engine::Transform* row : run.walls->Children()) hidden += !row->Object().ActiveSelf();
    EXPECT_GT(hidden, 0u);
    RunEvents events;
    run.ContinueGame();
    EXPECT_EQ(State(), GAMESTATE::PLAYING_CONTINUE);
    EXPECT_FLOAT_EQ(run.ball->GetTransform().localPosition.z, 0.0f);
    for (engine::Transform* row : run.walls->Children()) EXPECT_TRUE(row->Object().ActiveSelf());
    EXPECT_EQ(events.Count("continued"), 1);
    b.StepSeconds(0.5f);
    EXPECT_GE(run.score, before) << "distance is earned again on top of the score";
    // The ball is back at z 0, but its distance must not show as a fresh count from 0. With 10
    // points before the crash, the first score raised would have to be 11 or more.
    for (int64_t s : events.scores) EXPECT_GT(s, before);
}

TEST_F(RunControllerTest, ACoinTakenBeforeACrashStaysTakenAfterTheContinue) {
    StartLevel(1);
    GameManager& run = b.Run();
    ASSERT_GT(run.coins->ChildCount(), 0u);
    engine::SceneObject& coinPiece = run.coins->GetChild(0)->Object();
    Coin* coin = coinPiece.GetComponentInChildren<Coin>(true);
    ASSERT_NE(coin, nullptr);
    // A copy, as the ball is put in front of the same spot again after the continue.
    const engine::Vector3 at = coinPiece.GetTransform().localPosition;
    // Roll the ball into it from just before.
    PutBall(run, {at.x, 0.0f, at.z - 0.6f});
    b.Step(3);
    ASSERT_TRUE(coin->Collected());

    run._ballScript->EndGame();
    run.EndGame();
    b.StepSeconds(1.5f);  // the coin's flying symbols land
    // Read only after the flying symbols have landed. A payment still on its way would arrive
    // later and look like a second one.
    const int wallet = DataManager::Instance().GetCurrencyAmount(Currency::TYPE::COINS);
    EXPECT_GT(wallet, 0);
    run.ContinueGame();
    EXPECT_TRUE(coin->Collected());
    ASSERT_NE(coin->coin, nullptr);
    EXPECT_FALSE(coin->coin->ActiveSelf()) << "not shown again";
    // The ball has to pass the spot once more: an unchanged wallet means something only if the
    // coin could have been hit again.
    PutBall(run, {at.x, 0.0f, at.z - 0.6f});
    b.Step(3);
    b.StepSeconds(1.5f);  // any flying symbols land
    EXPECT_TRUE(coin->Collected());
    EXPECT_EQ(DataManager::Instance().GetCurrencyAmount(Currency::TYPE::COINS), wallet) << "nothing is paid twice";
}

TEST_F(RunControllerTest, CompletingALevelStartsTheNextWithTheScoreCarriedOver) {
    StartLevel(1);
    GameManager& run = b.Run();
    // Copied before the goal is reached, since the next level sets a goal position of its own.
    const float goalZ = run.currentLevelGoalPosition;
    PutBall(run, {run.lastWallX, 0.0f, goalZ - 0.3f});
    b.Step(3);
    EXPECT_EQ(State(), GAMESTATE::LEVEL_COMPLETED);
    const int64_t final = run._ballScript->score;
    EXPECT_GT(final, 0);
    ASSERT_TRUE(b.game.StepUntil([] { return State() == GAMESTATE::LEVELCOMPLETED_MENU; }, 120));
    EXPECT_EQ(DataManager::Instance().GetPlayerLevel(), 2) << "the menu raises the player level";
    // Attached on the menu, so the first score recorded is the one the next level shows.
    RunEvents events;
    UIManager::Instance().LevelCompletedPlayClicked();
    EXPECT_EQ(State(), GAMESTATE::PLAYING);
    EXPECT_EQ(run.currentLevel.id, 2);
    EXPECT_EQ(events.scores.front(), 0) << "the shown score restarts";
    b.StepSeconds(0.5f);
    // The display starts at 0 and then jumps past the old total: with 76 carried over, the score
    // must reach at least 77 within half a second.
    EXPECT_GT(run.score, final) << "and goes on from the last level's";
}

TEST_F(RunControllerTest, ClearingTheAreaReturnsEveryPieceToItsPool) {
    std::vector<size_t> idle;
    // Taken while the demo room is still out, so its 220 rows are added to the first entry to get
    // the full count. The index ties each number to its pool, and the comparison below uses the
    // same order.
    for (const IngameObject& entry : b.Pools().ingameObjects) idle.push_back(entry.pool->Count());
    // The demo room holds a third of the rows.
    idle[0] += 660 / 3;
    StartLevel(60);
    b.StepSeconds(0.5f);
    GameManager& run = b.Run();
    // Called in the middle of a run, with pieces of the level in use and no crash before it.
    run.ResetGameArea();
    for (size_t i = 0; i < idle.size(); ++i)
        EXPECT_EQ(b.Pools().ingameObjects[i].pool->Count(), idle[i]) << IngameObjectName(b.Pools().ingameObjects[i].type);
    EXPECT_EQ(run.walls->ChildCount() + run.coins->ChildCount() + run.jumps->ChildCount() +
                  run.speedbursts->ChildCount() + run.spikes->ChildCount(),
              0u);
    // Objects back in a pool can be handed out again, so a pointer kept here would lead to a piece
    // that is serving elsewhere.
    EXPECT_EQ(run.currentLevelGoal, nullptr);
    EXPECT_EQ(run.ballSkin, nullptr);
    EXPECT_EQ(run.ballInventoryObject, nullptr);
}

TEST_F(RunControllerTest, PauseAndUnpauseSwitchTheFingerOffAndOn) {
    StartLevel(1);
    GameManager& run = b.Run();
    ASSERT_NE(run._ballScript->panRecognizer, nullptr);
    run.Pause();
    EXPECT_FALSE(run._ballScript->panRecognizer->Enabled());
    run.Unpause();
    EXPECT_TRUE(run._ballScript->panRecognizer->Enabled());
}
