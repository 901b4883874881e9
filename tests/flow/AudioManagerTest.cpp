// The audio manager: the falloff distances, following the player, the area
// music, the torch crackle's source, and the water sounds placed relative
// to the player.

#include "tests/flow/FlowTestSupport.h"

namespace {

using hnl::Value;

class AudioManager : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        StartFlow();
        Create(hnl::guy, 400, 300);
    }
    CObjectInstance* Dj() const { return First(hnl::mister_dj); }
    std::vector<AudioPlayRecord> PlaysOf(int sound) const {
        std::vector<AudioPlayRecord> found;
        for (const AudioPlayRecord& play : Plays())
            if (play.sound == sound) found.push_back(play);
        return found;
    }
    bool Playing(int sound) const {
        for (const AudioPlayRecord& play : PlaysOf(sound))
            if (!play.stopped) return true;
        return false;
    }
};

TEST_F(AudioManager, SetsTheFalloffDistancesAndFollowsThePlayer) {
    const struct {
        const hnl::Var* global;
        double value;
    } falloffs[] = {
        {&hnl::weapon_falloff_ref, 350},     {&hnl::weapon_falloff_dist, 800},   {&hnl::splosion_falloff_ref, 650},
        {&hnl::splosion_falloff_dist, 1100}, {&hnl::movement_falloff_dist, 800}, {&hnl::movement_falloff_ref, 200},
        {&hnl::voice_falloff_ref, 500},      {&hnl::voice_falloff_dist, 800},
    };
    for (const auto& f : falloffs) EXPECT_EQ(Global(*f.global), f.value) << f.global->name;
    EXPECT_EQ(Get(Dj(), hnl::x), 50);
    Step(1);
    EXPECT_EQ(Get(Dj(), hnl::x), 400);
    EXPECT_EQ(Get(Dj(), hnl::y), 300);
    double hue_limit = Get(Dj(), hnl::hue_counter_max).Real();
    EXPECT_GE(hue_limit, 2);
    EXPECT_LE(hue_limit, 8);
}

// A droplet or a splash for the caller, placed relative to the player; any
// other kind plays nothing and leaves the caller's draw and sound alone.
TEST_F(AudioManager, WaterSoundsArePlacedRelativeToThePlayer) {
    Step(1);
    CObjectInstance* source = Create(hnl::vase_generic, 410, 300);
    const int droplets[] = {hnl::snd_droplet1.Index(), hnl::snd_droplet2.Index(), hnl::snd_droplet3.Index(),
                            hnl::snd_droplet4.Index()};
    const int swims[] = {hnl::snd_swim1.Index(), hnl::snd_swim2.Index(), hnl::snd_swim3.Index(),
                         hnl::snd_swim4.Index()};
    const struct {
        const char* kind;
        double probability;
        const int* sounds;  // null: nothing plays
    } cases[] = {
        {"droplet", 1, droplets},
        {"swim", 1, swims},
        {"splash", 1, nullptr},
        {"droplet", 0, nullptr},
    };
    for (const auto& c : cases) {
        Set(source, hnl::index, -7);
        Set(source, hnl::sound, -8);
        size_t before = Plays().size();
        {
            hnl::Frame frame(source, source);
            EXPECT_EQ(hnl::scr_play_water(c.kind, c.probability), Value(0));
        }
        EXPECT_EQ(Get(source, hnl::type), Value(c.kind));
        if (!c.sounds) {
            EXPECT_EQ(Plays().size(), before) << c.kind << " " << c.probability;
            if (c.probability == 1) {
                EXPECT_EQ(Get(source, hnl::index), -7) << c.kind;
                EXPECT_EQ(Get(source, hnl::sound), -8) << c.kind;
            }
            continue;
        }
        ASSERT_EQ(Plays().size(), before + 1) << c.kind;
        const AudioPlayRecord& play = Plays().back();
        double draw = Get(source, hnl::index).Real();
        int expected = c.sounds[draw > 3 ? 3 : draw > 2 ? 2 : draw > 1 ? 1 : 0];
        EXPECT_EQ(play.sound, expected) << c.kind << " draw " << draw;
        EXPECT_EQ(Get(source, hnl::sound), expected);
        EXPECT_FLOAT_EQ(play.x, -10) << "a source 10 pixels right of the player";
        EXPECT_FLOAT_EQ(play.y, 0);
        EXPECT_FALSE(play.loop);
    }
}

// The area music plays where the room has some and no boss is about.
TEST_F(AudioManager, TheAreaMusicIsQuietInBossRoomsAndRoomsWithout) {
    int music = hnl::snd_droplet1.Index();
    {
        hnl::Frame frame(Hud(), Hud());
        hnl::self[hnl::swag_vars][23] = music;
        hnl::self[hnl::swag_vars][41] = hnl::snd_swim1.Index();
    }
    GoTo("room1");
    Step(1);
    ASSERT_EQ(PlaysOf(music).size(), 1u);
    EXPECT_TRUE(PlaysOf(music)[0].loop);
    Step(3);
    EXPECT_EQ(PlaysOf(music).size(), 1u) << "a playing track is not started again";
    GoTo("room_hunch");
    Step(1);
    EXPECT_FALSE(Playing(music)) << "a room with boss music stays quiet, boss or not";
    EXPECT_TRUE(PlaysOf(hnl::snd_swim1.Index()).empty()) << "no enemy, so no boss music";
    GoTo("rm_tutorial");
    Step(2);
    EXPECT_FALSE(Playing(music));
    GoTo("room1");
    Step(1);
    EXPECT_TRUE(Playing(music));
}

// A boss room that still holds an enemy starts the boss music at its start,
// which silences the area music; leaving stops the boss music.
TEST_F(AudioManager, TheBossMusicTakesOverWhileAnEnemyIsLeft) {
    int area = hnl::snd_droplet1.Index();
    int boss = hnl::snd_swim1.Index();
    {
        hnl::Frame frame(Hud(), Hud());
        hnl::self[hnl::swag_vars][23] = area;
        hnl::self[hnl::swag_vars][41] = boss;
    }
    GoTo("room_hunch");
    Create(hnl::rawbird, 500, 500);
    GoTo("room1");
    Step(1);
    ASSERT_TRUE(Playing(area));
    EXPECT_TRUE(PlaysOf(boss).empty());
    GoTo("room_hunch");
    Step(1);
    ASSERT_EQ(PlaysOf(boss).size(), 1u) << "the enemy left in the kept room brings the boss music";
    EXPECT_TRUE(PlaysOf(boss)[0].loop);
    EXPECT_FALSE(Playing(area));
    GoTo("room1");
    EXPECT_FALSE(Playing(boss)) << "leaving the boss room stops it";
}

// Holding an access unit, its hum plays at the listener, not from a unit
// lying in the room.
TEST_F(AudioManager, AHeldAccessUnitHumsAtTheListener) {
    GoTo("room1");
    Create(hnl::memory, 700, 300);
    Step(1);
    std::vector<AudioPlayRecord> hum = PlaysOf(hnl::snd_memslot_idle.Index());
    ASSERT_EQ(hum.size(), 1u);
    EXPECT_FLOAT_EQ(hum[0].x, 400 - 700);
    EXPECT_TRUE(hum[0].loop);
    Set(Hud(), hnl::current_item, "memory");
    GoTo("room1_1tunnel");
    Create(hnl::memory, 900, 300);
    Step(1);
    hum = PlaysOf(hnl::snd_memslot_idle.Index());
    ASSERT_EQ(hum.size(), 2u);
    EXPECT_FLOAT_EQ(hum[1].x, 0);
    EXPECT_FALSE(hum[1].loop);
}

// The crackle comes from the lit torch the search finds, not from a nearer
// one that has gone out.
TEST_F(AudioManager, TheCrackleComesFromALitTorch) {
    GoTo("room1");
    CObjectInstance* lit = Create(hnl::torch, 1400, 300);
    CObjectInstance* dead = Create(hnl::torch, 420, 300);
    Set(lit, hnl::lit, 1);
    Set(dead, hnl::lit, 0);
    Step(1);
    std::vector<AudioPlayRecord> crackle = PlaysOf(hnl::snd_torch.Index());
    ASSERT_EQ(crackle.size(), 1u);
    EXPECT_TRUE(crackle[0].loop);
    EXPECT_FLOAT_EQ(crackle[0].x, 400 - 1400);
    EXPECT_FLOAT_EQ(crackle[0].y, 0);
    // Out of the room the emitter goes, and with it the loop.
    GoTo("room1_1tunnel");
    Step(1);
    EXPECT_FALSE(Playing(hnl::snd_torch.Index()));
}

}  // namespace
