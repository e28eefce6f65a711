/*
 * Plays the interface and game sounds and one looping music track, each through its own audio
 * source. Init gives the sources their clips; music starts only when DataManager reports that the
 * player's settings are loaded. One table links each sound to its source and clip name, and both
 * loading and playing go through it. The two enabled flags gate new playback, while activeMusic
 * remembers the track that pausing and stopping act on.
 */
#include "device/AudioManager.h"

#include <array>
#include <string_view>

#include "data/DataManager.h"
#include "device/SoundBank.h"
#include "platform/core/Engine.h"

namespace {

// One row per sound. A new sound needs its AudioSource member, a row here and a larger array size.
struct SoundSource {
    SOUND sound;
    // A pointer to member rather than an address, so the table can be constant and is bound to the
    // manager with this->*.
    engine::AudioSource AudioManager::*source;
    // The key for SoundBank::Find.
    std::string_view name;
};

// Which source plays each sound; the sounds not listed have none and are silent.
constexpr std::array<SoundSource, 24> soundSources = {{
    {SOUND::BUTTON_CLICK, &AudioManager::soundfxButtonClick, "soundfxButtonClick"},
    {SOUND::BACK_BUTTON_CLICK, &AudioManager::soundfxBackButtonClick, "soundfxBackButtonClick"},
    {SOUND::SCROLLVIEW_TICK, &AudioManager::soundfxScrollViewTick, "soundfxScrollViewTick"},
    {SOUND::CAMERA, &AudioManager::soundfxCamera, "soundfxCamera"},
    {SOUND::COIN_HIT_COUNTER, &AudioManager::soundfxCoinHitCounter, "soundfxCoinHitCounter"},
    {SOUND::COIN_PICKUP, &AudioManager::soundfxCoinPickup, "soundfxCoinPickup"},
    {SOUND::GIFT, &AudioManager::soundfxGift, "soundfxGift"},
    {SOUND::EXPLOSION, &AudioManager::soundfxExplosion1, "soundfxExplosion1"},
    {SOUND::POPUP_APPEAR, &AudioManager::soundfxPopupAppear, "soundfxPopupAppear"},
    {SOUND::POPUP_DISAPPEAR, &AudioManager::soundfxPopupDisappear, "soundfxPopupDisappear"},
    {SOUND::BUTTON_TOGGLE, &AudioManager::soundfxButtonToggle, "soundfxButtonToggle"},
    {SOUND::BUY_ITEM, &AudioManager::soundfxBuyItem, "soundfxBuyItem"},
    {SOUND::BUTTON_APPEAR_1, &AudioManager::soundfxButtonAppear1, "soundfxButtonAppear1"},
    {SOUND::BUTTON_APPEAR_2, &AudioManager::soundfxButtonAppear2, "soundfxButtonAppear2"},
    {SOUND::BUTTON_APPEAR_3, &AudioManager::soundfxButtonAppear3, "soundfxButtonAppear3"},
    {SOUND::BALL_CHANGE, &AudioManager::soundfxBallChange, "soundfxBallChange"},
    {SOUND::NEW_ITEM_UNLOCKED, &AudioManager::soundfxNewItemUnlocked, "soundfxNewItemUnlocked"},
    {SOUND::COIN_REWARD_UNLOCKED, &AudioManager::soundfxCoinRewardUnlocked, "soundfxCoinRewardUnlocked"},
    {SOUND::LOADING, &AudioManager::soundfxLoading, "soundfxLoading"},
    {SOUND::LOADING_COMPLETE, &AudioManager::soundfxLoadingComplete, "soundfxLoadingComplete"},
    {SOUND::CLOCK, &AudioManager::soundfxClock, "soundfxClock"},
    {SOUND::HIGHSCORE, &AudioManager::soundfxHighscore, "soundfxHighscore"},
    {SOUND::SCORE, &AudioManager::soundfxScore, "soundfxScore"},
    {SOUND::ERROR, &AudioManager::soundfxError, "soundfxError"},
}};

// These sounds get a new random pitch at every play, which replaces one given through SetPitch.
// Other sounds keep the pitch they were given.
bool HasRandomPitch(SOUND sound) { return sound == SOUND::EXPLOSION || sound == SOUND::SCORE; }

}  // namespace

void AudioManager::Init() {
    // Clips come first, since the settings event may start the music later and needs its clip in
    // place.
    LoadClips();
    audioEngine->TransitionTo(audioMixerSnapshotNormal, 0.0f);
    initialized = true;
}

void AudioManager::LoadClips() {
    SoundBank& bank = SoundBank::Get();
    // Only a device hears them; a silent game keeps their lengths alone.
    if (audioEngine->HasDevice()) bank.MakeInBackground();
    for (const SoundSource& s : soundSources) {
        engine::AudioSource& source = this->*s.source;
        const SoundBank::Entry* entry = bank.Find(s.name);
        // A name the bank does not know leaves its source untouched, and the remaining sounds
        // still load.
        if (!entry) continue;
        source.SetClip(entry->clip);
        source.SetVolume(entry->volume);
        source.SetLoop(entry->loop);
    }
    const SoundBank::Entry& music = bank.MusicTrack1();
    musicTrack1.SetClip(music.clip);
    musicTrack1.SetVolume(music.volume);
    // Music loops whatever its bank entry says, unlike the sounds above, which take their loop
    // flag from the bank.
    musicTrack1.SetLoop(true);
}

void AudioManager::OnEnable() {
    // The settings are read inside the handler because they are ready only once this event is
    // raised.
    DataManager::OnDataManagerInitialized.Attach(this, [this] {
        const DataManager& data = DataManager::Instance();
        ApplyPlayerSettings(data.GetSettingsMusicEnabled(), data.GetSettingsSoundEnabled());
    });
}

void AudioManager::OnDisable() { DataManager::OnDataManagerInitialized.Detach(this); }

void AudioManager::ApplyPlayerSettings(bool _musicEnabled, bool _soundEnabled) {
    musicEnabled = _musicEnabled;
    soundEnabled = _soundEnabled;
    // Needs the flags set above: PlayMusic returns at once when music is disabled, so no separate
    // check is made here.
    PlayMusic(MUSIC::TRACK_1, 0);
}

// Returns null for a sound without a row, so callers must check. The pointer refers to a member of
// this manager and must not outlive it.
engine::AudioSource* AudioManager::GetSoundClip(SOUND _sound) {
    for (const SoundSource& s : soundSources)
        if (s.sound == _sound) return &(this->*s.source);
    return nullptr;
}

engine::AudioSource* AudioManager::GetMusicClip(MUSIC _music) {
    return _music == MUSIC::TRACK_1 ? &musicTrack1 : nullptr;
}

void AudioManager::PlaySound(SOUND _sound, float _delay, bool _checkIfPlaying) {
    // Only new plays are blocked; StopSound and SetPitch work with sound off too.
    if (!soundEnabled) return;
    engine::AudioSource* source = GetSoundClip(_sound);
    if (!source) return;
    // A sound has a single source, so with the flag set a repeat first ends the play in progress.
    if (_checkIfPlaying && source->IsPlaying()) source->Stop();
    // Drawn before the start, so the sound has its new pitch from the beginning.
    if (HasRandomPitch(_sound)) source->SetPitch(engine::Engine::Get().Rng().Range(randomPitchMin, randomPitchMax));
    // A zero or negative delay plays at once.
    if (_delay > 0.0f)
        source->PlayDelayed(_delay);
    else
        source->Play();
}

void AudioManager::StopSound(SOUND _sound) {
    if (engine::AudioSource* source = GetSoundClip(_sound)) source->Stop();
}

void AudioManager::SetPitch(SOUND _sound, float _pitch) {
    if (engine::AudioSource* source = GetSoundClip(_sound)) source->SetPitch(_pitch);
}

// The delay is counted in frames. Asking for the track that is already active stops it and starts
// it again.
void AudioManager::PlayMusic(MUSIC _music, uint64_t _delay) {
    if (!musicEnabled) return;
    engine::AudioSource* track = GetMusicClip(_music);
    if (!track) return;
    // Comes after the null check, so a request for a track without a source leaves the current
    // music running.
    if (activeMusic) StopMusic();
    track->PlayDelayedFrames(_delay);
    activeMusic = track;
}

void AudioManager::StopMusic() {
    if (!activeMusic) return;
    // A paused track is stopped as well, so it cannot be resumed later from where it was.
    if (activeMusic->IsPlaying() || activeMusic->IsPaused()) activeMusic->Stop();
    // With no active track, PauseMusic and UnpauseMusic do nothing until PlayMusic sets one.
    activeMusic = nullptr;
}

void AudioManager::PauseMusic() {
    if (activeMusic && activeMusic->IsPlaying()) activeMusic->Pause();
}

// Does not look at musicEnabled: SetMusic(false) has cleared the active track, so there is nothing
// to resume.
void AudioManager::UnpauseMusic() {
    if (activeMusic && !activeMusic->IsPlaying()) activeMusic->UnPause();
}

void AudioManager::SetMusic(bool _enabled) {
    // Set before PlayMusic, which would otherwise refuse to start. Enabling music that is already
    // on restarts the track.
    musicEnabled = _enabled;
    if (_enabled)
        PlayMusic(MUSIC::TRACK_1, 0);
    else
        StopMusic();
}

// Takes effect at the next PlaySound; a sound already playing is not cut off.
void AudioManager::SetSound(bool _enabled) { soundEnabled = _enabled; }
