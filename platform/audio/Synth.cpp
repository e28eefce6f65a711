#include "platform/audio/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine::synth {

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

// Smooths the corners of saw and square waves, which would otherwise
// alias into a harsh fizz at the higher notes.
double PolyBlep(double t, double dt) {
    // Just after an edge the correction climbs from -1 to 0 within one phase step; just before it,
    // from 0 to 1. Added to a jump from -1 to 1, it makes both sides meet at 0. With dt 0 neither
    // branch is taken, so nothing divides by zero.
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
    // The array holds one entry more than this, so that the last cell has a right neighbour to
    // interpolate towards.
    static constexpr int size = 4096;
    SineTable() {
        for (int i = 0; i <= size; ++i) values[static_cast<size_t>(i)] = static_cast<float>(std::sin(twoPi * i / size));
    }
    float operator()(double phase) const {
        // Not std::floor: without SSE 4.1 that is a library call per sample.
        auto whole = static_cast<int64_t>(phase);
        // The cast rounds towards zero, so a negative phase needs one step down: -0.25 gives -1,
        // which leaves 0.75 and reads entry 3072.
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
    // Shifts and xors never lead out of state 0, so a zero seed is replaced.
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
            // Moves the falling edge to phase 0, where PolyBlep expects it: with width 0.25, phase
            // 0.25 becomes 1.0 and wraps to 0.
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

// A loop length overrides the tones' ends. Otherwise the latest end counts, rounded up to a whole
// frame; no tones give 0.
size_t Synth::FrameCountNeeded() const {
    if (loopSeconds) return static_cast<size_t>(std::llround(*loopSeconds * sampleRate));
    double end = 0.0;
    for (const Tone& t : tones) end = std::max(end, double(t.startSeconds) + t.envelope.LengthSeconds(t.holdSeconds));
    return static_cast<size_t>(std::ceil(end * sampleRate));
}

namespace {

// Clips are mixed a stretch at a time, so that only a stretch of floats is
// ever held beside a clip's 16-bit samples: two seconds at 48 kHz, longer
// than any of the game's effects, an eighth of its music.
constexpr size_t stretchFrames = 96000;

float Loudest(const float* samples, size_t count) {
    float loudest = 0.0f;
    for (size_t i = 0; i < count; ++i) loudest = std::max(loudest, std::fabs(samples[i]));
    return loudest;
}

float ScaleTo(float peak, float loudest) { return peak > 0.0f && loudest > 0.0f ? peak / loudest : 1.0f; }

}  // namespace

// One tone played into a clip a stretch at a time: its oscillators, filter
// and envelope carry on from one stretch to the next, so a long note costs
// its length once however many stretches it spans.
class Synth::TonePlayer {
public:
    TonePlayer(const Tone& tone, int sampleRate, int channels, size_t frames, bool wraps)
        : tone(tone), rate(sampleRate), channels(channels), frames(frames), wraps(wraps) {
        const float length = tone.envelope.LengthSeconds(tone.holdSeconds);
        count = static_cast<size_t>(std::ceil(length * rate));
        first = static_cast<size_t>(std::llround(std::max(0.0f, tone.startSeconds) * rate));
        comesRound = wraps && first + count > frames;
        panRight = 0.5f * (std::clamp(tone.pan, -1.0f, 1.0f) + 1.0f);
        // Glides move by a constant factor per sample; working them out once
        // keeps pow and exp out of the loop, which makes start-up fast.
        holdSamples = std::max(1.0, tone.holdSeconds * rate);
        glides = tone.toHz > 0.0f && tone.fromHz > 0.0f;
        glideStep = glides ? std::pow(double(tone.toHz) / tone.fromHz, 1.0 / holdSamples) : 1.0;
        filters = tone.lowpassHz > 0.0f;
        filterGlides = filters && tone.lowpassToHz > 0.0f;
        filterStep =
            filterGlides ? std::pow(double(tone.lowpassToHz) / tone.lowpassHz, 1.0 / std::max<double>(1.0, count)) : 1.0;
        modulates = tone.fmRatio > 0.0f && tone.fmIndex > 0.0f;
        depthStep = modulates && tone.fmDecaySeconds > 0.0f ? std::exp2(-1.0 / (tone.fmDecaySeconds * rate)) : 1.0;
        vibratoDepth = tone.vibratoCents / 1200.0 * std::numbers::ln2;
        Restart();
    }

    // Adds what the tone plays in frames from..to of the clip into out,
    // which holds those frames alone. Stretches come in order; a tone that
    // rings past a loop's end, round to its start, is played afresh for
    // each.
    void Play(float* out, size_t from, size_t to) {
        if (comesRound) {
            // Only the stretches it reaches: from its start to the loop's
            // end, and from the loop's start as far as it comes round.
            if ((to > first && from < frames) || from < first + count - frames) {
                Restart();
                Run(out, from, to, SIZE_MAX);
            }
        } else if (first < to && i < count && first + i < frames) {
            Run(out, from, to, to);
        }
    }

private:
    void Restart() {
        i = 0;
        noise = NoiseSource(tone.seed);
        hz = tone.fromHz;
        cutoff = tone.lowpassHz;
        depth = tone.fmIndex;
        filterGain = filters ? 1.0 - std::exp(-twoPi * cutoff / rate) : 1.0;
        phase = modPhase = filtered = 0.0;
        level = levelStep = 0.0f;
        vibrato = 1.0;
    }

    void Run(float* out, size_t from, size_t to, size_t stopAt) {
        // Locals, not fields: the writes to out might alias them, which
        // would make the compiler read them again every sample.
        const Tone shape = tone;
        const float volume = tone.volume;
        const double fmRatio = tone.fmRatio;
        const double invRate = 1.0 / rate;
        const float right = panRight, left = 1.0f - panRight;
        double hzNow = hz, cutoffNow = cutoff, depthNow = depth, gain = filterGain;
        double phaseNow = phase, modPhaseNow = modPhase, filteredNow = filtered;
        float levelNow = level, levelStepNow = levelStep;
        double vibratoNow = vibrato;
        NoiseSource noiseNow = noise;
        size_t n = i;
        // Envelope and vibrato change slowly: they are worked out once per
        // small block and blended across it.
        constexpr size_t block = 16;
        for (; n < count && first + n < stopAt; ++n) {
            if (n % block == 0) {
                const float t = static_cast<float>(static_cast<double>(n) / rate);
                levelNow = shape.envelope.LevelAt(t, shape.holdSeconds);
                levelStepNow =
                    (shape.envelope.LevelAt(t + static_cast<float>(block / rate), shape.holdSeconds) - levelNow) / block;
                if (shape.vibratoHz > 0.0f) vibratoNow = std::exp(vibratoDepth * sine(shape.vibratoHz * t));
            } else {
                levelNow += levelStepNow;
            }
            const double dt = std::min(hzNow * vibratoNow * invRate, 0.5);

            double modulation = 0.0;
            if (modulates) {
                modulation = depthNow * sine(modPhaseNow);
                modPhaseNow += dt * fmRatio;
                if (modPhaseNow >= 1.0) modPhaseNow -= static_cast<double>(static_cast<int64_t>(modPhaseNow));
                depthNow *= depthStep;
            }
            double value = Oscillate(shape, phaseNow, dt, modulation, noiseNow);
            phaseNow += dt;
            if (phaseNow >= 1.0) phaseNow -= 1.0;
            if (glides && static_cast<double>(n) < holdSamples) hzNow *= glideStep;

            if (filters) {
                filteredNow += gain * (value - filteredNow);
                value = filteredNow;
                if (filterGlides) {
                    cutoffNow *= filterStep;
                    gain = 1.0 - std::exp(-twoPi * cutoffNow * invRate);
                }
            }
            const float sample = static_cast<float>(value) * levelNow * volume;

            size_t at = first + n;
            if (at >= frames) {
                if (!wraps) {
                    n = count;
                    break;
                }
                at %= frames;
            }
            if (at < from || at >= to) continue;
            at -= from;
            if (channels == 1) {
                out[at] += sample;
            } else {
                out[2 * at] += sample * left;
                out[2 * at + 1] += sample * right;
            }
        }
        i = n;
        hz = hzNow, cutoff = cutoffNow, depth = depthNow, filterGain = gain;
        phase = phaseNow, modPhase = modPhaseNow, filtered = filteredNow;
        level = levelNow, levelStep = levelStepNow, vibrato = vibratoNow;
        noise = noiseNow;
    }

    const Tone& tone;
    double rate;
    int channels;
    size_t frames;
    bool wraps;
    size_t count = 0, first = 0;
    bool comesRound = false;
    float panRight = 0.5f;
    double holdSamples = 1.0;
    bool glides = false, filters = false, filterGlides = false, modulates = false;
    double glideStep = 1.0, filterStep = 1.0, depthStep = 1.0, vibratoDepth = 0.0;

    // Where the tone has got to.
    size_t i = 0;
    NoiseSource noise{1};
    double hz = 0.0, cutoff = 0.0, depth = 0.0, filterGain = 1.0;
    double phase = 0.0, modPhase = 0.0, filtered = 0.0;
    float level = 0.0f, levelStep = 0.0f;
    double vibrato = 1.0;
};

std::vector<Synth::TonePlayer> Synth::Players(size_t frames) const {
    std::vector<TonePlayer> players;
    players.reserve(tones.size());
    for (const Tone& tone : tones) players.emplace_back(tone, sampleRate, channels, frames, loopSeconds.has_value());
    return players;
}

AudioClip Synth::Render(std::string name, float peak) const {
    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = sampleRate;
    clip.channels = channels;
    RenderPcm(clip.samples, peak);
    return clip;
}

void Synth::RenderInto(std::vector<float>& out, float peak) const {
    const size_t frames = FrameCountNeeded();
    if (frames == 0 || out.size() != frames * static_cast<size_t>(channels)) return;
    for (TonePlayer& player : Players(frames)) player.Play(out.data(), 0, frames);
    const float scale = ScaleTo(peak, Loudest(out.data(), out.size()));
    if (scale != 1.0f)
        for (float& s : out) s *= scale;
}

void Synth::RenderPcm(std::vector<int16_t>& out, float peak) const {
    const size_t frames = FrameCountNeeded();
    const auto width = static_cast<size_t>(channels);
    out.assign(frames * width, 0);
    if (frames == 0) return;
    const size_t stretch = std::min(frames, stretchFrames);
    std::vector<float> mix(stretch * width);
    std::vector<TonePlayer> players = Players(frames);
    // Each stretch is rounded at the scale that brings the loudest sample so
    // far to the peak. A louder one later lowers the scale: the stretches
    // before it are scaled down again, which leaves them within a 16-bit
    // step of the float mix, and a clip loudest in its first stretch (every
    // effect, which fits in one) exactly rounded.
    std::vector<float> scales;
    float loudest = 0.0f;
    for (size_t from = 0; from < frames; from += stretch) {
        const size_t to = std::min(frames, from + stretch);
        std::fill(mix.begin(), mix.end(), 0.0f);
        for (TonePlayer& player : players) player.Play(mix.data(), from, to);
        const size_t count = (to - from) * width;
        loudest = std::max(loudest, Loudest(mix.data(), count));
        const float scale = ScaleTo(peak, loudest);
        scales.push_back(scale);
        int16_t* pcm = out.data() + from * width;
        for (size_t k = 0; k < count; ++k) pcm[k] = AudioClip::ToPcm(mix[k] * scale);
    }
    const float scale = scales.back();
    for (size_t s = 0; s < scales.size(); ++s) {
        if (scales[s] == scale) continue;
        const float again = scale / scales[s] * AudioClip::fromPcm;
        const size_t begin = s * stretch * width, end = std::min(out.size(), begin + stretch * width);
        for (size_t k = begin; k < end; ++k) out[k] = AudioClip::ToPcm(static_cast<float>(out[k]) * again);
    }
}

float NoteHz(int midiNote) { return 440.0f * std::exp2((midiNote - 69) / 12.0f); }

// Semitones above C plus twelve per octave, with octave -1 starting at 0: "Bb3" is 11 - 1 + (3 +
// 1) * 12 = 58.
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
        // Checked at each digit, so a long run of digits cannot overflow octave.
        if (octave > 10) return std::nullopt;
    }
    if (negative) octave = -octave;
    return (octave + 1) * 12 + note;
}

}  // namespace engine::synth
