/*
 * Sums playing voices into a stereo block. Control calls only change a voice's fields; Render then
 * takes each sounding voice through its delay, its resampling steps and its loop or end, and
 * clamps the sum. Advance moves voices on by the same helpers without output, so both ways of
 * passing time agree on when a clip ends. An id with no voice in use is ignored by the setters and
 * answered with false or zero by the queries. Nothing here locks, so callers must keep control
 * calls and Render apart.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

MixerSnapshot LerpSnapshot(const MixerSnapshot& a, const MixerSnapshot& b, float t) {
    MixerSnapshot s = b;
    s.masterVolume = Lerp(a.masterVolume, b.masterVolume, t);
    s.musicVolume = Lerp(a.musicVolume, b.musicVolume, t);
    s.sfxVolume = Lerp(a.sfxVolume, b.sfxVolume, t);
    return s;
}

}  // namespace

Mixer::Mixer(int outputSampleRate) : outputRate(outputSampleRate > 0 ? outputSampleRate : 48000) {
    // Sources are made at start; room for them all keeps the device thread
    // from ever waiting on a growing list.
    voices.reserve(64);
}

// An id is the slot's index plus one. Freed slots are used again, so a destroyed voice's id may
// later name another voice and must not be kept.
VoiceId Mixer::CreateVoice(MixerGroup group) {
    auto free = std::find_if(voices.begin(), voices.end(), [](const Voice& v) { return !v.used; });
    if (free == voices.end()) free = voices.insert(voices.end(), Voice{});
    *free = Voice{};
    free->used = true;
    free->group = group;
    return static_cast<VoiceId>(free - voices.begin()) + 1;
}

void Mixer::DestroyVoice(VoiceId id) {
    // The slot is emptied, not erased, so the other ids still fit their voices; its hold on the
    // clip goes too.
    if (Voice* v = Find(id)) *v = Voice{};
}

Mixer::Voice* Mixer::Find(VoiceId id) {
    if (id == 0 || id > voices.size() || !voices[id - 1].used) return nullptr;
    return &voices[id - 1];
}

const Mixer::Voice* Mixer::Find(VoiceId id) const { return const_cast<Mixer*>(this)->Find(id); }

void Mixer::SetClip(VoiceId id, AudioClipPtr clip) {
    Voice* v = Find(id);
    if (!v) return;
    // The position counts frames of the old clip, so it is cleared before the new one comes in.
    Halt(*v);
    v->clip = std::move(clip);
}

void Mixer::SetGroup(VoiceId id, MixerGroup group) {
    if (Voice* v = Find(id)) v->group = group;
}

void Mixer::SetVolume(VoiceId id, float volume) {
    // Clamping lets NaN through, and one NaN gain would spoil the sum of all voices.
    if (Voice* v = Find(id)) v->volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void Mixer::SetPitch(VoiceId id, float pitch) {
    if (Voice* v = Find(id)) v->pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, maxPitch) : 1.0f;
}

void Mixer::SetLoop(VoiceId id, bool loop) {
    if (Voice* v = Find(id)) v->loop = loop;
}

void Mixer::Play(VoiceId id, uint64_t delayFrames) {
    Voice* v = Find(id);
    // Mixing relies on this check: a length above zero for the wrap, and one or two channels. A
    // refused call leaves the voice as it was.
    if (!v || !v->clip || !v->clip->IsPlayable()) return;
    v->playing = true;
    v->paused = false;
    v->position = 0.0;
    v->delayFrames = delayFrames;
}

void Mixer::Stop(VoiceId id) {
    if (Voice* v = Find(id)) Halt(*v);
}

void Mixer::Pause(VoiceId id) {
    Voice* v = Find(id);
    if (v && v->playing) v->paused = true;
}

void Mixer::UnPause(VoiceId id) {
    if (Voice* v = Find(id)) v->paused = false;
}

bool Mixer::IsPlaying(VoiceId id) const {
    const Voice* v = Find(id);
    return v && v->playing && !v->paused;
}

bool Mixer::IsPaused(VoiceId id) const {
    const Voice* v = Find(id);
    return v && v->playing && v->paused;
}

double Mixer::PositionSeconds(VoiceId id) const {
    const Voice* v = Find(id);
    if (!v || !v->clip || v->clip->sampleRate <= 0) return 0.0;
    return v->position / v->clip->sampleRate;
}

void Mixer::TransitionTo(const MixerSnapshot& snapshot, double seconds) {
    // Read first, since the blend is worked out from the target and counters replaced below.
    snapshotFrom = CurrentSnapshot();
    snapshotTo = snapshot;
    // Half a second at 48000 Hz is 24000 frames; zero or less switches at once.
    transitionFrames = seconds > 0.0 ? static_cast<uint64_t>(std::llround(seconds * outputRate)) : 0;
    transitionDone = 0;
}

MixerSnapshot Mixer::CurrentSnapshot() const {
    // Also keeps a transition of zero frames from dividing by zero.
    if (transitionDone >= transitionFrames) return snapshotTo;
    const float t = static_cast<float>(static_cast<double>(transitionDone) / static_cast<double>(transitionFrames));
    return LerpSnapshot(snapshotFrom, snapshotTo, t);
}

float Mixer::CurrentGroupVolume(MixerGroup group) const {
    if (transitionDone >= transitionFrames) return snapshotTo.GroupVolume(group);
    const float t = static_cast<float>(static_cast<double>(transitionDone) / static_cast<double>(transitionFrames));
    return Lerp(snapshotFrom.GroupVolume(group), snapshotTo.GroupVolume(group), t);
}

void Mixer::AdvanceTransition(uint64_t frames) {
    transitionDone = std::min(transitionFrames, transitionDone + frames);
}

double Mixer::StepPerFrame(const Voice& voice) const {
    // Clip frames per output frame: a 44100 Hz clip at pitch 1 into 48000 Hz steps by 0.91875.
    return static_cast<double>(voice.pitch) * voice.clip->sampleRate / outputRate;
}

void Mixer::Halt(Voice& voice) {
    voice.playing = false;
    voice.paused = false;
    voice.delayFrames = 0;
    voice.position = 0.0;
}

uint64_t Mixer::ConsumeDelay(Voice& voice, uint64_t frames) {
    // A delay of 700 over blocks of 512 uses up 512, then 188, so the clip starts at frame 188 of
    // the second block.
    const uint64_t waited = std::min(voice.delayFrames, frames);
    voice.delayFrames -= waited;
    return waited;
}

bool Mixer::KeepWithinClip(Voice& voice) {
    const double length = static_cast<double>(voice.clip->FrameCount());
    if (voice.position < length) return true;
    if (!voice.loop) {
        Halt(voice);
        return false;
    }
    // The remainder copes with a jump over several rounds and keeps the fraction: 2500.5 in a clip
    // of 1000 frames becomes 500.5.
    voice.position = std::fmod(voice.position, length);
    return true;
}

void Mixer::MixVoice(Voice& voice, float* out, int frames, float gain) const {
    const AudioClip& clip = *voice.clip;
    if (!clip.IsMade()) {
        // Silence for now, in time with the clip, so that what is heard once
        // it is made is where the clip would be anyway.
        const uint64_t running = static_cast<uint64_t>(frames) - ConsumeDelay(voice, static_cast<uint64_t>(frames));
        voice.position += static_cast<double>(running) * StepPerFrame(voice);
        KeepWithinClip(voice);
        return;
    }
    const size_t length = clip.FrameCount();
    const int16_t* data = clip.samples.data();
    const double step = StepPerFrame(voice);
    // The clip's 16-bit steps go back to -1..1 with the voice's gain.
    gain *= AudioClip::fromPcm;
    const int first = static_cast<int>(ConsumeDelay(voice, static_cast<uint64_t>(frames)));
    for (int i = first; i < frames; ++i) {
        // Checked before each read, so i0 is always inside the clip.
        if (!KeepWithinClip(voice)) return;
        const size_t i0 = static_cast<size_t>(voice.position);
        // At 99.25 in a clip of 100 frames, a loop blends a quarter of frame 0 into frame 99;
        // otherwise the last frame is blended with itself.
        const size_t i1 = i0 + 1 < length ? i0 + 1 : (voice.loop ? 0 : i0);
        const float frac = static_cast<float>(voice.position - static_cast<double>(i0));
        if (clip.channels == 1) {
            const float s = Lerp(static_cast<float>(data[i0]), static_cast<float>(data[i1]), frac) * gain;
            out[2 * i] += s;
            out[2 * i + 1] += s;
        } else {
            out[2 * i] += Lerp(static_cast<float>(data[2 * i0]), static_cast<float>(data[2 * i1]), frac) * gain;
            out[2 * i + 1] +=
                Lerp(static_cast<float>(data[2 * i0 + 1]), static_cast<float>(data[2 * i1 + 1]), frac) * gain;
        }
        voice.position += step;
    }
    // A clip that ends on the block's last frame stops now, not a block later.
    KeepWithinClip(voice);
}

void Mixer::SetPaused(bool value) { paused = value; }

void Mixer::Render(float* out, int frames) {
    if (frames <= 0) return;
    // Voices add to the block, so it must start at zero; done before the pause check, it also
    // gives the silence of a paused mixer.
    std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
    if (paused) return;
    // One set of group volumes per block: blocks are a few milliseconds.
    const float musicGain = CurrentGroupVolume(MixerGroup::Music);
    const float sfxGain = CurrentGroupVolume(MixerGroup::Sfx);
    for (Voice& v : voices) {
        if (!v.used || !v.playing || v.paused || !v.clip) continue;
        MixVoice(v, out, frames, v.volume * (v.group == MixerGroup::Music ? musicGain : sfxGain));
    }
    // Moved on after mixing, so the block uses the volumes from its start.
    AdvanceTransition(static_cast<uint64_t>(frames));
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::Advance(uint64_t frames) {
    if (paused) return;
    for (Voice& v : voices) {
        if (!v.used || !v.playing || v.paused || !v.clip) continue;
        const uint64_t running = frames - ConsumeDelay(v, frames);
        // One jump covers the whole stretch: 480 frames with a delay of 100 left move the clip by
        // 380 steps.
        v.position += static_cast<double>(running) * StepPerFrame(v);
        KeepWithinClip(v);
    }
    AdvanceTransition(frames);
}

}  // namespace engine
