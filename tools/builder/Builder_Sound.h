// Sounds made at build time: tones, noise and note sequences with their
// envelopes, filters and effects (Builder_SoundSynth.cpp), mixed into a
// 16-bit mono RIFF WAVE file or an Ogg Vorbis stream.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/builder/Builder_Content.h"

// The sound's mix before it becomes samples: the tones, a loop's tail
// wrapped to its start, the effects and the normalisation (the record's
// volume is not applied).
std::vector<double> Sound_Mix(const SoundDef& sound);

// The sound's samples: the mix at the sound's volume, clipped to 16 bits.
std::vector<int16_t> Sound_Synthesize(const SoundDef& sound);

// A RIFF WAVE file of 16-bit mono PCM samples.
std::vector<uint8_t> Sound_WaveFile(const std::vector<int16_t>& samples, int32_t rate);

// An Ogg Vorbis stream of 16-bit mono samples (quality about 0.4). The
// encoder's output is the same for the same samples.
std::vector<uint8_t> Sound_OggFile(const std::vector<int16_t>& samples, int32_t rate);

// Keeps the audio made from sound files in `directory` between builds,
// named by the sound file's text and the builder program; "" keeps none.
// Entries of other builder programs there are removed.
void Sound_SetCache(const std::string& directory);

// The bytes that go into the sound's audio entry: its own file as it is, or
// the synthesised sound: an Ogg Vorbis stream for the kinds that decode Ogg
// (102 compressed, 103 decoded at load), else a WAVE file. False (with a message) for a file that is not a
// WAVE or Ogg file. Safe to call from several threads at once.
bool Sound_Audio(const SoundDef& sound, std::vector<uint8_t>* bytes, std::string* error);
