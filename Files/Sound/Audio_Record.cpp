/*
 * Plays are gathered in one list shared by the whole program, which grows only while recording is
 * on. Switching recording on or off empties that list, so a caller must read the plays before
 * turning it off.
 */
#include "Files/Sound/Audio_Record.h"

namespace {
bool enabled = false;
// A local static is built at its first use, so a call made during start-up, before other globals
// exist, still finds a valid list.
std::vector<AudioPlayRecord>& Plays() {
    static std::vector<AudioPlayRecord> plays;
    return plays;
}
}  // namespace

void AudioRecord_Enable(bool on) {
    enabled = on;
    Plays().clear();
}

bool AudioRecord_Enabled() { return enabled; }

const std::vector<AudioPlayRecord>& AudioRecord_Plays() { return Plays(); }

void AudioRecord_Clear() { Plays().clear(); }

void AudioRecord_Started(const AudioPlayRecord& play) {
    if (enabled) Plays().push_back(play);
}

void AudioRecord_Stopped(int32_t id) {
    if (!enabled) return;
    for (AudioPlayRecord& play : Plays()) {
        if (play.id == id) play.stopped = true;
    }
}
