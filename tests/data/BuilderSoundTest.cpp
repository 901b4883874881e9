// The builder's synthesiser: what a sound file's recipe says becomes the
// samples it promises (notes and sequences, noise colours and filters, the
// loop's seam, the effects over the mix), mistakes in a recipe are reported
// on their line, and the cache gives back what it was given.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Linux/SystemM.h"
#include "tests/data/DataTestSupport.h"
#include "tools/builder/Builder_Content.h"
#include "tools/builder/Builder_Sound.h"
#include "tools/builder/Builder_SoundRecipe.h"

namespace {

namespace fs = std::filesystem;

// A tree of one sound, snd_x, read back.
class SoundTree {
public:
    SoundTree() : root_(System_MakeTempDirectory("builder-sound")) {}
    ~SoundTree() { System_RemoveTree(root_); }

    // False (with the diagnostics in `errors`) when the tree does not load.
    bool Load(const std::string& recipe, SoundDef* sound, std::string* errors = nullptr) {
        Write("game.txt", "name \"x\"\n");
        Write("sounds/snd_x.txt", recipe);
        Content content;
        BuildDiagnostics diag;
        bool ok = Content_LoadTree(root_, &content, diag) && diag.Ok();
        if (errors) *errors = diag.Text();
        for (const SoundDef& s : content.sounds)
            if (s.name == "snd_x") *sound = s;
        return ok;
    }
    void Write(const std::string& name, const std::string& text) {
        fs::create_directories(fs::path(root_ + "/" + name).parent_path());
        WriteBytes(root_ + "/" + name, std::vector<uint8_t>(text.begin(), text.end()));
    }
    const std::string& Root() const { return root_; }

private:
    std::string root_;
};

std::vector<double> Mix(const std::string& recipe) {
    SoundTree tree;
    SoundDef sound;
    std::string errors;
    EXPECT_TRUE(tree.Load(recipe, &sound, &errors)) << errors;
    return Sound_Mix(sound);
}

double Peak(const std::vector<double>& x, size_t from = 0, size_t to = SIZE_MAX) {
    double peak = 0;
    for (size_t i = from; i < std::min(to, x.size()); i++) peak = std::max(peak, std::abs(x[i]));
    return peak;
}

// The share of a signal's power in its sample-to-sample change: about 2 for
// white noise, near 0 for what holds only low frequencies.
double Brightness(const std::vector<double>& x) {
    double power = 0, change = 0;
    for (size_t i = 1; i < x.size(); i++) {
        power += x[i] * x[i];
        change += (x[i] - x[i - 1]) * (x[i] - x[i - 1]);
    }
    return change / power;
}

TEST(BuilderSound, NotesNameTheirFrequencies) {
    struct Case {
        const char* word;
        double hz;  // 0: no note
    } cases[] = {
        {"A4", 440},     {"C4", 261.6256}, {"Bb2", 116.5409}, {"C#3", 138.5913}, {"A0", 27.5},
        {"C-1", 8.1758}, {"G9", 12543.85}, {"H4", 0},         {"C", 0},          {"Cx4", 0},
        {"C10", 0},      {"c4", 0},        {"A#", 0},         {"", 0},
    };
    for (const Case& c : cases) {
        double f = 0;
        bool ok = Sound_NoteFrequency(c.word, &f);
        EXPECT_EQ(ok, c.hz > 0) << c.word;
        if (ok) {
            EXPECT_NEAR(f, c.hz, 0.01) << c.word;
        }
    }
}

TEST(BuilderSound, ASequencePlaysItsNotesRestsTiesChordsAndAccentsOnTheBeat) {
    SoundTree tree;
    SoundDef s;
    std::string errors;
    ASSERT_TRUE(tree.Load("tempo 120\n"
                          "instrument p sine freq=330 gate=0.5 release=0.01 amp=0.4 voices=2 detune=20\n"
                          "seq p 1 0.5 C4 _ - E4+G4! x? octave=1\n",
                          &s, &errors))
        << errors;
    // Half a second a beat: the line starts at 0.5 s, a step lasts 0.25 s.
    struct Expect {
        double hz, start, duration, amp;
    } expect[] = {
        {523.2511, 0.5, 0.25 + 0.01, 0.4},          // C5, two steps at half gate, then its release
        {659.2551, 1.25, 0.125 + 0.01, 0.4 * 1.4},  // E5 accented
        {783.9909, 1.25, 0.125 + 0.01, 0.4 * 1.4},  // G5 with it
        {660, 1.5, 0.125 + 0.01, 0.4 * 0.5},        // the instrument's own pitch, an octave up, soft
    };
    ASSERT_EQ(s.tones.size(), 8u) << "two voices a note";
    for (size_t n = 0; n < 4; n++) {
        for (size_t v = 0; v < 2; v++) {
            const ToneDef& t = s.tones[n * 2 + v];
            double cents = v == 0 ? -10 : 10;
            EXPECT_NEAR(t.frequency, expect[n].hz * std::pow(2.0, cents / 1200), 0.01) << n;
            EXPECT_NEAR(t.start, expect[n].start, 1e-9) << n;
            EXPECT_NEAR(t.duration, expect[n].duration, 1e-9) << n;
            EXPECT_NEAR(t.amplitude, expect[n].amp / 2, 1e-9) << n;
        }
    }
}

TEST(BuilderSound, RecipeMistakesAreReportedOnTheirLine) {
    struct Case {
        const char* recipe;
        const char* message;
    } cases[] = {
        {"seq q 0 1 C4", "no instrument q is defined above"},
        {"instrument p sine\nseq p 0 1 C4 H4", "\"H4\" is no note"},
        {"instrument p sine\nseq p 0 0 C4", "a sequence starts within 600 seconds, steps above 0"},
        {"instrument p sine voices=9", "voices from 1 to 8"},
        {"tone wood 440 0.1", "a tone's wave is sine, square"},
        {"tone sine 440 0", "its duration above 0"},
        {"tone sine 440 0.1 vowel=500,900 vowelto=400", "vowelto names as many frequencies as vowel"},
        {"tone sine 440 0.1 vowel=500,900,2000,3000", "up to three frequencies"},
        {"tone sine 440 0.1 q=0", "q lies between 0.1 and 50"},
        {"tone sine 440 0.1 env=soft", "env is exp or lin"},
        {"tone sine 440 0.1 lp=-5", "are not negative"},
        {"tone sine 440 0.1 flavour=3", "unknown option flavour"},
        {"tempo 5", "a tempo lies between 10 and 1000"},
        {"echo 0.2 1.2 0.3", "its feedback from 0 below 0.95"},
        {"reverb 0.3 size=9", "its size from 0.1 to 4"},
        {"normalize 2", "a peak lies above 0 up to 1"},
        {"loop maybe", "loop is true or false"},
        {"length 900", "between 0 and 600 seconds"},
    };
    for (const Case& c : cases) {
        SoundTree tree;
        SoundDef s;
        std::string errors;
        EXPECT_FALSE(tree.Load(std::string("rate 22050\n") + c.recipe + "\n", &s, &errors)) << c.recipe;
        EXPECT_NE(errors.find("snd_x.txt:"), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.recipe << "\n" << errors;
    }
}

TEST(BuilderSound, NoiseColoursAndFiltersShapeTheSpectrum) {
    // A sample-to-sample change of (2 sin(pi f / rate))^2 for a tone of f.
    struct Case {
        const char* voice;
        double low, high;
    } cases[] = {
        {"noise 0 0.5", 1.8, 2.2},                 // white
        {"pink 0 0.5", 0.2, 1.2},                  // less in the highs
        {"brown 0 0.5", 0, 0.05},                  // mostly lows
        {"noise 0 0.5 lp=500", 0, 0.02},           // little above 500 Hz
        {"noise 0 0.5 hp=6000", 2.3, 4},           // little below 6 kHz
        {"noise 0 0.5 bp=2000 q=4", 0.2, 0.45},    // around 2 kHz: 0.31
        {"noise 2000 0.5", 0, 0.3},                // held for a cycle of 2 kHz
        {"noise 0 0.5 lp=8000 lpto=300", 0.1, 1},  // a closing filter
    };
    for (const Case& c : cases) {
        std::vector<double> x = Mix(std::string("rate 22050\nseed 7\ntone ") + c.voice + " attack=0 release=0\n");
        double b = Brightness(x);
        EXPECT_GE(b, c.low) << c.voice;
        EXPECT_LE(b, c.high) << c.voice;
    }
    // The closing filter is brighter at its start than at its end.
    std::vector<double> x = Mix("rate 22050\nseed 7\ntone noise 0 0.5 lp=8000 lpto=300 attack=0 release=0\n");
    std::vector<double> first(x.begin(), x.begin() + 2000), last(x.end() - 2400, x.end() - 400);
    EXPECT_GT(Brightness(first), 10 * Brightness(last));

    // The same seed makes the same noise, another seed other noise.
    EXPECT_EQ(Mix("seed 3\ntone noise 0 0.1\n"), Mix("seed 3\ntone noise 0 0.1\n"));
    EXPECT_NE(Mix("seed 3\ntone noise 0 0.1\n"), Mix("seed 4\ntone noise 0 0.1\n"));
}

TEST(BuilderSound, ALoopWrapsWhatRingsPastItsEndSoItsSeamJoins) {
    // A 100 Hz sine from 0.3 s to 0.7 s in a loop of half a second: its last
    // fifth comes round at the start, and the seam is one step of the wave.
    const int rate = 22050;
    std::vector<double> x = Mix("rate 22050\nloop\nlength 0.5\ntone sine 100 0.4 start=0.3 amp=0.5 attack=0 release=0\n");
    ASSERT_EQ(x.size(), static_cast<size_t>(rate / 2));
    EXPECT_GT(Peak(x, 0, rate / 10), 0.49) << "the tail at the start";
    EXPECT_EQ(Peak(x, rate / 5 + 2, rate * 3 / 10 - 2), 0) << "silence between";
    const double step = 2 * M_PI * 100 / rate * 0.5;
    EXPECT_LE(std::abs(x.front() - x.back()), step * 1.01);

    // Without the loop the sound runs to the tone's end and fades to 0.
    x = Mix("rate 22050\ntone sine 100 0.4 start=0.3 amp=0.5 attack=0 release=0\n");
    ASSERT_EQ(x.size(), static_cast<size_t>(rate * 7 / 10));
    EXPECT_EQ(Peak(x, 0, rate / 4), 0);
    EXPECT_EQ(x.back(), 0);

    // A reverb's tail after the last note comes round too, and the seam of
    // a looped reverb joins.
    x = Mix("rate 22050\nloop\nlength 1\ntone noise 0 0.05 start=0.9 amp=0.8 attack=0 release=0.01\n"
            "reverb 0.5 decay=1\n");
    ASSERT_EQ(x.size(), static_cast<size_t>(rate));
    EXPECT_GT(Peak(x, rate / 10, rate / 5), 0.01) << "the room rings on at the start";
    double steps = 0;
    for (size_t i = x.size() - 200; i < x.size(); i++) steps = std::max(steps, std::abs(x[i] - x[i - 1]));
    EXPECT_LE(std::abs(x.front() - x.back()), steps * 1.5);
    // Not looped, the sound lasts as long as its room rings.
    x = Mix("rate 22050\ntone noise 0 0.05 start=0.9 amp=0.8 attack=0 release=0.01\nreverb 0.5 decay=1\n");
    EXPECT_EQ(x.size(), static_cast<size_t>(std::ceil(1.95 * rate)));
}

TEST(BuilderSound, EchoDriveAndNormalizeActOnTheWholeMix) {
    const int rate = 22050;
    const std::string click = "rate 22050\ntone square 1000 0.005 amp=0.8 attack=0 release=0\n";
    std::vector<double> x = Mix(click + "echo 0.1 0.5 0.5\n");
    EXPECT_NEAR(Peak(x, 0, rate / 20), 0.8, 1e-9);
    EXPECT_NEAR(Peak(x, rate / 10 - 10, rate / 10 + 200), 0.8 * 0.5, 1e-6) << "the first repeat";
    EXPECT_NEAR(Peak(x, rate / 5 - 10, rate / 5 + 200), 0.8 * 0.25, 1e-6) << "the second";
    EXPECT_EQ(Peak(x, rate / 20, rate / 10 - 10), 0) << "nothing between";

    x = Mix(click + "echo 0.1 0.5 0.5\nnormalize 0.6\n");
    EXPECT_NEAR(Peak(x), 0.6, 1e-9);

    // A drive saturates without ever passing full scale.
    x = Mix("rate 22050\ntone sine 100 0.1 amp=1 attack=0 release=0\ntone sine 100 0.1 amp=1 attack=0 release=0\n"
            "drive 3\n");
    EXPECT_LE(Peak(x), 1.0);
    EXPECT_GT(Peak(x), 0.99);

    // The record's volume scales the samples; the mix is made without it.
    SoundTree tree;
    SoundDef s;
    ASSERT_TRUE(tree.Load(click + "volume 0.5\n", &s));
    std::vector<int16_t> samples = Sound_Synthesize(s);
    EXPECT_EQ(samples[10], std::lround(0.8 * 0.5 * 32767));
    EXPECT_NEAR(Peak(Sound_Mix(s)), 0.8, 1e-9);
}

TEST(BuilderSound, TheCacheGivesBackTheSoundOfTheSameTextAndMakesAChangedOneAgain) {
    SoundTree tree;
    const std::string cache = tree.Root() + "/cache";
    fs::create_directories(cache + "/an-older-builder");
    Sound_SetCache(cache);
    EXPECT_FALSE(fs::exists(cache + "/an-older-builder")) << "other builders' sounds are removed";
    auto count = [&] {
        size_t n = 0;
        for (const auto& e : fs::recursive_directory_iterator(cache)) n += e.is_regular_file();
        return n;
    };

    SoundDef s;
    ASSERT_TRUE(tree.Load("tone sine 440 0.1\n", &s));
    std::vector<uint8_t> made, again;
    std::string error;
    ASSERT_TRUE(Sound_Audio(s, &made, &error)) << error;
    EXPECT_EQ(made, Sound_WaveFile(Sound_Synthesize(s), s.rate));
    EXPECT_EQ(count(), 1u);
    // What the cache holds is what comes back.
    fs::path entry;
    for (const auto& e : fs::recursive_directory_iterator(cache))
        if (e.is_regular_file()) entry = e.path();
    WriteBytes(entry.string(), {'R', 'I', 'F', 'F'});
    ASSERT_TRUE(Sound_Audio(s, &again, &error)) << error;
    EXPECT_EQ(again, (std::vector<uint8_t>{'R', 'I', 'F', 'F'}));

    ASSERT_TRUE(tree.Load("tone sine 440 0.2\n", &s));
    ASSERT_TRUE(Sound_Audio(s, &again, &error)) << error;
    EXPECT_EQ(again, Sound_WaveFile(Sound_Synthesize(s), s.rate)) << "a changed recipe is made again";
    EXPECT_EQ(count(), 2u);
    Sound_SetCache("");
}

}  // namespace
