// Writes the Ogg files the streaming tests play from the bundle: a square
// wave at 8,000 samples a second, 0.2 s and 2 s long, and a stream of no
// samples at all (a valid file whose first read ends it). They are made at build
// time by the builder's encoder, so the test program itself links only the
// runner's decoder. Also writes the WAVE files (a square wave at 22,050
// samples a second, 0.3 s and 3 s long) that the build encodes as the MP3
// music of the legacy sound tests.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/builder/Builder_Sound.h"

namespace {

bool WriteSquareWave(const std::string& path, double seconds) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * 8000));
    for (size_t i = 0; i < samples.size(); i++) samples[i] = static_cast<int16_t>((i % 40 < 20) ? 6000 : -6000);
    std::vector<uint8_t> ogg = Sound_OggFile(samples, 8000);
    if (ogg.empty()) return false;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(ogg.data()), static_cast<std::streamsize>(ogg.size()));
    return static_cast<bool>(out);
}

bool WriteMusicWave(const std::string& path, double seconds) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * 22050));
    for (size_t i = 0; i < samples.size(); i++) samples[i] = static_cast<int16_t>((i % 50 < 25) ? 6000 : -6000);
    std::vector<uint8_t> wave = Sound_WaveFile(samples, 22050);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(wave.data()), static_cast<std::streamsize>(wave.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-stream-files OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    if (!WriteSquareWave(dir + "/stream_short.ogg", 0.2) || !WriteSquareWave(dir + "/stream_long.ogg", 2) ||
        !WriteSquareWave(dir + "/stream_empty.ogg", 0) ||
        !WriteMusicWave(dir + "/music_short.wav", 0.3) || !WriteMusicWave(dir + "/music_long.wav", 3)) {
        std::fprintf(stderr, "make-stream-files: cannot write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
