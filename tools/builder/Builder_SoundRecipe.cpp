/*
 * Turns the statements of a sound recipe into the flat list of tones and the mix effects of a
 * SoundDef, which Sound_Mix renders. SoundRecipeReader::Read takes one statement per call and
 * keeps the tempo and the instruments between calls, so both have to come before the seq lines
 * that use them. A seq is expanded on the spot into plain tones, one per chord note and unison
 * voice. Out-of-range values are reported to the diagnostics while reading goes on, so a SoundDef
 * can hold refused values once an error was reported.
 */
#include "tools/builder/Builder_SoundRecipe.h"

#include <cmath>
#include <sstream>
#include <vector>

namespace {

constexpr double LONGEST_TIME = 600;  // seconds

// The options every voice takes, a tone's or an instrument's.
const std::vector<std::string> VOICE_OPTIONS = {
    "amp",   "attack", "decay",     "sustain", "release", "env",     "sweep",  "width", "bend",     "bendtime",
    "vibrato", "vibdepth", "wobble", "wobblerate", "fm",  "index",   "indexto", "tremolo", "tremdepth", "drive",
    "lp",    "lpto",   "hp",        "hpto",    "bp",      "bpto",    "q",      "vowel", "vowelto"};

// On an unknown word the wave of `t` stays as it was. Read ignores the result and goes on, so that
// other mistakes in the same statement are reported too.
bool ReadWave(const Statement& st, const std::string& word, ToneDef* t, BuildDiagnostics& diag) {
    static const std::map<std::string, ToneDef::Wave> waves = {
        {"sine", ToneDef::Sine},   {"square", ToneDef::Square}, {"saw", ToneDef::Saw},
        {"triangle", ToneDef::Triangle}, {"noise", ToneDef::Noise}, {"pink", ToneDef::Pink},
        {"brown", ToneDef::Brown}, {"pulse", ToneDef::Pulse},   {"crackle", ToneDef::Crackle}};
    auto found = waves.find(word);
    if (found == waves.end()) {
        st.Error(diag, "a tone's wave is sine, square, saw, triangle, pulse, noise, pink, brown or crackle");
        return false;
    }
    t->wave = found->second;
    return true;
}

// Up to three frequencies, comma-separated.
int32_t ReadFormants(const Statement& st, const std::string& name, double out[3], BuildDiagnostics& diag) {
    std::string text = st.Option(name);
    std::stringstream parts(text);
    std::string part;
    int32_t n = 0;
    while (std::getline(parts, part, ',')) {
        double v = 0;
        // The count is tested before the store, so a fourth part is refused instead of written
        // past the end of `out`. "800,1150" gives 2, while "800,0" gives 0, which ReadVoiceOptions
        // takes as no formants.
        if (n == 3 || !Text_ToReal(part, &v) || !(v > 0)) {
            st.Error(diag, name + " is up to three frequencies above 0, separated by commas");
            return 0;
        }
        out[n++] = v;
    }
    return n;
}

// The options of a voice; `t` holds the defaults.
void ReadVoiceOptions(const Statement& st, ToneDef* t, BuildDiagnostics& diag) {
    // Each field passes its present value as the fallback, so an option left out keeps what the
    // caller put there, such as the amplitude 0.3 of an instrument. A name read here must also
    // stand in VOICE_OPTIONS, or CheckNames reports it as unknown.
    t->amplitude = st.OptionReal("amp", t->amplitude, diag);
    t->attack = st.OptionReal("attack", t->attack, diag);
    t->decay = st.OptionReal("decay", t->decay, diag);
    t->sustain = st.OptionReal("sustain", t->sustain, diag);
    t->release = st.OptionReal("release", t->release, diag);
    if (st.Has("env")) {
        std::string v = st.Option("env");
        if (v != "exp" && v != "lin") st.Error(diag, "env is exp or lin");
        t->envelopeExponential = v == "exp";
    }
    if (st.Has("sweep")) {
        std::string v = st.Option("sweep");
        if (v != "exp" && v != "lin") st.Error(diag, "sweep is exp or lin");
        t->sweepExponential = v == "exp";
    }
    t->width = st.OptionReal("width", t->width, diag);
    t->bend = st.OptionReal("bend", t->bend, diag);
    t->bendTime = st.OptionReal("bendtime", t->bendTime, diag);
    t->vibratoRate = st.OptionReal("vibrato", t->vibratoRate, diag);
    t->vibratoDepth = st.OptionReal("vibdepth", t->vibratoDepth, diag);
    t->wobble = st.OptionReal("wobble", t->wobble, diag);
    t->wobbleRate = st.OptionReal("wobblerate", t->wobbleRate, diag);
    t->fmRatio = st.OptionReal("fm", t->fmRatio, diag);
    t->fmIndex = st.OptionReal("index", t->fmIndex, diag);
    t->fmIndexEnd = st.OptionReal("indexto", t->fmIndexEnd, diag);
    t->tremoloRate = st.OptionReal("tremolo", t->tremoloRate, diag);
    t->tremoloDepth = st.OptionReal("tremdepth", t->tremoloDepth, diag);
    t->drive = st.OptionReal("drive", t->drive, diag);
    t->lowpass = st.OptionReal("lp", t->lowpass, diag);
    t->lowpassEnd = st.OptionReal("lpto", t->lowpassEnd, diag);
    t->highpass = st.OptionReal("hp", t->highpass, diag);
    t->highpassEnd = st.OptionReal("hpto", t->highpassEnd, diag);
    t->bandpass = st.OptionReal("bp", t->bandpass, diag);
    t->bandpassEnd = st.OptionReal("bpto", t->bandpassEnd, diag);
    t->resonance = st.OptionReal("q", t->resonance, diag);
    // vowel is read before vowelto, because the number of end frequencies is compared with
    // formantCount.
    if (st.Has("vowel")) t->formantCount = ReadFormants(st, "vowel", t->formants, diag);
    if (st.Has("vowelto")) {
        // -1 marks an end that is not given: Glide keeps the start frequency for a negative
        // target. With two frequencies the third entry stays -1.
        double end[3] = {-1, -1, -1};
        if (ReadFormants(st, "vowelto", end, diag) != t->formantCount) {
            st.Error(diag, "vowelto names as many frequencies as vowel");
        } else {
            for (int i = 0; i < 3; i++) t->formantsEnd[i] = end[i];
        }
    }

    // RenderTone divides by bendTime, so 0 is refused there, while an attack, decay or release of
    // 0 just skips that part of the envelope.
    bool times_ok = t->attack >= 0 && t->decay >= 0 && t->release >= 0 && t->attack <= LONGEST_TIME &&
                    t->decay <= LONGEST_TIME && t->release <= LONGEST_TIME && t->bendTime > 0;
    if (!times_ok) st.Error(diag, "a voice's attack, decay and release lie between 0 and 600 seconds, its bendtime above 0");
    if (!(t->sustain >= 0 && t->sustain <= 1)) st.Error(diag, "sustain lies between 0 and 1");
    if (!(t->width > 0 && t->width < 1)) st.Error(diag, "width lies between 0 and 1");
    if (!(t->tremoloDepth >= 0 && t->tremoloDepth <= 1)) st.Error(diag, "tremdepth lies between 0 and 1");
    if (!(t->resonance >= 0.1 && t->resonance <= 50)) st.Error(diag, "q lies between 0.1 and 50");
    for (double v : {t->lowpass, t->highpass, t->bandpass, t->vibratoRate, t->vibratoDepth, t->wobble, t->fmRatio,
                     t->fmIndex, t->tremoloRate, t->drive, t->amplitude}) {
        if (!(v >= 0)) {
            st.Error(diag, "a voice's frequencies, depths, ratios, amplitude and drive are not negative");
            break;
        }
    }
    if (!(t->wobbleRate > 0)) st.Error(diag, "wobblerate lies above 0");
    // -1 passes because it stands for no end value: the synthesiser then holds the start value
    // over the tone.
    for (double v : {t->lowpassEnd, t->highpassEnd, t->bandpassEnd, t->fmIndexEnd}) {
        if (!(v >= 0 || v == -1)) {
            st.Error(diag, "lpto, hpto, bpto and indexto are not negative");
            break;
        }
    }
}

// One note word of a sequence: the frequencies it sounds ("x" the
// instrument's own) and its accent ("!" louder, "?" softer).
bool ReadNote(const std::string& word, double own, int32_t octave, std::vector<double>* frequencies, double* accent) {
    // The accent sits behind the whole word, so it is cut off first and counts for the chord as a
    // whole: "C4+E4!" gives two frequencies and the accent 1.4.
    std::string text = word;
    *accent = 1;
    if (!text.empty() && text.back() == '!') {
        *accent = 1.4;
        text.pop_back();
    } else if (!text.empty() && text.back() == '?') {
        *accent = 0.5;
        text.pop_back();
    }
    std::stringstream parts(text);
    std::string part;
    frequencies->clear();
    while (std::getline(parts, part, '+')) {
        double f = 0;
        if (part == "x") {
            f = own;
        } else if (!Sound_NoteFrequency(part, &f)) {
            return false;
        }
        frequencies->push_back(f * std::pow(2.0, octave));
    }
    return !frequencies->empty();
}

}  // namespace

// Turns the letter, an optional # or b and the octave into a MIDI number, and that into an
// equal-tempered pitch around A4. Bb2 is 11 - 1 = 10 semitones above C2, so its number is (2 + 1)
// * 12 + 10 = 46, about 116.5 Hz. `frequency` is written on success only.
bool Sound_NoteFrequency(const std::string& word, double* frequency) {
    static const int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (word.size() < 2 || word[0] < 'A' || word[0] > 'G') return false;
    int n = semitones[word[0] - 'A'];
    size_t at = 1;
    if (word[at] == '#') {
        n++;
        at++;
    } else if (word[at] == 'b') {
        // n may drop to -1: Cb4 becomes 60 - 1 = 59, the same pitch as B3.
        n--;
        at++;
    }
    int64_t octave = 0;
    if (at >= word.size() || !Text_ToInt(word.substr(at), &octave) || octave < -1 || octave > 9) return false;
    // MIDI numbering: C4 is 60, A4 69 at 440 Hz.
    double midi = static_cast<double>((octave + 1) * 12 + n);
    *frequency = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

// True means that the keyword belongs to the recipe, even when the statement was faulty and has
// been reported. Arity comes before the words are read, since Word and Real go by the positional
// count it sets.
bool SoundRecipeReader::Read(const Statement& st, SoundDef* s, BuildDiagnostics& diag) {
    const std::string& k = st.keyword;
    if (k == "tone") {
        if (!st.Arity(3, 3, diag)) return true;
        ToneDef t;
        ReadWave(st, st.Word(0), &t, diag);
        t.frequency = st.Real(1, diag);
        t.duration = st.Real(2, diag);
        // -1 means no sweep, so the tone stays at its frequency.
        t.frequencyEnd = st.OptionReal("to", -1, diag);
        t.start = st.OptionReal("start", 0, diag);
        ReadVoiceOptions(st, &t, diag);
        std::vector<std::string> known = VOICE_OPTIONS;
        known.insert(known.end(), {"to", "start"});
        st.CheckNames(known, diag);
        if (!(t.duration > 0 && t.duration <= LONGEST_TIME && t.start >= 0 && t.start <= LONGEST_TIME)) {
            st.Error(diag, "a tone's times lie between 0 and 600 seconds and its duration above 0");
        }
        if (!(t.frequency >= 0) || !(t.frequencyEnd >= 0 || t.frequencyEnd == -1)) {
            st.Error(diag, "a tone's frequencies are not negative");
        }
        s->tones.push_back(t);
    } else if (k == "tempo") {
        st.Arity(1, 1, diag);
        double bpm = st.Real(0, diag);
        if (!(bpm >= 10 && bpm <= 1000)) {
            st.Error(diag, "a tempo lies between 10 and 1000 beats a minute");
        } else {
            // Applies to the seq lines read from here on; tones already expanded keep their times.
            tempo_ = bpm;
        }
    } else if (k == "instrument") {
        if (!st.Arity(2, 2, diag)) return true;
        SoundInstrument in;
        // Set before ReadVoiceOptions, which takes it as the default for amp.
        in.tone.amplitude = 0.3;
        ReadWave(st, st.Word(1), &in.tone, diag);
        in.tone.frequency = st.OptionReal("freq", 440, diag);
        in.noteLength = st.OptionReal("len", 0, diag);
        in.gate = st.OptionReal("gate", 1, diag);
        in.voices = st.OptionInt("voices", 1, diag);
        in.detune = st.OptionReal("detune", 0, diag);
        ReadVoiceOptions(st, &in.tone, diag);
        std::vector<std::string> known = VOICE_OPTIONS;
        known.insert(known.end(), {"freq", "len", "gate", "voices", "detune"});
        st.CheckNames(known, diag);
        if (!(in.noteLength >= 0 && in.noteLength <= LONGEST_TIME) || !(in.gate > 0 && in.gate <= 8) ||
            in.voices < 1 || in.voices > 8 || !(in.detune >= 0 && in.detune <= 1200) || !(in.tone.frequency >= 0)) {
            st.Error(diag, "an instrument's len lies between 0 and 600, gate above 0 up to 8, voices from 1 to 8, "
                           "detune from 0 to 1200 cents");
        }
        // A second instrument of the same name replaces the first for later sequences; the tones
        // of earlier ones are copies and stay as they are.
        instruments_[st.Word(0)] = in;
    } else if (k == "seq") {
        // Without a maximum all words count as positional, so a note is not taken for a bare
        // option name.
        if (!st.Arity(4, SIZE_MAX, diag)) return true;
        st.CheckNames({"amp", "octave", "gate"}, diag);
        auto found = instruments_.find(st.Word(0));
        if (found == instruments_.end()) {
            st.Error(diag, "no instrument " + st.Word(0) + " is defined above");
            return true;
        }
        const SoundInstrument& in = found->second;
        // At 120 beats a minute a beat is 0.5 s, so START 4 and STEP 0.5 give 2 s and 0.25 s.
        double beat = 60.0 / tempo_;
        double start = st.Real(1, diag) * beat, step = st.Real(2, diag) * beat;
        double amp = st.OptionReal("amp", 1, diag), gate = st.OptionReal("gate", in.gate, diag);
        int32_t octave = st.OptionInt("octave", 0, diag);
        if (!(start >= 0 && start <= LONGEST_TIME && step > 0 && step <= LONGEST_TIME && amp >= 0 && gate > 0 &&
              gate <= 8 && octave >= -4 && octave <= 4)) {
            st.Error(diag, "a sequence starts within 600 seconds, steps above 0, its amp is not negative, its gate "
                           "above 0 up to 8 and its octave from -4 to 4");
            return true;
        }
        // Notes first, each with its steps (a tie "_" lengthens the note
        // before it, a rest "-" sounds nothing).
        struct Note {
            size_t first, steps;
            std::vector<double> frequencies;
            double accent;
        };
        std::vector<Note> notes;
        bool tied = false;  // whether a tie may lengthen the last note
        // The first three words are the name, start and step, so i - 3 is the slot in the grid.
        // Rests and ties use up a slot too: "C4 _ - E4" gives C4 at slot 0 for two steps and E4 at
        // slot 3 for one.
        for (size_t i = 3; i < st.Count(); i++) {
            const std::string word = st.Word(i);
            if (word == "-") {
                tied = false;
            } else if (word == "_") {
                // A tie at the beginning or after a rest has no note to lengthen and just takes up
                // its slot. `tied` also keeps back() from being called on an empty list.
                if (tied) notes.back().steps++;
            } else {
                Note n{i - 3, 1, {}, 1};
                if (!ReadNote(word, in.tone.frequency, octave, &n.frequencies, &n.accent)) {
                    st.Error(diag, "\"" + word + "\" is no note (C4, F#3, Bb2, x; chords C4+E4; ! or ? after)");
                    return true;
                }
                notes.push_back(n);
                tied = true;
            }
        }
        for (const Note& n : notes) {
            // A fixed len overrides the grid, ties and gate included. Otherwise two steps of 0.25
            // s at gate 0.5 sound for 0.25 s.
            double length = in.noteLength > 0 ? in.noteLength : static_cast<double>(n.steps) * step * gate;
            for (double f : n.frequencies) {
                for (int32_t v = 0; v < in.voices; v++) {
                    ToneDef t = in.tone;
                    // Spreads the voices evenly around the note: three voices with detune 20 lie
                    // at -10, 0 and 10 cents. A single voice is handled apart, as voices - 1 would
                    // be a zero divisor.
                    double cents = in.voices > 1 ? in.detune * (static_cast<double>(v) / (in.voices - 1) - 0.5) : 0;
                    t.frequency = f * std::pow(2.0, cents / 1200);
                    t.start = start + static_cast<double>(n.first) * step;
                    // The release rings on after the note is let go.
                    t.duration = length + in.tone.release;
                    // Divided by the number of voices, so that more unison voices do not raise the
                    // greatest possible sum.
                    t.amplitude = in.tone.amplitude * amp * n.accent / in.voices;
                    // Tested per tone, since start and step can both be in range while a late note
                    // is not. Tones added before it stay in the sound.
                    if (t.start > LONGEST_TIME || t.duration > LONGEST_TIME) {
                        st.Error(diag, "a sequence's notes lie within 600 seconds");
                        return true;
                    }
                    s->tones.push_back(t);
                }
            }
        }
    } else if (k == "loop") {
        st.Arity(0, 1, diag);
        bool on = true;
        if (st.Count() == 1 && !Text_ToBool(st.Word(0), &on)) st.Error(diag, "loop is true or false");
        s->loop = on;
    } else if (k == "echo") {
        st.Arity(3, 3, diag);
        s->fx.echoDelay = st.Real(0, diag);
        s->fx.echoFeedback = st.Real(1, diag);
        s->fx.echoMix = st.Real(2, diag);
        // A feedback below 1 makes the repeats die away, and EffectsTail divides by its logarithm.
        // With delay 0.25, feedback 0.5 and mix 0.5 it counts 9 repeats and a tail of 2.5 s.
        if (!(s->fx.echoDelay > 0.001 && s->fx.echoDelay <= 10 && s->fx.echoFeedback >= 0 &&
              s->fx.echoFeedback < 0.95 && s->fx.echoMix >= 0 && s->fx.echoMix <= 1)) {
            st.Error(diag, "an echo's delay lies above 0.001 up to 10 seconds, its feedback from 0 below 0.95 and its "
                           "mix from 0 to 1");
        }
    } else if (k == "reverb") {
        st.Arity(1, 1, diag);
        st.CheckNames({"size", "decay", "damp"}, diag);
        s->fx.reverbMix = st.Real(0, diag);
        s->fx.reverbSize = st.OptionReal("size", 1, diag);
        s->fx.reverbDecay = st.OptionReal("decay", 1.5, diag);
        s->fx.reverbDamp = st.OptionReal("damp", 6000, diag);
        // Reverb divides by the decay, and EffectsTail uses it as the length of the tail, so 0 is
        // refused.
        if (!(s->fx.reverbMix >= 0 && s->fx.reverbMix <= 1 && s->fx.reverbSize >= 0.1 && s->fx.reverbSize <= 4 &&
              s->fx.reverbDecay > 0 && s->fx.reverbDecay <= 20 && s->fx.reverbDamp > 0)) {
            st.Error(diag, "a reverb's mix lies from 0 to 1, its size from 0.1 to 4, its decay above 0 up to 20 "
                           "seconds and its damp above 0");
        }
    } else if (k == "drive") {
        st.Arity(1, 1, diag);
        s->fx.drive = st.Real(0, diag);
        if (!(s->fx.drive >= 0 && s->fx.drive <= 50)) st.Error(diag, "a drive lies from 0 to 50");
    } else if (k == "normalize") {
        st.Arity(1, 1, diag);
        s->fx.normalize = st.Real(0, diag);
        // Sound_Mix scales the loudest sample to this value, before Sound_Synthesize applies the
        // volume.
        if (!(s->fx.normalize > 0 && s->fx.normalize <= 1)) st.Error(diag, "a peak lies above 0 up to 1");
    } else {
        return false;
    }
    return true;
}
