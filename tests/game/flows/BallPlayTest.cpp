// The ball and the track pieces in a booted game: distance scores, the
// finger steers, contacts act by the other collider's layer, pads and shape
// walls keep their state across a continue, effects come and go with their
// pools, and the goal lets the ball roll away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BootedGame.h"
#include "app/frame/GlobalManager.h"
#include "app/driver/AutoplayBot.h"
#include "data/DataManager.h"
#include "gameplay/ball/BallScript.h"
#include "gameplay/effects/CameraShake.h"
#include "gameplay/effects/ParticleFX.h"
#include "gameplay/effects/SoundFXScript.h"
#include "gameplay/pieces/Coin.h"
#include "gameplay/pieces/JumpScript.h"
#include "gameplay/pieces/SpeedScript.h"
#include "device/AudioManager.h"
#include "device/SoundBank.h"
#include "gameplay/pieces/WallShapeScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/BendController.h"
#include "platform/render/Camera.h"
#include "platform/core/Application.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/ButtonLocator.h"
#include "services/AchievementsManager.h"
#include "ui/UIManager.h"

namespace {

// Frames in one second of the 60 Hz step; it turns seconds into the frame limits that StepUntil
// takes.
constexpr int kSecond = 60;

GAMESTATE State() { return GlobalManager::Instance().gameState; }

int Layer(const char* name) { return engine::Engine::Get().GetLayers().NameToLayer(name); }

// Holds a booted game and reaches straight into its live objects. Contacts come about in two ways:
// PutBall and RollTo place the ball so that the physics finds them, while HandleContact reports
// one directly where the geometry does not matter.
class BallPlayTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, which would otherwise use managers of a
    // game that did not boot.
    void SetUp() override { ASSERT_TRUE(b.booted); }

    GameManager& Run() { return b.Run(); }
    BallScript& Ball() { return *Run()._ballScript; }

    // The level goes into the player data first, because InitGame builds the run from it. It skips
    // the play button and whatever that adds to a run.
    void StartLevel(int level) {
        DataManager::Instance().SetPlayerLevel(level);
        Run().InitGame(false);
    }

    // Puts the ball somewhere without sweeping the way there.
    void PutBall(const engine::Vector3& at) {
        Run().ball->GetTransform().localPosition = at;
        // Drops the path the body has gathered; otherwise the next physics step could still meet
        // walls between the old place and the new one.
        if (auto* body = Run().ball->GetComponent<engine::RigidBody>()) body->ClearPath();
    }

    // The centre of the gap of the row nearest to z.
    engine::Vector3 RowAt(float z) {
        // Needs at least one row. The comparison is strict, so a z exactly halfway between two
        // rows gives the one that comes first in the list.
        engine::Vector3 best = Run().wallPositions.front();
        for (const engine::Vector3& row : Run().wallPositions)
            if (std::fabs(row.z - z) < std::fabs(best.z - z)) best = row;
        return best;
    }

    // Reports a wall contact without needing a wall nearby. The second after it carries the game
    // from GAME_END on to the menu that follows, the continue offer or the game-end menu.
    void Crash() {
        Ball().HandleContact(Layer("Wall"));
        b.StepSeconds(1.0f);
    }

    // Rolls the ball up the gaps to z, a few units a frame, so that the
    // recycler behind it switches off the rows passed, as in play.
    void RollTo(float z) {
        // The loop counts its own z, as the ball also rolls forward by itself in each step. From 0
        // to 20 it places the ball at 0, 3 and so on up to 18; min then caps the next value at 20
        // and the loop ends. With the ball already past z it does nothing.
        for (float at = Run().ball->GetTransform().Position().z; at < z; at = std::min(at + 3.0f, z)) {
            PutBall({RowAt(at).x, 0.0f, at});
            b.Step();
        }
        // The loop stops before it places the ball at z itself, so this last placement makes the
        // end exact whatever the distance was.
        PutBall({RowAt(z).x, 0.0f, z});
        b.Step();
    }

    // Rows that are switched off or whose walls would not stop the ball.
    std::vector<float> RowsDown() {
        // Gives the z of each such row instead of a count, so that a failed comparison with an
        // empty list prints which rows are down.
        std::vector<float> down;
        for (engine::Transform* row : Run().walls->Children()) {
            bool standing = row->Object().ActiveInHierarchy();
            // One wall with its collider off is enough to count the row as down, even if the row
            // is still visible. Children without a collider have no say.
            for (engine::Transform* wall : row->Children())
                if (auto* collider = wall->Object().GetComponent<engine::Collider>())
                    standing = standing && collider->IsActiveAndEnabled();
            if (!standing) down.push_back(row->localPosition.z);
        }
        return down;
    }

    // Rolls on a little past the starting walls, then holds a finger far to
    // the left: the first row's wall must stop the ball beside its gap.
    void ExpectTheWallsStopAHardSteer() {
        // A failed ASSERT in here leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(b.game.StepUntil([&] { return Run().ball->GetTransform().Position().z > 4.5f; }, kSecond));
        engine::Input& input = engine::Input::Get();
        const engine::Vector2 down{270.0f, 700.0f};
        input.PushPointer({engine::PointerEvent::Type::Down, 0, down});
        b.Step();
        // 30 % of the 540-pixel width is 162 pixels, so the finger goes from x 270 to 108, which
        // is full steering to the left.
        input.PushPointer({engine::PointerEvent::Type::Move, 0, down - engine::Vector2(0.3f * 540.0f, 0.0f)});
        // Waits for GAME_END itself and not for the menu after it, so the ball is still where the
        // wall stopped it when its position is read.
        const bool crashed = b.game.StepUntil([] { return State() == GAMESTATE::GAME_END; }, 2 * kSecond);
        // Lifted before the assertion, so that a failure does not leave a finger held down for
        // whatever runs next.
        input.PushPointer({engine::PointerEvent::Type::Up, 0, down});
        b.Step();
        ASSERT_TRUE(crashed) << "the ball left the track";
        const engine::Vector3 at = Run().ball->GetTransform().Position();
        // The gap reaches 2.75 to either side of its centre; one unit more allows for the wall
        // beside it. A ball that slipped through the walls would be farther out.
        EXPECT_LT(std::fabs(at.x - RowAt(at.z).x), 2.75f + 1.0f) << "stopped by a wall beside the gap, at z " << at.z;
    }

    // Searches all loaded scenes. The effect tests count on a pooled effect not being found while
    // it rests, so an empty list means that everything has gone back to its pool.
    template <class T>
    std::vector<T*> Live() {
        std::vector<T*> found;
        for (engine::Scene* scene : engine::Engine::Get().Scenes().LoadedScenes()) scene->FindObjectsOfType(found);
        return found;
    }

    // Made anew for each test, so levels, coins and scores do not carry over from one test to
    // another.
    BootedGame b;
};

}  // namespace

TEST_F(BallPlayTest, FortyUnitsScoreTheLevelNumberTimesTen) {
    for (const int level : {1, 5}) {
        StartLevel(level);
        const engine::Vector3 row = RowAt(39.9f);
        // Just short of 40, so that a single frame crosses the mark: at speed 8 a frame covers 8 /
        // 60 = 0.133 units, which takes the ball from 39.9 to about 40.03.
        PutBall({row.x, 0.0f, 39.9f});
        b.Step();
        ASSERT_EQ(State(), GAMESTATE::PLAYING);
        ASSERT_GE(Run().ball->GetTransform().Position().z, 40.0f);
        // Rules out pad bonuses, so the score below comes from the distance alone: 10 at level 1
        // and 50 at level 5.
        EXPECT_EQ(Ball().bonusScore, 0);
        EXPECT_EQ(Run().score, 10 * level) << "level " << level;
    }
}

TEST_F(BallPlayTest, AFingerHeldAwayFromWhereItWentDownKeepsSteeringUntilLifted) {
    StartLevel(1);
    b.Step();
    engine::Input& input = engine::Input::Get();
    const engine::Vector2 down{100.0f, 700.0f};
    input.PushPointer({engine::PointerEvent::Type::Down, 0, down});
    b.Step();
    // 30 % of the 540-pixel phone screen to the right: full steering.
    input.PushPointer({engine::PointerEvent::Type::Move, 0, down + engine::Vector2(0.3f * 540.0f, 0.0f)});
    b.Step();
    EXPECT_FLOAT_EQ(Ball().movementAmount, 0.65f);
    const float x0 = Run().ball->GetTransform().Position().x;
    // No pointer event is sent for these frames. Steering must therefore come from the distance to
    // where the finger went down, not from its movement since the last frame.
    b.Step(2);  // the finger rests where it is
    EXPECT_FLOAT_EQ(Ball().movementAmount, 0.65f);
    const float x1 = Run().ball->GetTransform().Position().x;
    EXPECT_GT(x1, x0);
    // Sideways speed is the movement amount times 24 units a second, so two frames make 2 * 0.65 *
    // 24 / 60 = 0.52 units.
    EXPECT_NEAR(x1 - x0, 2.0f * 0.65f * 24.0f / 60.0f, 1e-3f) << "two frames of full steering";

    input.PushPointer({engine::PointerEvent::Type::Up, 0, down + engine::Vector2(0.3f * 540.0f, 0.0f)});
    b.Step();
    EXPECT_EQ(Ball().movementAmount, 0.0f);
    const float lifted = Run().ball->GetTransform().Position().x;
    b.Step(3);
    EXPECT_FLOAT_EQ(Run().ball->GetTransform().Position().x, lifted) << "no sideways drift without a finger";
}

TEST_F(BallPlayTest, ContactsActByTheLayerOfTheOtherCollider) {
    struct Case {
        const char* layer;
        bool crashes, jumps, bursts;
    };
    // One row for each layer, with the effects it must have. The last two and the coin must change
    // nothing about the ball's run.
    const Case cases[] = {
        {"Wall", true, false, false},       {"FirstWall", true, false, false}, {"WallShape", true, false, false},
        {"Jump", false, true, false},       {"SpeedBurst", false, false, true}, {"Coin", false, false, false},
        {"WallShapeTrigger", false, false, false}, {"Default", false, false, false},
    };
    const int level = 3;
    for (const Case& c : cases) {
        // Each case gets a new run, since a crash ends the run and a jump or burst would still
        // show in the next case.
        StartLevel(level);
        b.Step();
        Ball().HandleContact(Layer(c.layer));
        b.Step();
        EXPECT_EQ(State() == GAMESTATE::GAME_END, c.crashes) << c.layer;
        EXPECT_EQ(Ball().jumping, c.jumps) << c.layer;
        EXPECT_EQ(Ball().burstSpeed > 0.0f, c.bursts) << c.layer;
        // Pads pay ten times the level, so 30 here; crashes and the other layers pay nothing.
        EXPECT_EQ(Ball().bonusScore, c.jumps || c.bursts ? 10 * level : 0) << c.layer;
        if (c.crashes) {
            EXPECT_FALSE(Ball().sphereCollider->Enabled()) << c.layer;
            EXPECT_EQ(Ball().forwardSpeed, 0.0f) << c.layer;
            EXPECT_FALSE(Ball().ballRolling->Object().ActiveSelf()) << "the ball is hidden behind its explosion";
        }
        // Lets the crash, jump or burst run its course before the next case starts a level over
        // it.
        b.StepSeconds(1.0f);
    }
}

// The demo track rolls behind the main menu, so its contacts must neither end anything nor score.
TEST_F(BallPlayTest, NothingTheBallTouchesCountsBehindTheMenus) {
    ASSERT_EQ(State(), GAMESTATE::MAIN_MENU);
    for (const char* layer : {"Wall", "Jump", "SpeedBurst"}) Ball().HandleContact(Layer(layer));
    EXPECT_EQ(State(), GAMESTATE::MAIN_MENU);
    EXPECT_FALSE(Ball().jumping);
    EXPECT_EQ(Ball().bonusScore, 0);
}

TEST_F(BallPlayTest, RollingStraightOnEndsTheRunAtTheFirstRowWhoseGapHasMovedAway) {
    StartLevel(1);
    // The ball keeps to x = 0; the walk takes the gap away after ten rows.
    const engine::Vector3* blocking = nullptr;
    // The ball reaches 0.45 to each side and the gap 2.75 from its centre. A row blocks x = 0 once
    // its gap is more than 2.3 off: at 2.4 the sum is 2.85 and it blocks, at 2.2 it is 2.65 and
    // the ball passes.
    for (const engine::Vector3& row : Run().wallPositions)
        if (std::fabs(row.x) + 0.45f > 2.75f) {
            // Points into the run's own list, so it holds only as long as that list is not
            // rebuilt.
            blocking = &row;
            break;
        }
    ASSERT_NE(blocking, nullptr);
    ASSERT_TRUE(b.game.StepUntil([] { return State() == GAMESTATE::GAME_END; }, 20 * kSecond));
    // The wall's near face is 0.5 before the row's centre and the ball's centre stops 0.45 before
    // that. For a row at z 40 that is about 39.05.
    const float face = blocking->z - 0.5f;
    EXPECT_NEAR(Run().ball->GetTransform().Position().z, face - 0.45f, 0.3f) << "stopped at that row's face";
}

TEST_F(BallPlayTest, AJumpKeepsTheBallOutOfReachForItsFlightAndLandsWithAShake) {
    StartLevel(1);  // speed 8: contacts come back after 0.224 s
    b.Step();
    Ball().HandleContact(Layer("Jump"));
    EXPECT_FALSE(Ball().sphereCollider->Enabled());
    EXPECT_NEAR(Ball().AirborneSecondsLeft(), 0.224f, 1e-3f);
    int frames = 0;
    // The frame limit keeps a jump that does not land from hanging the test.
    while (Ball().jumping && frames < kSecond) {
        Ball().HandleContact(Layer("Jump"));  // a second pad in the air is ignored
        b.Step();
        ++frames;
    }
    // 0.224 s times 60 is 13.4 frames, and the landing falls on a whole frame, so 14. The extra
    // contacts sent on each of them must not lengthen the flight.
    EXPECT_NEAR(frames, 14, 1);
    EXPECT_TRUE(Ball().sphereCollider->Enabled());
    EXPECT_EQ(Ball().bonusScore, 10) << "one bonus for the one jump";
    EXPECT_TRUE(Ball().cameraShake->shakeActive) << "the landing shakes the camera";
}

TEST_F(BallPlayTest, TenPadsOfAKindInOneRunEarnTheirAchievementAndACrashStartsTheCountAgain) {
    std::vector<ACHIEVEMENT> earned;
    AchievementsManager::onUnlockReached = [&](ACHIEVEMENT a) { earned.push_back(a); };
    // The callback is static and refers to the local list, so it has to be cleared on every way
    // out, also when an assertion leaves the test early.
    struct Unplug {
        ~Unplug() { AchievementsManager::onUnlockReached = nullptr; }
    } unplug;
    DataManager::Instance().AddCurrency(100, Currency::TYPE::COINS, false);  // so that a continue is offered
    StartLevel(1);
    b.Step();
    auto jump = [&](int times) {
        for (int i = 0; i < times; ++i) {
            Ball().HandleContact(Layer("Jump"));
            // Waits for the landing, because a contact made in the air is ignored and would not
            // count as another pad.
            b.game.StepUntil([&] { return !Ball().jumping; }, kSecond);
            PutBall({0.0f, 0.0f, 1.0f});  // stay in the starting corridor
        }
    };
    jump(9);
    Crash();
    ASSERT_EQ(State(), GAMESTATE::CONTINUE_MENU);
    Run().ContinueGame();
    // Eighteen jumps in all, yet the count starts again at the crash, so this stops one short of
    // ten.
    jump(9);
    EXPECT_TRUE(earned.empty()) << "nine and nine, with a crash between";
    jump(1);
    // No frames are stepped between these, as a burst contact counts even while another burst is
    // on.
    for (int i = 0; i < 10; ++i) Ball().HandleContact(Layer("SpeedBurst"));
    // Goes beyond ten to show that the achievement is reported once and not again for each further
    // jump.
    jump(3);
    EXPECT_EQ(earned, (std::vector<ACHIEVEMENT>{ACHIEVEMENT::JUMP_10, ACHIEVEMENT::BOOST_10}));
}

TEST_F(BallPlayTest, APadsWallStaysDownForTheRestOfTheRunAlsoAfterAContinue) {
    // A pad with its wall up that the ball can roll straight onto: the rows
    // before it leave the pad's x free.
    auto reachable = [&](const engine::Vector3& at) {
        // Checks the rows around the last two units before the pad, the stretch the ball is rolled
        // along below. The limit of 2.7 leaves 0.05 to spare inside the real half gap of 2.75.
        for (float dz : {0.0f, 1.0f, 2.0f})
            if (std::fabs(RowAt(at.z - dz).x - at.x) + 0.45f > 2.7f) return false;
        return true;
    };
    JumpScript* pad = nullptr;
    // The search stops at the first level with a fitting pad, so that level is the one still
    // loaded and the pointer belongs to the current run.
    for (int level = 6; level < 60 && !pad; ++level) {
        StartLevel(level);
        for (engine::Transform* piece : Run().jumps->Children()) {
            JumpScript* jump = piece->Object().GetComponentInChildren<JumpScript>();
            if (jump && jump->JumpWallOn() && reachable(jump->Object().GetTransform().Position())) pad = jump;
        }
    }
    ASSERT_NE(pad, nullptr);
    DataManager::Instance().AddCurrency(100, Currency::TYPE::COINS, false);  // so that a continue is offered
    const engine::Vector3 at = pad->Object().GetTransform().Position();
    PutBall({at.x, 0.0f, at.z - 2.0f});
    ASSERT_TRUE(b.game.StepUntil([&] { return Ball().jumping; }, kSecond));
    // Hitting the pad switches off only the wall's collider; its object stays active, so the wall
    // is harmless but still drawn.
    EXPECT_FALSE(pad->jumpWallCollider->Enabled());
    EXPECT_TRUE(pad->jumpWall->ActiveSelf()) << "the wall stays in sight";

    Crash();
    ASSERT_EQ(State(), GAMESTATE::CONTINUE_MENU);
    Run().ContinueGame();
    EXPECT_FALSE(pad->jumpWallCollider->Enabled());
    // Straight at the wall, on the ground this time: it no longer counts.
    const engine::Vector3 wall = pad->jumpWall->GetTransform().Position();
    // Close to the wall, so the 0.2 s that follow are enough to pass it. If it still counted, the
    // run would end here and the state check would fail.
    PutBall({wall.x, 0.0f, wall.z - 0.9f});
    b.StepSeconds(0.2f);
    EXPECT_EQ(State(), GAMESTATE::PLAYING_CONTINUE);
    EXPECT_GT(Run().ball->GetTransform().Position().z, wall.z);
}

TEST_F(BallPlayTest, RowsAndShapeWallsLeftBehindAreHiddenAndComeBackAfterAContinue) {
    StartLevel(2);  // one shape wall
    ASSERT_EQ(Run().roomPositions.size(), 1u);
    const float exitZ = Run().roomPositions[0].z + 27.0f;
    AutoplayBot bot;
    // Keeps the bot to steering; the crash and the continue further down are left to the test.
    bot.handleMenus = false;
    ASSERT_TRUE(b.game.StepUntil([&] { return Run().ball->GetTransform().Position().z > exitZ + 10.0f; }, 20 * kSecond));
    ASSERT_EQ(State(), GAMESTATE::PLAYING);
    const float ballZ = Run().ball->GetTransform().Position().z;
    WallShapeScript* room = Live<WallShapeScript>().front();
    EXPECT_FALSE(room->group->ActiveSelf()) << "passed: its obstacles are hidden";
    for (engine::Transform* row : Run().walls->Children()) {
        const float z = row->localPosition.z;
        // Rows from ten units behind the ball up to the ball itself are not checked, as they may
        // be in either state. With the ball at 100, those below 90 must be off and those above 100
        // on.
        if (z < ballZ - 10.0f) {
            EXPECT_FALSE(row->Object().ActiveSelf()) << "row at " << z;
        } else if (z > ballZ) {
            EXPECT_TRUE(row->Object().ActiveSelf()) << "row at " << z;
        }
    }

    DataManager::Instance().AddCurrency(100, Currency::TYPE::COINS, false);  // so that a continue is offered
    Crash();
    ASSERT_EQ(State(), GAMESTATE::CONTINUE_MENU);
    Run().ContinueGame();
    EXPECT_TRUE(room->group->ActiveSelf());
    // Covers the whole track, not just the part ahead, since the ball may be set back to a row it
    // had passed.
    for (engine::Transform* row : Run().walls->Children()) EXPECT_TRUE(row->Object().ActiveSelf());
}

TEST_F(BallPlayTest, EveryRowStandsAfterAContinueWhereverTheBallCrashed) {
    for (const float crashZ : {12.0f, 20.0f, 28.0f, 36.0f, 55.0f}) {
        SCOPED_TRACE(crashZ);
        // Given again in each round, because each round pays for a continue.
        DataManager::Instance().AddCurrency(100, Currency::TYPE::COINS, false);  // so that a continue is offered
        StartLevel(1);
        RollTo(crashZ);
        ASSERT_EQ(State(), GAMESTATE::PLAYING);
        // Guards the check after the continue: if no row had been switched off, finding them all
        // standing would prove nothing.
        ASSERT_FALSE(RowsDown().empty()) << "the rows passed are off before the crash";
        Crash();
        ASSERT_EQ(State(), GAMESTATE::CONTINUE_MENU);
        // Paid as the button pays, which stops the offer's countdown: one left
        // running would end a later run from behind with a game-end menu.
        UIManager::Instance().ContinueGameMenuContinueWithCurrencyClicked();
        ASSERT_EQ(State(), GAMESTATE::PLAYING_CONTINUE);
        // A few frames, so that a recycler still working from the old ball position would have the
        // time to switch rows off again.
        b.Step(5);
        EXPECT_EQ(RowsDown(), std::vector<float>{});
        ExpectTheWallsStopAHardSteer();
        // The hard steer ended in another crash; its menu change has to be over before the next
        // round starts a level.
        b.StepSeconds(1.0f);
    }
}

TEST_F(BallPlayTest, EveryRowStandsInTheDemoRoomAndTheNextRunAfterAnEarlyCrash) {
    StartLevel(1);
    RollTo(20.0f);
    // The walk switched off the rows behind the ball, and here no continue brings them back. Both
    // the demo room and the next run must do so by themselves.
    Crash();  // no coins: straight to the game-end menu, which brings the demo room back
    ASSERT_TRUE(b.game.StepUntil([] { return State() == GAMESTATE::GAMEEND_MENU; }, 2 * kSecond));
    b.Step(5);
    EXPECT_TRUE(Run().demoMode);
    EXPECT_EQ(RowsDown(), std::vector<float>{}) << "the demo room";
    UIManager::Instance().GameEndMenuHomeClicked();
    ASSERT_TRUE(b.game.StepUntil([] { return State() == GAMESTATE::MAIN_MENU; }, 2 * kSecond));
    UIManager::Instance().MainMenuPlayClicked();
    ASSERT_TRUE(b.game.StepUntil([] { return State() == GAMESTATE::PLAYING; }, 2 * kSecond));
    b.Step(5);
    EXPECT_EQ(RowsDown(), std::vector<float>{}) << "the new run";
    ExpectTheWallsStopAHardSteer();
}

TEST_F(BallPlayTest, EachPadPlaysItsOwnSoundWhenTheBallMeetsItAndNoneWithSoundOff) {
    struct Case {
        INGAME_OBJECT kind;
        const char* sound;
        bool soundOn;
    };
    const Case cases[] = {
        {INGAME_OBJECT::JUMP, "soundfxJumpPad", true},
        {INGAME_OBJECT::SPEED_BURST, "soundfxSpeedPad", true},
        {INGAME_OBJECT::JUMP, "soundfxJumpPad", false},
        {INGAME_OBJECT::SPEED_BURST, "soundfxSpeedPad", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sound) + (c.soundOn ? " on" : " off"));
        AudioManager::Instance().SetSound(c.soundOn);
        StartLevel(3);  // one of each, and no spikes
        engine::Transform* container = c.kind == INGAME_OBJECT::JUMP ? Run().jumps : Run().speedbursts;
        ASSERT_GT(container->ChildCount(), 0u);
        engine::SceneObject& piece = container->GetChild(0)->Object();
        engine::AudioSource* source = nullptr;
        // A piece carries one script or the other, so just one of these two lines finds the
        // source.
        if (auto* jump = piece.GetComponentInChildren<JumpScript>()) source = jump->audioSource.get();
        if (auto* speed = piece.GetComponentInChildren<SpeedScript>()) source = speed->audioSource.get();
        ASSERT_NE(source, nullptr) << "the pad has a sound of its own";
        const SoundBank::Entry* designed = SoundBank::Get().Find(c.sound);
        ASSERT_NE(designed, nullptr);
        // Checked with sound off as well: the switch decides whether the pad plays, not which clip
        // it holds.
        EXPECT_EQ(source->Clip(), designed->clip);
        EXPECT_FALSE(source->IsPlaying());

        // On the pad, on its side nearer the middle of the gap.
        const engine::Vector3 pad = piece.GetTransform().Position();
        // Half a unit towards the middle keeps the ball on the pad but away from the wall: with
        // the pad at x 1 and the gap's centre at 2 it is placed at 1.5.
        PutBall({pad.x + (RowAt(pad.z).x > pad.x ? 0.5f : -0.5f), 0.0f, pad.z});
        b.Step();
        // Needed above all for the cases with sound off, where silence means something only if the
        // ball really touched the pad.
        ASSERT_GT(Ball().bonusScore, 0) << "the ball met the pad";
        EXPECT_EQ(source->IsPlaying(), c.soundOn);
        b.StepSeconds(1.0f);
    }
    AudioManager::Instance().SetSound(true);
}

TEST_F(BallPlayTest, AtFullRollEitherWayTheBallStaysInTheMiddleThirdAndTheTrackBesideItInSight) {
    StartLevel(1);
    b.Step(30);
    const engine::Camera& camera = *Ball().camera;
    const engine::BendController& bend = *Run().worldBendController;
    const float width = static_cast<float>(engine::Application::ScreenWidth());
    const engine::Vector3 ball = Run().ball->GetTransform().Position() + engine::Vector3(0.0f, 0.5f, 0.0f);
    for (const float roll : {-30.0f, 0.0f, 30.0f}) {
        SCOPED_TRACE(roll);
        // The sway's tween sets the roll each frame; between frames it is ours.
        engine::Vector3 euler = Ball().cameraContainerMovement->LocalEulerAngles();
        euler.z = roll;
        Ball().cameraContainerMovement->SetLocalEulerAngles(euler);
        // Goes through the bend controller because the track is drawn bent; the camera's plain
        // projection would give a point where the ball is not seen.
        const engine::Vector3 seen = bend.WorldToScreenPoint(camera, ball);
        EXPECT_GT(seen.z, 0.0f) << "in front of the camera";
        EXPECT_GT(seen.x, width / 3.0f);
        EXPECT_LT(seen.x, width * 2.0f / 3.0f);
        // The walls on either side of the ball's gap are on the screen too.
        for (const float side : {-2.75f, 2.75f}) {
            const engine::Vector3 wall = bend.WorldToScreenPoint(camera, ball + engine::Vector3(side, 0.0f, 0.0f));
            EXPECT_GT(wall.x, 0.0f) << side;
            EXPECT_LT(wall.x, width) << side;
        }
    }
}

TEST_F(BallPlayTest, APickedUpCoinIsWorthTwoAndGoesOutOfReach) {
    // Runs begin at the main menu's play button, which brings the doubler.
    std::string why;
    std::optional<engine::Vector2> play;
    // The button may take some frames to become reachable, so it is looked up again on each one.
    // The reason for the last miss stays in the string for the failure message.
    b.game.StepUntil([&] { return (play = engine::ui::LocateButton("PlayButton", why)).has_value(); }, 5 * kSecond);
    ASSERT_TRUE(play) << why;
    engine::Input::Get().PushPointer({engine::PointerEvent::Type::Down, 0, *play});
    // A frame between down and up, so that the button sees a press and then a release.
    b.Step();
    engine::Input::Get().PushPointer({engine::PointerEvent::Type::Up, 0, *play});
    ASSERT_TRUE(b.game.StepUntil([] { return State() == GAMESTATE::PLAYING; }, kSecond));
    engine::SceneObject& piece = Run().coins->GetChild(0)->Object();
    Coin* coin = piece.GetComponentInChildren<Coin>();
    ASSERT_NE(coin, nullptr);
    const int before = DataManager::Instance().GetCurrencyAmount(Currency::TYPE::COINS);
    const engine::Vector3 at = piece.GetTransform().Position();
    PutBall({at.x, 0.0f, at.z - 1.0f});
    ASSERT_TRUE(b.game.StepUntil([&] { return coin->Collected(); }, kSecond));
    EXPECT_FALSE(coin->sphereCollider->Enabled());
    EXPECT_FALSE(coin->coin->ActiveSelf());
    EXPECT_TRUE(piece.ActiveSelf()) << "the piece stays on the track, inert";
    // The wallet is read only after the flight, when the whole amount has surely been added: one
    // coin, doubled, makes two.
    b.StepSeconds(2.0f);  // the symbols fly to the counter
    EXPECT_EQ(DataManager::Instance().GetCurrencyAmount(Currency::TYPE::COINS), before + 2);
}

TEST_F(BallPlayTest, TheExplosionBurstsInTheCrashedBallsColourAndGoesBack) {
    DataManager::Instance().SetPlayerBall(0, 3);
    StartLevel(1);
    b.Step();
    const engine::Color ballColour = Run().ballInventoryObject->colorExplosion;
    // The test can only tell the colours apart if this ball's differs from the first ball's, so
    // that is made sure of first.
    EXPECT_NE(ballColour, PoolManager::Instance().GetInventoryObjectById(0, 0)->colorExplosion);
    Ball().HandleContact(Layer("Wall"));
    std::vector<ParticleFX*> burning = Live<ParticleFX>();
    ASSERT_EQ(burning.size(), 1u);
    EXPECT_TRUE(burning[0]->active);
    // Effects are pooled and used again, so the colour has to be set for each crash and not just
    // once.
    EXPECT_EQ(burning[0]->explosionParticleSystem->StartColor(), ballColour);
    b.StepSeconds(1.1f);
    EXPECT_TRUE(Live<ParticleFX>().empty()) << "back in its pool after a second";
}

TEST_F(BallPlayTest, TheSpeedBoostSoundIsFreeAgainOnceItsClipHasPlayed) {
    StartLevel(1);
    b.Step();
    Ball().HandleContact(Layer("SpeedBurst"));
    std::vector<SoundFXScript*> playing = Live<SoundFXScript>();
    ASSERT_EQ(playing.size(), 1u);
    const auto& clip = playing[0]->audioSource->Clip();
    // The wait follows the clip's real length. Without a clip it is 0, and only the two spare
    // frames below are left for the effect to go back.
    const float seconds = clip ? static_cast<float>(clip->LengthSeconds()) : 0.0f;
    b.StepSeconds(seconds);
    b.Step(2);
    EXPECT_TRUE(Live<SoundFXScript>().empty());
}

TEST_F(BallPlayTest, CrossingTheGoalInABurstCompletesTheLevelAndTheBallRollsAway) {
    StartLevel(1);
    const float goal = Run().currentLevelGoalPosition;
    // The last row's x puts the ball in line with its gap, so nothing stands between it and the
    // goal one unit ahead.
    PutBall({Run().wallPositions.back().x, 0.0f, goal - 1.0f});
    Ball().HandleContact(Layer("SpeedBurst"));
    ASSERT_TRUE(b.game.StepUntil([] { return State() == GAMESTATE::LEVEL_COMPLETED; }, kSecond));
    EXPECT_TRUE(Ball().endAnimation);
    const int64_t score = Run().score;
    const float z = Run().ball->GetTransform().Position().z;
    const engine::Vector3 rig = Ball().cameraContainerMovement->Position();
    b.StepSeconds(0.5f);
    EXPECT_EQ(Run().score, score) << "the score stops at the goal";
    // More than three units in half a second, so the ball keeps on at six units a second or
    // faster.
    EXPECT_GT(Run().ball->GetTransform().Position().z, z + 3.0f) << "the ball rolls on";
    // Compared exactly: the camera rig must not follow the ball at all once the goal is crossed.
    EXPECT_EQ(Ball().cameraContainerMovement->Position(), rig) << "the view stays at the goal";
}

TEST_F(BallPlayTest, TheFloorSkyAndFogShareOneDriftingColour) {
    b.Step();
    const engine::Color first = Ball().camera->backgroundColor;
    b.StepSeconds(3.0f);
    const engine::Color later = Ball().camera->backgroundColor;
    EXPECT_NE(first, later) << "the colour drifts behind the menus too";
    // Fog and floor are compared with the camera's background of the same frame, since the colour
    // has moved on by the next one.
    EXPECT_EQ(Ball().camera->fog.color, later);
    EXPECT_EQ(Ball().materialFloor->color, later);
}
