#include "tools/builder/Builder_Sound.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double LONGEST_SOUND = 600;  // seconds

double Envelope(const ToneDef& t, double time) {
    if (time < 0 || time >= t.duration) return 0;
    double level = 1;
    if (t.attack > 0 && time < t.attack) {
        level = time / t.attack;
    } else if (t.decay > 0 && time < t.attack + t.decay) {
        level = 1 - (1 - t.sustain) * (time - t.attack) / t.decay;
    } else {
        level = t.sustain;
    }
    double until_end = t.duration - time;
    if (t.release > 0 && until_end < t.release) level *= until_end / t.release;
    return level;
}

// A small generator of its own, so that noise is the same on every machine.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }

private:
    uint32_t state_;
};

void Put16(std::vector<uint8_t>* out, uint16_t v) {
    out->push_back(static_cast<uint8_t>(v));
    out->push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>* out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

void PutTag(std::vector<uint8_t>* out, const char (&tag)[5]) {
    for (int i = 0; i < 4; i++) out->push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<int16_t> Sound_Synthesize(const SoundDef& sound) {
    double length = sound.length;
    if (length <= 0) {
        for (const ToneDef& t : sound.tones) length = std::max(length, t.start + t.duration);
    }
    length = std::min(length, LONGEST_SOUND);
    // Whole samples; a length that is a whole number of samples but for
    // rounding does not gain one more.
    size_t count = static_cast<size_t>(std::ceil(length * sound.rate - 1e-6));
    std::vector<double> mix(count, 0.0);
    for (size_t v = 0; v < sound.tones.size(); v++) {
        const ToneDef& t = sound.tones[v];
        Noise noise(sound.seed * 2654435761u + static_cast<uint32_t>(v));
        double phase = 0;
        size_t first = static_cast<size_t>(std::llround(t.start * sound.rate));
        size_t samples = static_cast<size_t>(std::llround(t.duration * sound.rate));
        for (size_t i = 0; i < samples && first + i < count; i++) {
            double time = static_cast<double>(i) / sound.rate;
            double f = t.frequencyEnd >= 0 ? t.frequency + (t.frequencyEnd - t.frequency) * time / t.duration
                                           : t.frequency;
            double wave = 0;
            switch (t.wave) {
                case ToneDef::Sine: wave = std::sin(2 * PI * phase); break;
                case ToneDef::Square: wave = phase < 0.5 ? 1 : -1; break;
                case ToneDef::Saw: wave = 2 * phase - 1; break;
                case ToneDef::Triangle: wave = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase; break;
                case ToneDef::Noise: wave = noise.Next(); break;
            }
            mix[first + i] += wave * t.amplitude * Envelope(t, time);
            phase += f / sound.rate;
            phase -= std::floor(phase);
        }
    }
    std::vector<int16_t> out(count);
    for (size_t i = 0; i < count; i++) {
        double v = std::clamp(mix[i] * sound.volume, -1.0, 1.0);
        out[i] = static_cast<int16_t>(std::lround(v * 32767.0));
    }
    return out;
}

std::vector<uint8_t> Sound_WaveFile(const std::vector<int16_t>& samples, int32_t rate) {
    std::vector<uint8_t> out;
    uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
    out.reserve(44 + data_bytes);
    PutTag(&out, "RIFF");
    Put32(&out, 36 + data_bytes);
    PutTag(&out, "WAVE");
    PutTag(&out, "fmt ");
    Put32(&out, 16);
    Put16(&out, 1);  // PCM
    Put16(&out, 1);  // mono
    Put32(&out, static_cast<uint32_t>(rate));
    Put32(&out, static_cast<uint32_t>(rate) * 2);
    Put16(&out, 2);
    Put16(&out, 16);
    PutTag(&out, "data");
    Put32(&out, data_bytes);
    for (int16_t s : samples) Put16(&out, static_cast<uint16_t>(s));
    return out;
}

std::vector<uint8_t> Sound_OggFile(const std::vector<int16_t>& samples, int32_t rate) {
    // The encoding is left to oggenc, so no program links the encoder's
    // library next to the runner's decoder (the two share symbol names).
    std::vector<uint8_t> out;
    char dir[] = "/tmp/hollin-ogg-XXXXXX";
    if (!mkdtemp(dir)) return out;
    const std::string wave = std::string(dir) + "/in.wav", ogg = std::string(dir) + "/out.ogg";
    std::vector<uint8_t> wav = Sound_WaveFile(samples, rate);
    {
        std::ofstream file(wave, std::ios::binary);
        file.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    }
    // A fixed serial number keeps the bytes the same from build to build.
    const char* argv[] = {"oggenc", "-Q", "-q", "4", "--serial", "1", "-o", ogg.c_str(), wave.c_str(), nullptr};
    pid_t child = -1;
    int status = 0;
    if (posix_spawnp(&child, "oggenc", nullptr, nullptr, const_cast<char* const*>(argv), environ) == 0 &&
        waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        std::ifstream in(ogg, std::ios::binary);
        out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::remove(ogg.c_str());
    std::remove(wave.c_str());
    rmdir(dir);
    return out;
}

bool Sound_Audio(const SoundDef& sound, std::vector<uint8_t>* bytes, std::string* error) {
    if (sound.sourceFile.empty()) {
        // The sound's own volume is stored in its record; the samples are
        // made at full volume.
        SoundDef full = sound;
        full.volume = 1;
        std::vector<int16_t> samples = Sound_Synthesize(full);
        bool ogg = sound.kind == 102 || sound.kind == 103;
        *bytes = ogg ? Sound_OggFile(samples, sound.rate) : Sound_WaveFile(samples, sound.rate);
        if (bytes->empty()) {
            *error = "the sound cannot be encoded as Ogg Vorbis (oggenc, from vorbis-tools, is needed)";
            return false;
        }
        return true;
    }
    std::ifstream in(sound.sourceFile, std::ios::binary);
    if (!in) {
        *error = sound.sourceFile + " cannot be read";
        return false;
    }
    std::stringstream content;
    content << in.rdbuf();
    std::string data = content.str();
    bool wave = data.size() >= 12 && data.compare(0, 4, "RIFF") == 0 && data.compare(8, 4, "WAVE") == 0;
    bool ogg = data.size() >= 4 && data.compare(0, 4, "OggS") == 0;
    if (!wave && !ogg) {
        *error = sound.sourceFile + " is neither a WAVE nor an Ogg file";
        return false;
    }
    bytes->assign(data.begin(), data.end());
    return true;
}
