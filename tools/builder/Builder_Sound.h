// Sounds made at build time: tones and noise with envelopes, mixed into a
// 16-bit mono RIFF WAVE file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/builder/Builder_Content.h"

// The sound's samples, mixed from its tones and clipped to 16 bits.
std::vector<int16_t> Sound_Synthesize(const SoundDef& sound);

// A RIFF WAVE file of 16-bit mono PCM samples.
std::vector<uint8_t> Sound_WaveFile(const std::vector<int16_t>& samples, int32_t rate);

// An Ogg Vorbis stream of 16-bit mono samples (quality about 0.4). The
// encoder's output is the same for the same samples.
std::vector<uint8_t> Sound_OggFile(const std::vector<int16_t>& samples, int32_t rate);

// The bytes that go into the sound's audio entry: its own file as it is, or
// the synthesised sound: an Ogg Vorbis stream for the kinds that decode Ogg
// (102 compressed, 103 decoded at load), else a WAVE file. False (with a message) for a file that is not a
// WAVE or Ogg file.
bool Sound_Audio(const SoundDef& sound, std::vector<uint8_t>* bytes, std::string* error);
