// The game's sounds as the builder makes them from the content tree: each is
// longer than a click, no two are the same samples, none clips, the music
// sits under the effects, and each area's music is a loop of more than a
// minute whose seam joins.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tools/builder/Builder_Content.h"
#include "tools/builder/Builder_Sound.h"

namespace {

struct Made {
    const SoundDef* def = nullptr;
    std::vector<double> mix;      // at full volume, as the container keeps it
    std::vector<int16_t> samples;  // the 16-bit samples of the container
};

// Every synthesised sound of the tree, made once for the program.
class GameSounds : public testing::Test {
protected:
    static void SetUpTestSuite() {
        content_ = new Content;
        BuildDiagnostics diag;
        ASSERT_TRUE(Content_LoadTree(CONTENT_TREE, content_, diag)) << diag.Text();
        for (const SoundDef& s : content_->sounds)
            if (!s.name.empty() && s.sourceFile.empty() && s.kind != 100) made_[s.name].def = &s;
        std::vector<Made*> work;
        for (auto& [name, m] : made_) work.push_back(&m);
        std::atomic<size_t> next{0};
        auto run = [&] {
            for (size_t i = next++; i < work.size(); i = next++) {
                Made& m = *work[i];
                m.mix = Sound_Mix(*m.def);
                // As the container keeps them: at full volume, in 16 bits.
                m.samples.resize(m.mix.size());
                for (size_t k = 0; k < m.mix.size(); k++)
                    m.samples[k] = static_cast<int16_t>(std::lround(std::clamp(m.mix[k], -1.0, 1.0) * 32767));
            }
        };
        std::vector<std::thread> threads;
        for (int k = 0; k < 2; k++) threads.emplace_back(run);
        run();
        for (std::thread& t : threads) t.join();
    }
    static void TearDownTestSuite() {
        made_.clear();
        delete content_;
        content_ = nullptr;
    }

    static bool IsMusic(const std::string& name) {
        return name.rfind("mus_", 0) == 0 || name == "snd_boss" || name == "snd_techno";
    }
    static double Peak(const std::vector<double>& x) {
        double peak = 0;
        for (double v : x) peak = std::max(peak, std::abs(v));
        return peak;
    }

    static Content* content_;
    static std::map<std::string, Made> made_;
};

Content* GameSounds::content_ = nullptr;
std::map<std::string, Made> GameSounds::made_;

TEST_F(GameSounds, EverySoundOfTheGameIsMadeAndLastsLongerThanAClick) {
    EXPECT_GE(made_.size(), 140u);
    for (const auto& [name, m] : made_) {
        const double rate = m.def->rate;
        // The span in which the sound stays within 20 dB of its peak.
        double peak = Peak(m.mix);
        ASSERT_GT(peak, 0) << name << " is silent";
        size_t first = 0, last = 0;
        for (size_t i = 0; i < m.mix.size(); i++) {
            if (std::abs(m.mix[i]) < peak * 0.1) continue;
            if (!first) first = i;
            last = i;
        }
        EXPECT_GE((last - first) / rate, 0.04) << name << " is a click";
        EXPECT_GE(m.mix.size() / rate, 0.06) << name;
    }
}

TEST_F(GameSounds, NoTwoSoundsAreTheSameSamples) {
    std::map<std::vector<int16_t>, std::string> seen;
    for (const auto& [name, m] : made_) {
        auto [at, fresh] = seen.emplace(m.samples, name);
        EXPECT_TRUE(fresh) << name << " has the samples of " << at->second;
    }
}

TEST_F(GameSounds, NoSampleClipsAndTheMusicStaysUnderTheEffects) {
    double loudest_music = 0, softest_effect = 1;
    std::string music, effect;
    for (const auto& [name, m] : made_) {
        double peak = Peak(m.mix);
        EXPECT_LT(peak, 0.99) << name << " clips";
        EXPECT_LT(peak * m.def->volume, 0.99) << name << " clips at its volume";
        double level = peak * m.def->volume;
        if (IsMusic(name) && level > loudest_music) {
            loudest_music = level;
            music = name;
        } else if (!IsMusic(name) && level < softest_effect) {
            softest_effect = level;
            effect = name;
        }
    }
    EXPECT_LT(loudest_music, softest_effect) << music << " is as loud as " << effect;
}

TEST_F(GameSounds, EachAreasMusicLoopsForAMinuteAndItsSeamJoins) {
    // The area table's dungeon and boss music.
    const char* area_music[] = {
        "mus_tutorial_dungeon",  "mus_tutorial_boss", "mus_swamp_dungeon", "mus_swamp_boss",
        "mus_jungle_dungeon",    "mus_jungle_boss",   "mus_hatchling_dungeon", "mus_hatchling_boss",
        "mus_water_dungeon",     "mus_water_boss",    "mus_dark_dungeon",  "snd_boss",
        "mus_ice_dungeon",       "mus_ice_boss",      "mus_final_dungeon", "mus_final_boss",
    };
    for (const char* name : area_music) {
        ASSERT_TRUE(made_.count(name)) << name;
        const Made& m = made_.at(name);
        EXPECT_TRUE(m.def->loop) << name;
        EXPECT_EQ(m.def->kind, 102) << name << " is kept compressed";
        EXPECT_GE(m.mix.size() / double(m.def->rate), 60.0) << name;
    }
    // Every looping sound of the game (the music, the hums and crackles that
    // play on while a thing is near) joins at its seam: the step from its
    // last sample to its first is no larger than the steps on either side.
    size_t loops = 0;
    for (const auto& [name, m] : made_) {
        if (!m.def->loop) continue;
        loops++;
        const std::vector<double>& x = m.mix;
        ASSERT_GT(x.size(), 1000u) << name;
        double steps = 0;
        for (size_t i = 1; i < 200; i++) steps = std::max(steps, std::abs(x[i] - x[i - 1]));
        for (size_t i = x.size() - 200; i < x.size(); i++) steps = std::max(steps, std::abs(x[i] - x[i - 1]));
        EXPECT_LE(std::abs(x.front() - x.back()), steps * 1.5 + 1e-4) << name << " clicks at its seam";
    }
    EXPECT_GE(loops, 16u + 3u);
}

}  // namespace
