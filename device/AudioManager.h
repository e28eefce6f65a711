#pragma once
// Plays the game's music track and its interface and event sounds. Every
// sound is one pre-made source, made and given its clip at start, so
// nothing is created while the game plays; callers ask for a sound by name.
// With a device the clips' samples are made in the background from then on
// (SoundBank): what plays before then is silent but keeps its time.
// Music and sound each have a switch that follows the player's settings.
#include <cstdint>
#include <memory>

#include "app/frame/GenericSingleton.h"
#include "device/Sound.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerSnapshot.h"

class AudioManager : public GenericSingleton<AudioManager> {
public:
    // The explosion and the bonus score vary a little each time.
    static constexpr float randomPitchMin = 0.9f;
    static constexpr float randomPitchMax = 1.1f;

    // Off until the player data is loaded.
    bool musicEnabled = false;
    bool soundEnabled = false;

    // The mixer's setting during normal play: music sits under the effects.
    engine::MixerSnapshot audioMixerSnapshotNormal{"Normal", 1.0f, 0.55f, 0.9f};

private:
    // First, so that every source below shares it and outlives none of them.
    const std::shared_ptr<engine::AudioEngine> audioEngine = engine::AudioEngine::Acquire();

public:
    engine::AudioSource musicTrack1{engine::MixerGroup::Music};
    engine::AudioSource soundfxButtonClick;
    engine::AudioSource soundfxBackButtonClick;
    engine::AudioSource soundfxScrollViewTick;
    engine::AudioSource soundfxCamera;
    engine::AudioSource soundfxCoinHitCounter;
    engine::AudioSource soundfxCoinPickup;
    engine::AudioSource soundfxGift;
    engine::AudioSource soundfxExplosion1;
    engine::AudioSource soundfxPopupAppear;
    engine::AudioSource soundfxPopupDisappear;
    engine::AudioSource soundfxButtonToggle;
    engine::AudioSource soundfxBuyItem;
    engine::AudioSource soundfxButtonAppear1;
    engine::AudioSource soundfxButtonAppear2;
    engine::AudioSource soundfxButtonAppear3;
    engine::AudioSource soundfxBallChange;
    engine::AudioSource soundfxNewItemUnlocked;
    engine::AudioSource soundfxCoinRewardUnlocked;
    engine::AudioSource soundfxLoading;
    engine::AudioSource soundfxLoadingComplete;
    engine::AudioSource soundfxClock;
    engine::AudioSource soundfxHighscore;
    engine::AudioSource soundfxScore;
    engine::AudioSource soundfxError;

    // The music source now playing, or none.
    engine::AudioSource* activeMusic = nullptr;

    void Init() override;

    // Plays a sound after _delay seconds; with _checkIfPlaying a sound still
    // playing starts again from its beginning. Silent while sound is off.
    void PlaySound(SOUND _sound, float _delay = 0.0f, bool _checkIfPlaying = false);
    void StopSound(SOUND _sound);
    void SetPitch(SOUND _sound, float _pitch);

    // Starts a track after _delay output samples, replacing the one playing.
    void PlayMusic(MUSIC _music, uint64_t _delay = 0);
    void StopMusic();
    void PauseMusic();
    void UnpauseMusic();

    // Music switch: off stops the track, on starts it from its beginning.
    void SetMusic(bool _enabled);
    // Sound switch: sounds already playing go on.
    void SetSound(bool _enabled);

    // The source of a sound or a track, or none.
    engine::AudioSource* GetSoundClip(SOUND _sound);
    engine::AudioSource* GetMusicClip(MUSIC _music);

    // Takes the player's settings and starts the music.
    void ApplyPlayerSettings(bool _musicEnabled, bool _soundEnabled);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LoadClips();
};
