/*
 * Boots a headless game and checks how AudioManager drives its audio sources: which sounds and
 * tracks have one, and what the sound and music switches, delays, pitch and pausing do to them.
 * The tests call the manager, step whole frames and then read the sources' play state, time and
 * pitch, so audio time here is simulated time. The player data has to be loaded before a test sets
 * the switches, since loading applies the saved settings to them. The two tests about booting and
 * loading start a game of their own, because the fixture is already past the moment they look at.
 */
#include <gtest/gtest.h>

#include "HeadlessGame.h"
#include "app/frame/LoadingManager.h"
#include "data/DataManager.h"
#include "device/AudioManager.h"
#include "device/SoundBank.h"

namespace {

// A game booted until the player data is loaded: the audio switches follow
// the settings and the music has started.
class AudioManagerTest : public testing::Test {
protected:
    // Waits for the data first, as the settings it brings would otherwise overwrite the switches.
    // Both are then turned on, so that the tests do not depend on the default settings.
    void SetUp() override {
        game.Launch();
        ASSERT_TRUE(game.StepUntil([] { return DataManager::HasInstance() && DataManager::Instance().initialized; }));
        audio = &AudioManager::Instance();
        audio->SetMusic(true);
        audio->SetSound(true);
    }

    // Whole frames of the headless 60 Hz step.
    void Wait(float seconds) { game.Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    HeadlessGame game;
    // Borrowed from the running game and valid only after SetUp; the fixture does not own it.
    AudioManager* audio = nullptr;
};

// Does without the fixture, whose SetUp forces both switches on and would hide what the settings
// did.
TEST(AudioManagerBoot, TheSwitchesFollowThePlayerSettingsOnceTheDataIsLoaded) {
    HeadlessGame fresh;
    fresh.Launch();
    fresh.Step(1);
    EXPECT_TRUE(AudioManager::Instance().initialized) << "ready at creation";
    ASSERT_TRUE(fresh.StepUntil([] { return DataManager::Instance().initialized; }));
    const DataManager& data = DataManager::Instance();
    AudioManager& audio = AudioManager::Instance();
    EXPECT_EQ(audio.musicEnabled, data.GetSettingsMusicEnabled());
    EXPECT_EQ(audio.soundEnabled, data.GetSettingsSoundEnabled());
    // A track is active exactly when the music setting is on, so this holds for either default.
    EXPECT_EQ(audio.activeMusic != nullptr, data.GetSettingsMusicEnabled());
}

TEST_F(AudioManagerTest, EverySoundWithASourceHasAnAudibleClipAndTheOthersHaveNone) {
    const SOUND withSource[] = {
        SOUND::BUTTON_CLICK, SOUND::BACK_BUTTON_CLICK, SOUND::SCROLLVIEW_TICK, SOUND::CAMERA,
        SOUND::COIN_HIT_COUNTER, SOUND::COIN_PICKUP, SOUND::GIFT, SOUND::EXPLOSION, SOUND::POPUP_APPEAR,
        SOUND::POPUP_DISAPPEAR, SOUND::BUTTON_TOGGLE, SOUND::BUY_ITEM, SOUND::BUTTON_APPEAR_1,
        SOUND::BUTTON_APPEAR_2, SOUND::BUTTON_APPEAR_3, SOUND::BALL_CHANGE, SOUND::NEW_ITEM_UNLOCKED,
        SOUND::COIN_REWARD_UNLOCKED, SOUND::LOADING, SOUND::LOADING_COMPLETE, SOUND::CLOCK, SOUND::HIGHSCORE,
        SOUND::SCORE, SOUND::ERROR,
    };
    SoundBank::Get().MakeAll();  // a silent game hears nothing, so it never makes them itself
    for (const SOUND s : withSource) {
        const engine::AudioSource* source = audio->GetSoundClip(s);
        ASSERT_NE(source, nullptr) << static_cast<int>(s);
        // Fatal, because the loudness check on the next line goes through the clip.
        ASSERT_TRUE(source->Clip() && source->Clip()->IsPlayable()) << static_cast<int>(s);
        // A clip can be playable and still hold only silence; the RMS level tells the two apart.
        EXPECT_GT(source->Clip()->Rms(), 0.01f) << static_cast<int>(s);
    }
    const SOUND silent[] = {
        SOUND::NONE, SOUND::COUNTDOWN, SOUND::BALL_APPEAR, SOUND::BALL_DISAPPEAR_1, SOUND::LASER,
        SOUND::BALL_COLLISION, SOUND::ACTIVE_BALLS_APPEAR, SOUND::BALL_DISAPPEAR_2, SOUND::BALL_DISAPPEAR_3,
        SOUND::ROOM_APPEAR, SOUND::DEATH_CAT, SOUND::DEATH_DOG, SOUND::DEATH_HORSE, SOUND::DEATH_BEAR,
        SOUND::DEATH_FRUIT, static_cast<SOUND>(16),
    };
    for (const SOUND s : silent) {
        EXPECT_EQ(audio->GetSoundClip(s), nullptr) << static_cast<int>(s);
        audio->PlaySound(s, 0.0f, false);  // does nothing, and nothing breaks
    }
    // Compares addresses: the manager hands out its own source, not a copy.
    EXPECT_EQ(audio->GetMusicClip(MUSIC::TRACK_1), &audio->musicTrack1);
    EXPECT_EQ(audio->GetMusicClip(MUSIC::NONE), nullptr);
    EXPECT_TRUE(audio->musicTrack1.Loop());
}

TEST_F(AudioManagerTest, WithSoundOffNothingPlaysAndNothingMissedComesBack) {
    audio->SetSound(false);
    audio->PlaySound(SOUND::BUTTON_CLICK);
    audio->PlaySound(SOUND::GIFT, 0.35f);
    EXPECT_FALSE(audio->soundfxButtonClick.IsPlaying());
    EXPECT_FALSE(audio->soundfxGift.IsPlaying());
    audio->SetSound(true);
    // Longer than the 0.35 s delay asked for above, so a gift sound that had been queued instead
    // of dropped would have started by now.
    Wait(0.5f);
    EXPECT_FALSE(audio->soundfxButtonClick.IsPlaying());
    EXPECT_FALSE(audio->soundfxGift.IsPlaying());
    audio->PlaySound(SOUND::BUTTON_CLICK);
    EXPECT_TRUE(audio->soundfxButtonClick.IsPlaying());
}

TEST_F(AudioManagerTest, TurningSoundOffLetsSoundsAlreadyPlayingFinish) {
    audio->PlaySound(SOUND::EXPLOSION);
    // The switch is looked at when a sound is asked for; it does not reach into sources that are
    // already playing.
    audio->SetSound(false);
    Wait(0.1f);
    EXPECT_TRUE(audio->soundfxExplosion1.IsPlaying());
}

TEST_F(AudioManagerTest, ADelayedSoundStartsAfterItsDelay) {
    audio->PlaySound(SOUND::GIFT, 0.35f);
    Wait(0.25f);
    // A source counts as playing while it still waits out its delay; only its time, which stays at
    // 0, shows that nothing is heard yet.
    EXPECT_TRUE(audio->soundfxGift.IsPlaying());
    EXPECT_FLOAT_EQ(audio->soundfxGift.Time(), 0.0f);
    Wait(0.25f);
    // 0.25 s and 0.25 s make 0.5 s, less the delay of 0.35 s leaves 0.15 s played. The tolerance
    // is a little over one frame of 1/60 s.
    EXPECT_NEAR(audio->soundfxGift.Time(), 0.15f, 0.02f);
}

TEST_F(AudioManagerTest, CheckIfPlayingRestartsAScoreStillPlayingWithAFreshRandomPitch) {
    audio->PlaySound(SOUND::SCORE);
    Wait(0.1f);
    ASSERT_TRUE(audio->soundfxScore.IsPlaying());
    // Makes sure the sound is well under way, so that the time of 0 further down can only come
    // from a restart.
    ASSERT_GT(audio->soundfxScore.Time(), 0.05f);
    audio->PlaySound(SOUND::SCORE, 0.0f, true);
    EXPECT_TRUE(audio->soundfxScore.IsPlaying());
    EXPECT_FLOAT_EQ(audio->soundfxScore.Time(), 0.0f);
    // The pitch is random, so one try proves little. Odd rounds play the score and even ones the
    // explosion, ten times each, and both sources are checked every round.
    for (int i = 0; i < 20; ++i) {
        audio->PlaySound(i % 2 ? SOUND::SCORE : SOUND::EXPLOSION, 0.0f, true);
        for (const engine::AudioSource* s : {&audio->soundfxScore, &audio->soundfxExplosion1}) {
            EXPECT_GE(s->Pitch(), AudioManager::randomPitchMin);
            EXPECT_LE(s->Pitch(), AudioManager::randomPitchMax);
        }
    }
    EXPECT_FLOAT_EQ(audio->soundfxButtonClick.Pitch(), 1.0f) << "other sounds keep their pitch";
}

TEST_F(AudioManagerTest, StopSoundAndSetPitchReachTheSoundsSource) {
    audio->PlaySound(SOUND::CLOCK);
    // Long enough to show that the sound does not end by itself, so the silence at the end is the
    // work of StopSound.
    Wait(2.5f);
    EXPECT_TRUE(audio->soundfxClock.IsPlaying()) << "the clock ticks on until its menu closes";
    audio->SetPitch(SOUND::CLOCK, 1.25f);
    EXPECT_FLOAT_EQ(audio->soundfxClock.Pitch(), 1.25f);
    audio->StopSound(SOUND::CLOCK);
    EXPECT_FALSE(audio->soundfxClock.IsPlaying());
    audio->StopSound(SOUND::COUNTDOWN);  // no source: nothing to do
    audio->SetPitch(SOUND::COUNTDOWN, 2.0f);
}

TEST_F(AudioManagerTest, MusicOffAndOnStartsTheTrackFromItsBeginning) {
    ASSERT_EQ(audio->activeMusic, &audio->musicTrack1);
    Wait(1.0f);
    EXPECT_GT(audio->musicTrack1.Time(), 0.9f);
    audio->SetMusic(false);
    // Turning music off also forgets the active track, which is why UnpauseMusic has nothing to
    // resume further down.
    EXPECT_EQ(audio->activeMusic, nullptr);
    EXPECT_FALSE(audio->musicTrack1.IsPlaying());
    audio->PlayMusic(MUSIC::TRACK_1, 0);  // ignored while music is off
    EXPECT_FALSE(audio->musicTrack1.IsPlaying());
    audio->UnpauseMusic();  // no active track: nothing happens
    EXPECT_FALSE(audio->musicTrack1.IsPlaying());
    audio->SetMusic(true);
    EXPECT_EQ(audio->activeMusic, &audio->musicTrack1);
    EXPECT_TRUE(audio->musicTrack1.IsPlaying());
    // Switching music back on is a new start, unlike UnpauseMusic, which goes on from where the
    // track was held.
    EXPECT_FLOAT_EQ(audio->musicTrack1.Time(), 0.0f);
}

TEST_F(AudioManagerTest, PauseAndUnpauseHoldTheMusicWhereItWas) {
    Wait(0.5f);
    audio->PauseMusic();
    // Read after the pause. The exact comparison after a second of frames then shows that the
    // track did not move at all.
    const float at = audio->musicTrack1.Time();
    EXPECT_FALSE(audio->musicTrack1.IsPlaying());
    Wait(1.0f);
    audio->UnpauseMusic();
    EXPECT_TRUE(audio->musicTrack1.IsPlaying());
    EXPECT_FLOAT_EQ(audio->musicTrack1.Time(), at);
    Wait(0.5f);
    EXPECT_NEAR(audio->musicTrack1.Time(), at + 0.5f, 0.02f);
}

// The pitch stays on the source after it stops, so the last tick can still be read once the
// completion sound has taken over: progress 0.9 plus 0.5 gives 1.4.
TEST(AudioManagerLoading, TheLoadingTickRisesWithTheProgressAndGivesWayToTheCompletionSound) {
    HeadlessGame game;
    game.Launch();
    ASSERT_TRUE(game.StepUntil([] { return LoadingManager::HasInstance() && LoadingManager::Instance().overlayVisible; }));
    AudioManager& audio = AudioManager::Instance();
    ASSERT_TRUE(audio.soundEnabled) << "a fresh install has sound on";
    EXPECT_FALSE(audio.soundfxLoading.IsPlaying());
    EXPECT_TRUE(audio.soundfxLoadingComplete.IsPlaying());
    // The last tick was at 90 %, the most the loader shows before it completes.
    EXPECT_NEAR(audio.soundfxLoading.Pitch(), 0.9f + 0.5f, 1e-4f);
}

}  // namespace
