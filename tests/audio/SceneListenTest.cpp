// Listens to a short scene of the game: the player shoots a roach twice, the
// bullets hit it and the second kills it. OpenAL Soft's wave output writes
// what the device plays into a file; sox finds each of the game's sounds in
// it at the time the game started it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "Files/Sound/Sound_Hardware.h"
#include "tests/support/EnemyFixture.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string directory;

// The loudness of the recording, window by window: sox mixes it down to
// mono 16-bit samples at 8 kHz, and each 10 ms window gives its RMS
// amplitude (0 to 1) at the sounds' own level, the mix's headroom taken
// off. Empty when sox fails.
constexpr double WINDOW = 0.01;
std::vector<double> Envelope(const std::string& wav) {
    const std::string raw = wav + ".raw";
    std::string command = "sox \"" + wav + "\" -t raw -e signed -b 16 -c 1 -r 8000 \"" + raw + "\" 2>&1";
    if (std::system(command.c_str()) != 0) return {};
    std::ifstream in(raw, std::ios::binary);
    std::vector<int16_t> samples;
    int16_t v;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
    std::vector<double> out;
    const size_t per = static_cast<size_t>(8000 * WINDOW);
    for (size_t at = 0; at + per <= samples.size(); at += per) {
        double sum = 0;
        for (size_t i = at; i < at + per; i++) sum += double(samples[i]) * samples[i];
        out.push_back(std::sqrt(sum / per) / 32768.0 / SOUND_MIX_HEADROOM);
    }
    return out;
}

// The mean loudness from `start` for `length` seconds.
double Loudness(const std::vector<double>& envelope, double start, double length) {
    size_t first = static_cast<size_t>(std::max(0.0, start) / WINDOW);
    size_t count = std::max<size_t>(1, static_cast<size_t>(length / WINDOW + 0.5));
    double sum = 0;
    for (size_t i = first; i < first + count; i++) sum += i < envelope.size() ? envelope[i] : 0;
    return sum / count;
}

class SceneListenTest : public EnemyFixture {
public:
    // Before the library's first use in this program: the wave output.
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/hollin-scene-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
        std::ofstream(directory + "/alsoft.ini") << "drivers=wave\n[wave]\nfile=" << directory << "/out.wav\n";
        setenv("ALSOFT_CONF", (directory + "/alsoft.ini").c_str(), 1);
        unsetenv("ALSOFT_DRIVERS");
    }
    static void TearDownTestSuite() { fs::remove_all(directory); }

protected:
    void Shoot(CObjectInstance* guy, CObjectInstance* arm, double ax, double ay) {
        As(hud, [] {
            hnl::self[hnl::slots][0] = "pistol";
            hnl::self[hnl::quantities][0] = 1;
            return hnl::Value();
        });
        Set(hud, hnl::current_item_index, 0);
        Set(hud, hnl::current_item, "pistol");
        Set(hud, hnl::pistol_clip, 6);
        Set(hud, hnl::screen_active, 1);
        Set(hud, hnl::slot_grabbed, -1);
        Set(hud, hnl::box_slot_grabbed, -1);
        Set(hud, hnl::can_shoot, 1);
        Set(arm, hnl::item_switch_hold, 0);
        Set(guy, hnl::hold, 0);
        Set(arm, hnl::x, ax);
        Set(arm, hnl::y, ay);
        Set(arm, hnl::image_angle, 0);
        Set(arm, hnl::fakedirection, 0);
        Set(arm, hnl::image_yscale, 1);
        Perform(arm, 6, 53);  // the left button pressed
        Set(guy, hnl::hold, 1000);
    }
};

TEST_F(SceneListenTest, AShotAHitAndADeathAreEachHeardWhenTheGameStartsThem) {
    Begin(ROACH_CONTAINER);
    CObjectInstance* roach = SpawnBound(hnl::roach, 560, GROUND_Y);
    Hold(roach);
    Step(20);  // the roach stands on the floor
    CObjectInstance* guy = Guy();
    CObjectInstance* arm = First(hnl::arm);
    ASSERT_NE(guy, nullptr);
    ASSERT_NE(arm, nullptr);
    // A bullet leaves 12 pixels above the aim: the line through the roach's
    // middle.
    const double aim_y = (Real(roach, hnl::bbox_top) + Real(roach, hnl::bbox_bottom)) / 2 + 12;
    // The field is no area: no area music plays under the scene.
    As(hud, [] {
        hnl::self[hnl::swag_vars][23] = -1;
        hnl::self[hnl::swag_vars][41] = -1;
        hnl::audio_stop_all();
        return hnl::Value();
    });
    Step(1);
    std::this_thread::sleep_for(std::chrono::seconds(1));  // a second of silence before the scene
    SetHp(roach, 1000);

    // The scene, stepped at the room's speed on the wall clock; each sound
    // the game starts is noted with the span of the step that started it.
    struct Heard {
        int32_t sound;
        double from, to;  // seconds after the scene's start
    };
    std::vector<Heard> heard;
    const size_t before = Plays().size();
    const Clock::time_point start = Clock::now();
    auto now = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    const double step = 1.0 / 30;
    for (int k = 0; k < 75; k++) {
        size_t seen = Plays().size();
        double from = now();
        if (k == 0) Shoot(guy, arm, PLAYER_X + 40, aim_y);
        if (k == 40) {
            SetHp(roach, 1);
            Shoot(guy, arm, PLAYER_X + 40, aim_y);
        }
        if (k > 0) Step(1);
        double to = now();
        for (size_t i = seen; i < Plays().size(); i++) heard.push_back({Plays()[i].sound, from, to});
        std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(step * (k + 1))));
    }
    ASSERT_EQ(Plays().size() - before, heard.size());
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the tails ring out

    // The scene's sounds: two shots, two hits, one death.
    const std::map<int32_t, std::string> scene = {
        {hnl::snd_pistol.index, "shot"},         {hnl::snd_blood_hit1.index, "hit"},
        {hnl::snd_blood_hit2.index, "hit"},      {hnl::snd_roach_die1.index, "death"},
        {hnl::snd_roach_die2.index, "death"},    {hnl::snd_roach_die3.index, "death"}};
    std::map<std::string, int> kinds;
    for (const Heard& h : heard)
        if (scene.count(h.sound)) kinds[scene.at(h.sound)]++;
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front().sound, hnl::snd_pistol.index) << "the scene begins with the shot";
    EXPECT_EQ(kinds["shot"], 2);
    EXPECT_EQ(kinds["hit"], 2);
    EXPECT_EQ(kinds["death"], 1);
    EXPECT_EQ(Count(hnl::roach), 0u) << "the roach died";

    SharedGame::Finish();  // the file is complete once the device is closed
    const std::string out = directory + "/out.wav";
    ASSERT_TRUE(fs::exists(out));
    const std::vector<double> envelope = Envelope(out);
    ASSERT_GT(envelope.size() * WINDOW, 4.0) << "sox could not read " << out;
    // The scene begins after the second of silence held before it: where
    // that silence ends lines the game's clock up with the file's.
    size_t silent = 0, onset = 0;
    for (size_t i = 0; i < envelope.size() && !onset; i++) {
        if (envelope[i] < 0.002) {
            silent++;
        } else {
            if (silent * WINDOW >= 0.8) onset = i;
            silent = 0;
        }
    }
    ASSERT_GT(onset, 0u) << "no silence before the scene, or nothing after it";
    const double shot = onset * WINDOW - heard.front().from;
    // Each of the scene's sounds starts in the file within the step that
    // started it (give or take the device's mixing period): there the sound
    // is loud and louder than just before.
    auto starts_within = [&](double from, double to) {
        for (double at = from - 0.07; at <= to + 0.07; at += WINDOW) {
            double after = Loudness(envelope, at, 0.05), earlier = Loudness(envelope, at - 0.08, 0.05);
            if (after > 0.01 && after > earlier * 1.5) return true;
        }
        return false;
    };
    for (const Heard& h : heard) {
        if (!scene.count(h.sound)) continue;
        EXPECT_TRUE(starts_within(shot + h.from, shot + h.to))
            << "the " << scene.at(h.sound) << " started " << h.from << " to " << h.to << " s into the scene";
    }
    // And where nothing starts, nothing is heard to start: the stretch
    // before the second shot only rings out.
    double second = 0;
    for (const Heard& h : heard)
        if (h.sound == hnl::snd_pistol.index) second = h.from;
    EXPECT_FALSE(starts_within(shot + second - 0.45, shot + second - 0.2)) << "a sound out of its time";
}

}  // namespace
