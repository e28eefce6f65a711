#include "platform/audio/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

namespace engine::synth {

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

// Smooths the corners of saw and square waves, which would otherwise
// alias into a harsh fizz at the higher notes.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// sin(2 pi phase) for a phase in cycles, from a table: the synthesiser makes
// millions of samples at start-up, and std::sin would be most of its time.
class SineTable {
public:
    static constexpr int size = 4096;
    SineTable() {
        for (int i = 0; i <= size; ++i) values[static_cast<size_t>(i)] = static_cast<float>(std::sin(twoPi * i / size));
    }
    float operator()(double phase) const {
        // Not std::floor: without SSE 4.1 that is a library call per sample.
        auto whole = static_cast<int64_t>(phase);
        if (static_cast<double>(whole) > phase) --whole;
        phase -= static_cast<double>(whole);
        const double at = phase * size;
        const auto i = static_cast<size_t>(at);
        const float frac = static_cast<float>(at - static_cast<double>(i));
        return values[i] + (values[i + 1] - values[i]) * frac;
    }

private:
    float values[size + 1];
};

const SineTable sine;

class NoiseSource {
public:
    explicit NoiseSource(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state;
};

// Phase in cycles (0..1), dt the phase step of one sample.
double Oscillate(const Tone& tone, double phase, double dt, double modulation, NoiseSource& noise) {
    switch (tone.wave) {
        case Wave::Sine:
            return sine(phase + modulation * (1.0 / twoPi));
        case Wave::Triangle:
            return 1.0 - 4.0 * std::fabs(phase - 0.5);
        case Wave::Square: {
            const double width = std::clamp<double>(tone.pulseWidth, 0.05, 0.95);
            double v = phase < width ? 1.0 : -1.0;
            v += PolyBlep(phase, dt);
            const double shifted = phase + 1.0 - width;
            v -= PolyBlep(shifted >= 1.0 ? shifted - 1.0 : shifted, dt);
            return v;
        }
        case Wave::Saw:
            return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        case Wave::Noise:
            return noise.Next();
    }
    return 0.0;
}

}  // namespace

float Envelope::LevelAt(float t, float holdSeconds) const {
    if (t < 0.0f) return 0.0f;
    const auto held = [this](float at) {
        if (at < attackSeconds) return at / attackSeconds;
        const float intoDecay = at - attackSeconds;
        if (decaySeconds <= 0.0f || intoDecay >= decaySeconds) return sustainLevel;
        return 1.0f - (1.0f - sustainLevel) * (intoDecay / decaySeconds);
    };
    if (t < holdSeconds) return held(t);
    const float intoRelease = t - holdSeconds;
    if (releaseSeconds <= 0.0f || intoRelease >= releaseSeconds) return 0.0f;
    // A curved release sounds like a string dying away rather than a fader.
    const float left = 1.0f - intoRelease / releaseSeconds;
    return held(holdSeconds) * left * left;
}

Synth::Synth(int sampleRate, int channels)
    : sampleRate(sampleRate > 0 ? sampleRate : 48000), channels(channels == 2 ? 2 : 1) {}

void Synth::SetLoopLength(float seconds) {
    if (seconds > 0.0f) loopSeconds = seconds;
}

void Synth::Add(const Tone& tone) { tones.push_back(tone); }

size_t Synth::FrameCountNeeded() const {
    if (loopSeconds) return static_cast<size_t>(std::llround(*loopSeconds * sampleRate));
    double end = 0.0;
    for (const Tone& t : tones) end = std::max(end, double(t.startSeconds) + t.envelope.LengthSeconds(t.holdSeconds));
    return static_cast<size_t>(std::ceil(end * sampleRate));
}

AudioClip Synth::Render(std::string name, float peak) const {
    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = sampleRate;
    clip.channels = channels;
    clip.samples.assign(FrameCountNeeded() * static_cast<size_t>(channels), 0.0f);
    RenderInto(clip.samples, peak);
    return clip;
}

void Synth::RenderInto(std::vector<float>& out, float peak) const {
    const size_t frames = FrameCountNeeded();
    if (frames == 0 || out.size() != frames * static_cast<size_t>(channels)) return;
    for (const Tone& tone : tones) RenderTone(tone, out, frames);
    float loudest = 0.0f;
    for (const float s : out) loudest = std::max(loudest, std::fabs(s));
    if (peak > 0.0f && loudest > 0.0f) {
        const float scale = peak / loudest;
        for (float& s : out) s *= scale;
    }
}

void Synth::RenderTone(const Tone& tone, std::vector<float>& out, size_t frames) const {
    const double rate = sampleRate;
    const float length = tone.envelope.LengthSeconds(tone.holdSeconds);
    const auto count = static_cast<size_t>(std::ceil(length * rate));
    const auto first = static_cast<size_t>(std::llround(std::max(0.0f, tone.startSeconds) * rate));
    const float panRight = 0.5f * (std::clamp(tone.pan, -1.0f, 1.0f) + 1.0f);
    NoiseSource noise(tone.seed);

    // Glides move by a constant factor per sample; working them out once
    // keeps pow and exp out of the loop, which makes start-up fast.
    const double holdSamples = std::max(1.0, tone.holdSeconds * rate);
    const bool glides = tone.toHz > 0.0f && tone.fromHz > 0.0f;
    const double glideStep = glides ? std::pow(double(tone.toHz) / tone.fromHz, 1.0 / holdSamples) : 1.0;
    const bool filters = tone.lowpassHz > 0.0f;
    const bool filterGlides = filters && tone.lowpassToHz > 0.0f;
    const double filterStep =
        filterGlides ? std::pow(double(tone.lowpassToHz) / tone.lowpassHz, 1.0 / std::max<double>(1.0, count)) : 1.0;
    const bool modulates = tone.fmRatio > 0.0f && tone.fmIndex > 0.0f;
    const double depthStep = modulates && tone.fmDecaySeconds > 0.0f ? std::exp2(-1.0 / (tone.fmDecaySeconds * rate)) : 1.0;
    const double vibratoDepth = tone.vibratoCents / 1200.0 * std::numbers::ln2;

    // Locals, not the tone's fields: the writes to out might alias those
    // floats, which would make the compiler read them again every sample.
    const Tone shape = tone;
    const float volume = tone.volume;
    const double fmRatio = tone.fmRatio;
    const double invRate = 1.0 / rate;
    const bool wraps = loopSeconds.has_value();
    double hz = tone.fromHz, cutoff = tone.lowpassHz, depth = tone.fmIndex;
    double filterGain = filters ? 1.0 - std::exp(-twoPi * cutoff / rate) : 1.0;
    double phase = 0.0, modPhase = 0.0, filtered = 0.0;

    // Envelope and vibrato change slowly: they are worked out once per small
    // block and blended across it.
    constexpr size_t block = 16;
    float level = 0.0f, levelStep = 0.0f;
    double vibrato = 1.0;
    for (size_t i = 0; i < count; ++i) {
        if (i % block == 0) {
            const float t = static_cast<float>(static_cast<double>(i) / rate);
            level = tone.envelope.LevelAt(t, tone.holdSeconds);
            levelStep = (tone.envelope.LevelAt(t + static_cast<float>(block / rate), tone.holdSeconds) - level) / block;
            if (tone.vibratoHz > 0.0f) vibrato = std::exp(vibratoDepth * sine(tone.vibratoHz * t));
        } else {
            level += levelStep;
        }
        const double dt = std::min(hz * vibrato * invRate, 0.5);

        double modulation = 0.0;
        if (modulates) {
            modulation = depth * sine(modPhase);
            modPhase += dt * fmRatio;
            if (modPhase >= 1.0) modPhase -= static_cast<double>(static_cast<int64_t>(modPhase));
            depth *= depthStep;
        }
        double value = Oscillate(shape, phase, dt, modulation, noise);
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
        if (glides && static_cast<double>(i) < holdSamples) hz *= glideStep;

        if (filters) {
            filtered += filterGain * (value - filtered);
            value = filtered;
            if (filterGlides) {
                cutoff *= filterStep;
                filterGain = 1.0 - std::exp(-twoPi * cutoff * invRate);
            }
        }
        const float sample = static_cast<float>(value) * level * volume;

        size_t at = first + i;
        if (at >= frames) {
            if (!wraps) break;
            at %= frames;
        }
        if (channels == 1) {
            out[at] += sample;
        } else {
            out[2 * at] += sample * (1.0f - panRight);
            out[2 * at + 1] += sample * panRight;
        }
    }
}

float NoteHz(int midiNote) { return 440.0f * std::exp2((midiNote - 69) / 12.0f); }

std::optional<int> MidiNote(std::string_view name) {
    static constexpr int offsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) return std::nullopt;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int note = offsets[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') note += 1, ++i;
    else if (name[i] == 'b') note -= 1, ++i;
    if (i >= name.size()) return std::nullopt;
    int octave = 0;
    bool negative = false;
    if (name[i] == '-') negative = true, ++i;
    if (i >= name.size()) return std::nullopt;
    for (; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
        octave = octave * 10 + (name[i] - '0');
        if (octave > 10) return std::nullopt;
    }
    if (negative) octave = -octave;
    return (octave + 1) * 12 + note;
}

}  // namespace engine::synth
