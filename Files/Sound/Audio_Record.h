// A record of what the audio system plays, kept beside OpenAL: every voice
// that starts (its sound, instance id, position, gain, loop) and every one
// that is stopped. Tests turn it on to check a game's sounds without a sound
// card (OpenAL Soft's null driver plays them to nowhere).
#pragma once

#include <cstdint>
#include <vector>

struct AudioPlayRecord {
    int32_t sound = -1;         // the sound's index
    int32_t id = 0;             // the play's instance id
    float x = 0, y = 0, z = 0;  // where it plays (0, 0, 0 beside the listener)
    bool relative = false;      // the position is the listener's own
    float gain = 1.0f;          // the source's gain as it starts
    bool loop = false;
    bool stopped = false;  // stopped since (by the game, not by its end)
};

// Turns recording on (emptying the record) or off.
void AudioRecord_Enable(bool on);
bool AudioRecord_Enabled();
const std::vector<AudioPlayRecord>& AudioRecord_Plays();
void AudioRecord_Clear();

// Called by the audio system.
void AudioRecord_Started(const AudioPlayRecord& play);
void AudioRecord_Stopped(int32_t id);
