// The synthesiser: each tone rendered on its own (oscillator or noise,
// pitch modulations, envelope, drive, filters) and added into the mix, then
// the effects over the mix. Everything is computed in doubles from the
// recipe and the seed alone, so the same recipe gives the same samples.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/builder/Builder_Sound.h"

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double LONGEST_SOUND = 600;  // seconds
constexpr double END_FADE = 0.004;     // seconds faded out at the end of a sound that does not loop
constexpr double FALL = 4.605170186;   // ln(100): an exponential fall reaches 1 % of its span

// A small generator of its own, so that noise is the same on every machine.
class Random {
public:
    explicit Random(uint32_t seed) : state_(seed ? seed : 1) {}
    uint32_t Bits() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    double Next() { return static_cast<double>(Bits()) / 2147483647.5 - 1.0; }  // -1 to 1
    double Unit() { return static_cast<double>(Bits()) / 4294967296.0; }        // 0 to 1

private:
    uint32_t state_;
};

double Envelope(const ToneDef& t, double time) {
    if (time < 0 || time >= t.duration) return 0;
    double level = 1;
    if (t.attack > 0 && time < t.attack) {
        level = time / t.attack;
    } else if (t.envelopeExponential && t.decay > 0) {
        level = t.sustain + (1 - t.sustain) * std::exp(-FALL * (time - t.attack) / t.decay);
    } else if (t.decay > 0 && time < t.attack + t.decay) {
        level = 1 - (1 - t.sustain) * (time - t.attack) / t.decay;
    } else {
        level = t.sustain;
    }
    double until_end = t.duration - time;
    if (t.release > 0 && until_end < t.release) {
        double u = until_end / t.release;
        level *= t.envelopeExponential ? (std::exp(-FALL * (1 - u)) - 0.01) / 0.99 : u;
    }
    return level;
}

// A state-variable filter in the trapezoidal form, which stays stable while
// its cutoff moves.
class Filter {
public:
    void Set(double cutoff, double q, double rate) {
        double g = std::tan(PI * std::clamp(cutoff, 1.0, 0.45 * rate) / rate);
        k_ = 1 / q;
        a1_ = 1 / (1 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    void Run(double in) {
        double v3 = in - ic2_;
        band = a1_ * ic1_ + a2_ * v3;
        low = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2 * band - ic1_;
        ic2_ = 2 * low - ic2_;
        high = in - k_ * band - low;
    }
    double Peak() const { return k_ * band; }  // the band-pass at unity gain at its centre

    double low = 0, band = 0, high = 0;

private:
    double k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

// A value that moves from `from` to `to` over the tone by equal ratios.
double Glide(double from, double to, double share) {
    if (to < 0 || to == from) return from;
    if (from <= 0 || to <= 0) return from + (to - from) * share;
    return from * std::pow(to / from, share);
}

// Adds one tone into the buffer from its first sample on.
void RenderTone(const ToneDef& t, int32_t rate, uint32_t seed, std::vector<double>* mix) {
    Random random(seed);
    const size_t first = static_cast<size_t>(std::llround(t.start * rate));
    const size_t samples = static_cast<size_t>(std::llround(t.duration * rate));
    const double dt = 1.0 / rate;
    const bool filtered = t.lowpass > 0 || t.highpass > 0 || t.bandpass > 0;
    const bool moving = t.lowpassEnd >= 0 || t.highpassEnd >= 0 || t.bandpassEnd >= 0 ||
                        (t.formantCount > 0 && t.formantsEnd[0] >= 0);
    Filter low, high, band, formants[3];
    double phase = 0, fm_phase = 0, held = random.Next();
    double pink[3] = {0, 0, 0}, brown = 0, crackle = 0;
    double wobble = 0, wobble_target = random.Next(), wobble_clock = 0;
    const double crackle_fall = std::exp(-1.0 / (0.0008 * rate));
    const double drive_scale = t.drive > 0 ? 1 / std::tanh(t.drive) : 1;
    for (size_t i = 0; i < samples && first + i < mix->size(); i++) {
        const double time = static_cast<double>(i) * dt;
        const double share = time / t.duration;
        if (i % 16 == 0 && (i == 0 || moving)) {
            if (t.lowpass > 0) low.Set(Glide(t.lowpass, t.lowpassEnd, share), t.resonance, rate);
            if (t.highpass > 0) high.Set(Glide(t.highpass, t.highpassEnd, share), t.resonance, rate);
            if (t.bandpass > 0) band.Set(Glide(t.bandpass, t.bandpassEnd, share), std::max(t.resonance, 1.0), rate);
            for (int f = 0; f < t.formantCount; f++)
                formants[f].Set(Glide(t.formants[f], t.formantsEnd[f], share), std::max(t.resonance, 6.0), rate);
        }

        // The pitch: the sweep, then the bend, the vibrato and the drift.
        double f = t.frequencyEnd < 0 ? t.frequency
                   : t.sweepExponential ? Glide(t.frequency, t.frequencyEnd, share)
                                        : t.frequency + (t.frequencyEnd - t.frequency) * share;
        double semitones = 0;
        if (t.bend != 0) semitones += t.bend * std::exp(-time / t.bendTime);
        if (t.vibratoDepth > 0) semitones += t.vibratoDepth * std::sin(2 * PI * t.vibratoRate * time);
        if (t.wobble > 0) {
            wobble_clock += t.wobbleRate * dt;
            if (wobble_clock >= 1) {
                wobble_clock -= 1;
                wobble_target = random.Next();
            }
            wobble += (wobble_target - wobble) * std::min(1.0, t.wobbleRate * 4 * dt);
            semitones += t.wobble * wobble;
        }
        if (semitones != 0) f *= std::exp2(semitones / 12);

        double p = phase;
        if (t.fmRatio > 0) {
            double index = t.fmIndexEnd >= 0 ? t.fmIndex + (t.fmIndexEnd - t.fmIndex) * share : t.fmIndex;
            p += index * std::sin(2 * PI * fm_phase) / (2 * PI);
            p -= std::floor(p);
        }
        double wave = 0;
        switch (t.wave) {
            case ToneDef::Sine: wave = std::sin(2 * PI * p); break;
            case ToneDef::Square: wave = p < 0.5 ? 1 : -1; break;
            case ToneDef::Saw: wave = 2 * p - 1; break;
            case ToneDef::Triangle: wave = p < 0.5 ? 4 * p - 1 : 3 - 4 * p; break;
            case ToneDef::Pulse: wave = p < t.width ? 1 : -1; break;
            case ToneDef::Noise: wave = t.frequency > 0 ? held : random.Next(); break;
            case ToneDef::Pink: {
                double w = random.Next();
                pink[0] = 0.99765 * pink[0] + w * 0.0990460;
                pink[1] = 0.96300 * pink[1] + w * 0.2965164;
                pink[2] = 0.57000 * pink[2] + w * 1.0526913;
                wave = (pink[0] + pink[1] + pink[2] + w * 0.1848) * 0.3;
                break;
            }
            case ToneDef::Brown:
                brown = (brown + 0.02 * random.Next()) / 1.02;
                wave = brown * 3.5;
                break;
            case ToneDef::Crackle:
                if (random.Unit() < f * dt) crackle += random.Next();
                crackle *= crackle_fall;
                wave = crackle;
                break;
        }

        if (t.formantCount > 0) {
            static const double gains[3] = {1, 0.6, 0.35};
            double voiced = 0;
            for (int k = 0; k < t.formantCount; k++) {
                formants[k].Run(wave);
                voiced += gains[k] * formants[k].Peak();
            }
            wave = voiced * 1.5;
        }
        double v = wave * Envelope(t, time);
        if (t.drive > 0) v = std::tanh(t.drive * v) * drive_scale;
        if (filtered) {
            if (t.highpass > 0) {
                high.Run(v);
                v = high.high;
            }
            if (t.lowpass > 0) {
                low.Run(v);
                v = low.low;
            }
            if (t.bandpass > 0) {
                band.Run(v);
                v = band.Peak();
            }
        }
        if (t.tremoloDepth > 0) v *= 1 - t.tremoloDepth * (0.5 - 0.5 * std::cos(2 * PI * t.tremoloRate * time));
        (*mix)[first + i] += v * t.amplitude;

        double before = phase;
        phase += f * dt;
        phase -= std::floor(phase);
        if (t.wave == ToneDef::Noise && t.frequency > 0 && phase < before) held = random.Next();
        if (t.fmRatio > 0) {
            fm_phase += f * t.fmRatio * dt;
            fm_phase -= std::floor(fm_phase);
        }
    }
}

// How long the effects ring on after the last tone, in seconds.
double EffectsTail(const SoundEffects& fx) {
    double tail = 0;
    if (fx.echoMix > 0 && fx.echoFeedback > 0) {
        // Until the repeats fall below a thousandth.
        double repeats = std::ceil(std::log(0.001 / fx.echoMix) / std::log(fx.echoFeedback));
        tail = std::max(tail, fx.echoDelay * std::clamp(repeats + 1, 1.0, 64.0));
    } else if (fx.echoMix > 0) {
        tail = std::max(tail, fx.echoDelay);
    }
    if (fx.reverbMix > 0) tail = std::max(tail, fx.reverbDecay);
    return tail;
}

void Echo(const SoundEffects& fx, int32_t rate, std::vector<double>* x) {
    size_t delay = std::max<size_t>(1, static_cast<size_t>(std::llround(fx.echoDelay * rate)));
    std::vector<double> wet(x->size(), 0.0);
    for (size_t i = delay; i < x->size(); i++) wet[i] = (*x)[i - delay] + fx.echoFeedback * wet[i - delay];
    for (size_t i = 0; i < x->size(); i++) (*x)[i] += fx.echoMix * wet[i];
}

// Eight damped combs in parallel, then four all-passes in series.
void Reverb(const SoundEffects& fx, int32_t rate, std::vector<double>* x) {
    // Delays in samples at 44.1 kHz, primes so that the echoes rarely meet.
    static const int combs[8] = {1097, 1163, 1249, 1321, 1399, 1459, 1531, 1607};
    static const int passes[4] = {547, 433, 337, 229};
    const double scale = fx.reverbSize * rate / 44100.0;
    const double damp = std::exp(-2 * PI * fx.reverbDamp / rate);
    std::vector<double> wet(x->size(), 0.0);
    for (int c : combs) {
        size_t d = std::max<size_t>(1, static_cast<size_t>(c * scale));
        double feedback = std::pow(10.0, -3.0 * static_cast<double>(d) / (fx.reverbDecay * rate));
        std::vector<double> line(d, 0.0);
        double filtered = 0;
        size_t at = 0;
        for (size_t i = 0; i < x->size(); i++) {
            double out = line[at];
            filtered = out * (1 - damp) + filtered * damp;
            line[at] = (*x)[i] + filtered * feedback;
            at = at + 1 == d ? 0 : at + 1;
            wet[i] += out / 8;
        }
    }
    for (int a : passes) {
        size_t d = std::max<size_t>(1, static_cast<size_t>(a * scale));
        std::vector<double> line(d, 0.0);
        size_t at = 0;
        for (size_t i = 0; i < x->size(); i++) {
            double delayed = line[at];
            double in = wet[i];
            line[at] = in + delayed * 0.5;
            wet[i] = delayed - in;
            at = at + 1 == d ? 0 : at + 1;
        }
    }
    for (size_t i = 0; i < x->size(); i++) (*x)[i] += fx.reverbMix * wet[i] * 2;
}

// What rings past the end of a loop comes round again at its start.
void Wrap(std::vector<double>* x, size_t count) {
    if (count == 0) return;
    for (size_t i = count; i < x->size(); i++) (*x)[i % count] += (*x)[i];
    x->resize(count);
}

}  // namespace

std::vector<double> Sound_Mix(const SoundDef& sound) {
    double end = 0;
    for (const ToneDef& t : sound.tones) end = std::max(end, t.start + t.duration);
    const double tail = EffectsTail(sound.fx);
    double length = sound.length > 0 ? sound.length : end + (sound.loop ? 0 : tail);
    length = std::min(length, LONGEST_SOUND);
    // Whole samples; a length that is a whole number of samples but for
    // rounding does not gain one more.
    const size_t count = static_cast<size_t>(std::ceil(length * sound.rate - 1e-6));
    // A loop renders what rings past its end, to wrap it round.
    size_t rendered = count;
    if (sound.loop) rendered = std::max(count, static_cast<size_t>(std::ceil((end + tail) * sound.rate)));
    std::vector<double> mix(rendered, 0.0);
    for (size_t v = 0; v < sound.tones.size(); v++)
        RenderTone(sound.tones[v], sound.rate, sound.seed * 2654435761u + static_cast<uint32_t>(v), &mix);
    if (sound.loop) {
        // The effects run over one turn of the loop and what they leave
        // after it is wrapped too: for a filter, a delay or a reverb that is
        // the loop played for ever.
        Wrap(&mix, count);
        if (sound.fx.echoMix > 0 || sound.fx.reverbMix > 0)
            mix.resize(count + static_cast<size_t>(std::ceil(tail * sound.rate)), 0.0);
    }
    if (sound.fx.echoMix > 0) Echo(sound.fx, sound.rate, &mix);
    if (sound.fx.reverbMix > 0) Reverb(sound.fx, sound.rate, &mix);
    if (sound.loop) Wrap(&mix, count);
    if (sound.fx.drive > 0) {
        // Full scale in stays full scale out; a louder mix is scaled by its
        // peak, so the drive never passes full scale.
        double peak = 1;
        for (double v : mix) peak = std::max(peak, std::abs(v));
        double scale = 1 / std::tanh(sound.fx.drive * peak);
        for (double& v : mix) v = std::tanh(sound.fx.drive * v) * scale;
    }
    if (!sound.loop) {
        size_t fade = std::min(mix.size(), static_cast<size_t>(END_FADE * sound.rate));
        for (size_t i = 0; i < fade; i++) mix[mix.size() - 1 - i] *= static_cast<double>(i) / fade;
    }
    if (sound.fx.normalize > 0) {
        double peak = 0;
        for (double v : mix) peak = std::max(peak, std::abs(v));
        if (peak > 0)
            for (double& v : mix) v *= sound.fx.normalize / peak;
    }
    return mix;
}

std::vector<int16_t> Sound_Synthesize(const SoundDef& sound) {
    std::vector<double> mix = Sound_Mix(sound);
    std::vector<int16_t> out(mix.size());
    for (size_t i = 0; i < mix.size(); i++) {
        double v = std::clamp(mix[i] * sound.volume, -1.0, 1.0);
        out[i] = static_cast<int16_t>(std::lround(v * 32767.0));
    }
    return out;
}
