// The statements of a sound file that say how it is synthesised: its tones,
// the instruments and note sequences of a piece of music, the loop mode and
// the effects over the whole mix.
//
//   tone WAVE FREQ SECONDS [options]      one voice (see content/README.md)
//   tempo BPM                             beats per minute of the sequences below
//   instrument NAME WAVE [options]        a voice that sequences play
//   seq NAME START STEP NOTE...           notes of one step each, START and STEP in beats
//   loop                                  the sound loops: its tail wraps to its start
//   echo DELAY FEEDBACK MIX               a feedback echo over the mix
//   reverb MIX [size=S] [decay=S] [damp=HZ]
//   drive AMOUNT                          a soft saturation of the mix
//   normalize PEAK                        the mix scaled so that its peak is PEAK
#pragma once

#include <map>
#include <string>

#include "tools/builder/Builder_Content.h"
#include "tools/builder/Builder_Text.h"

// An instrument: the tone each of its notes starts from and how a note
// becomes tones.
struct SoundInstrument {
    ToneDef tone;
    double noteLength = 0;  // seconds; 0: the note's steps times the gate
    double gate = 1;        // the share of a note's steps it sounds for
    int32_t voices = 1;     // unison voices, spread over the detune
    double detune = 0;      // cents between the outermost voices
};

class SoundRecipeReader {
public:
    // Reads one statement into the sound; false when the keyword is none of
    // the recipe's (the caller reports it).
    bool Read(const Statement& st, SoundDef* sound, BuildDiagnostics& diag);

private:
    double tempo_ = 120;
    std::map<std::string, SoundInstrument> instruments_;
};

// The frequency of a note word ("A4" 440 Hz, "C#3", "Bb2"); false when the
// word names no note.
bool Sound_NoteFrequency(const std::string& word, double* frequency);
