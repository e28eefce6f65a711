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
            return std::sin(twoPi * phase + modulation);
        case Wave::Triangle:
            return 1.0 - 4.0 * std::fabs(phase - 0.5);
        case Wave::Square: {
            const double width = std::clamp<double>(tone.pulseWidth, 0.05, 0.95);
            double v = phase < width ? 1.0 : -1.0;
            v += PolyBlep(phase, dt);
            v -= PolyBlep(std::fmod(phase + 1.0 - width, 1.0), dt);
            return v;
        }
        case Wave::Saw:
            return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        case Wave::Noise:
            return noise.Next();
    }
    return 0.0;
}

double GlideHz(float from, float to, double progress) {
    if (to <= 0.0f || from <= 0.0f) return from;
    return from * std::pow(static_cast<double>(to) / from, std::clamp(progress, 0.0, 1.0));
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
    const size_t frames = FrameCountNeeded();
    clip.samples.assign(frames * static_cast<size_t>(channels), 0.0f);
    if (frames == 0) return clip;
    for (const Tone& tone : tones) RenderTone(tone, clip.samples, frames);
    const float loudest = clip.Peak();
    if (peak > 0.0f && loudest > 0.0f) {
        const float scale = peak / loudest;
        for (float& s : clip.samples) s *= scale;
    }
    return clip;
}

void Synth::RenderTone(const Tone& tone, std::vector<float>& out, size_t frames) const {
    const double rate = sampleRate;
    const float length = tone.envelope.LengthSeconds(tone.holdSeconds);
    const auto count = static_cast<size_t>(std::ceil(length * rate));
    const auto first = static_cast<size_t>(std::llround(std::max(0.0f, tone.startSeconds) * rate));
    const double hold = std::max(tone.holdSeconds, 1e-4f);
    const float panRight = 0.5f * (std::clamp(tone.pan, -1.0f, 1.0f) + 1.0f);
    NoiseSource noise(tone.seed);
    double phase = 0.0, modPhase = 0.0, filtered = 0.0;

    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const float level = tone.envelope.LevelAt(static_cast<float>(t), tone.holdSeconds);
        double hz = GlideHz(tone.fromHz, tone.toHz, t / hold);
        if (tone.vibratoHz > 0.0f) hz *= std::pow(2.0, tone.vibratoCents / 1200.0 * std::sin(twoPi * tone.vibratoHz * t));
        const double dt = std::min(hz / rate, 0.5);

        double modulation = 0.0;
        if (tone.fmRatio > 0.0f && tone.fmIndex > 0.0f) {
            const double depth = tone.fmDecaySeconds > 0.0f ? tone.fmIndex * std::exp2(-t / tone.fmDecaySeconds) : tone.fmIndex;
            modulation = depth * std::sin(twoPi * modPhase);
            modPhase = std::fmod(modPhase + dt * tone.fmRatio, 1.0);
        }
        double value = Oscillate(tone, phase, dt, modulation, noise);
        phase = std::fmod(phase + dt, 1.0);

        if (tone.lowpassHz > 0.0f) {
            const double cutoff = GlideHz(tone.lowpassHz, tone.lowpassToHz, t / length);
            filtered += (1.0 - std::exp(-twoPi * cutoff / rate)) * (value - filtered);
            value = filtered;
        }
        const float sample = static_cast<float>(value) * level * tone.volume;

        size_t at = first + i;
        if (loopSeconds) at %= frames;
        else if (at >= frames) break;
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
