// WAVE file images: the RIFF chunks walked within the image's own size, the
// samples handed to OpenAL. Every length inside the image is checked against
// what is really there; nothing is copied or allocated by what a length
// claims.
#pragma once

#include <AL/al.h>

#include <cstdint>
#include <string>

struct WavImage {
    ALenum format = 0;  // AL_FORMAT_MONO8 .. AL_FORMAT_STEREO16
    int32_t frequency = 0;
    const uint8_t* samples = nullptr;  // inside the image
    uint32_t size = 0;                 // whole sample frames only
};

// Reads a RIFF WAVE image of `size` bytes: 8- or 16-bit PCM (also in the
// extensible form) with one or two channels. False with the reason in `why`
// for anything else, or for an image whose chunks do not fit its size.
bool Wav_Read(const uint8_t* bytes, uint32_t size, WavImage* image, std::string* why);

// A new OpenAL buffer holding the image's samples; 0 with the reason when
// the image is refused or OpenAL reports an error.
ALuint Wav_CreateBuffer(const uint8_t* bytes, uint32_t size, std::string* why);
