// The particle controller's end step: the room's ambient particles, the
// trails behind rockets, blood drops and energy bullets, the bubbles, the
// sounds of the generator and the fountain, and the blood system drawn into
// the controller's surface.
#include "Game/effects/Effects.h"

namespace hnl {

namespace {

constexpr double BLACK = c_black, WHITE = c_white, PURPLE = c_purple, GREY = c_gray, RED = c_red, GREEN = c_green;

// Meant to be called every step: the sound is played without looping, so the test restarts it when
// it ends and prevents copies from piling up. Generator and Fountain share it, and Fountain runs
// later in the step.
void HealSound(bool on) {
    if (on) {
        if (!audio_is_playing(snd_heal)) audio_play_sound_at(snd_heal, 0, 0, 0, 350, 850, 1, false, 4);
    } else if (audio_is_playing(snd_heal)) {
        audio_stop_sound(snd_heal);
    }
}

void Generator() {
    // sys_boss is made only if boss_gen stood in the room at its start, and the generator may go
    // during play, so both are tested.
    if (!(part_system_exists(self[sys_boss]) && instance_exists(boss_gen))) return;
    if (boss_gen[state] == "generate") {
        // Each of the three passes makes one glow and two particles, so a generating step adds 3
        // glows and 6 particles, all heading within five degrees of straight down.
        for (int n = 0; n < 3; n++) {
            self[ID] = instance_create(boss_gen[x], boss_gen[y], glow_particle);
            of(self[ID])[color] = PURPLE;
            of(self[ID])[direction] = random_range(265, 275);
            of(self[ID])[speed] = random_range(2, 25);
            part_type_color3(self[sys_boss_part1], BLACK, PURPLE, WHITE);
            HealSound(true);
            part_particles_create(self[sys_boss], boss_gen[x], boss_gen[y], self[sys_boss_part2], 2);
        }
    } else {
        part_type_color3(self[sys_boss_part1], BLACK, GREY, WHITE);
        HealSound(false);
    }
    // Runs in either state; only the colours set above differ. The two distances are drawn
    // separately, so a point need not lie on the line given by ang.
    for (int n = 0; n < 6; n++) {
        self[ang] = random(360);
        Value px = boss_gen[x] + scr_trigx2(random(192), self[ang]);
        Value py = boss_gen[y] + scr_trigy2(random(192), self[ang]);
        part_particles_create(self[sys_boss], px, py, self[sys_boss_part1], 1);
    }
}

// For a room 2048 wide this gives 2 flakes a step in light snow, 4 to 10 in medium and 8 to 20 in
// heavy. They start 10 pixels above the room, so none pops up in view.
void Snowfall() {
    if (!part_system_exists(self[sys_snow])) return;
    Value flakes = 0;
    if (instance_exists(snow_light))
        flakes = global[room_width] / 1024;
    else if (instance_exists(snow_medium))
        flakes = (random(3) + 2) * global[room_width] / 1024;
    else if (instance_exists(snow_heavy))
        flakes = (random(6) + 4) * global[room_width] / 1024;
    const double count = Effects_Whole(flakes);
    for (double n = 0; n < count; n++)
        part_particles_create(self[sys_snow], random(global[room_width]), -10, self[snow_part1], 1);
}

// One weather row: its marker, the draw bound and, for clouds, the marker
// whose y bounds the band.
struct Weather {
    const Object* marker;
    double bound;
    bool band;
};

// Adds to what PreFill laid down, after a wait of one and a half seconds on the controller's
// counter. Rows are tried in order, and the first whose marker exists is the only one used.
void Drift(const Var& system, const Var& type, std::initializer_list<Weather> rows) {
    if (!part_system_exists(self[system])) return;
    for (const Weather& row : rows) {
        if (!(instance_exists(*row.marker) && self[counter] > 1.5 * global[room_speed])) continue;
        // The floor turns the bound into a chance: with 1.025 the draw reaches 1 in about 2.4
        // percent of steps, with 1.7 in about 41 percent. On such a step a room 2048 wide gets 2
        // particles, on others none.
        const double count = Effects_Whole(floor(random(row.bound)) * global[room_width] / 1024);
        for (double n = 0; n < count; n++) {
            Value px = random(global[room_width]);
            Value py = row.band ? random((*row.marker)[y]) : random(global[room_height]);
            part_particles_create(self[system], px, py, self[type], 1);
        }
        return;
    }
}

// Red with the healing sound while the player touches the fountain below 100 hp, otherwise green
// and silent. The glow appears every step in both cases.
void Fountain() {
    if (!(part_system_exists(self[hf]) && instance_exists(health_fountain))) return;
    instance_create(health_fountain[x], health_fountain[y] - 70, glow_particle);
    if (place_meeting(health_fountain[x], health_fountain[y], guy) && hud[hp] < 100) {
        part_type_color3(self[hf_part1], BLACK, RED, WHITE);
        HealSound(true);
    } else {
        part_type_color3(self[hf_part1], BLACK, GREEN, WHITE);
        HealSound(false);
    }
    part_particles_create(self[hf], health_fountain[x], health_fountain[y] - 50, self[hf_part1], 1);
}

// A trail behind or ahead of the instance in ID: one point every 2 pixels.
void Trail(const Value& system, const Value& type, double count, bool behind) {
    // Covers the distance of one step, so that fast objects leave no gaps. At speed 7 the points
    // ahead lie at 0, 2, 4 and 6, those behind at -7, -5, -3 and -1. Speed 0 gives none.
    Value end = behind ? Value(0) : Value(of(self[ID])[speed]);
    self[n] = behind ? -Value(of(self[ID])[speed]) : Value(0);
    while (self[n] < end) {
        part_particles_create(system, of(self[ID])[x] + scr_trigx2(self[n], of(self[ID])[direction]),
                              of(self[ID])[y] + scr_trigy2(self[n], of(self[ID])[direction]), type, count);
        self[n] += 2;
    }
}

// Runs `handle` with ID on each instance of the object, counting again
// before every pass.
template <typename Handle>
void EachInstance(const Object& object, Handle handle) {
    // The index and ID are variables of the controller, not locals, so these loops must not be
    // nested and a handler must leave i alone. A return in a handler skips just that instance.
    self[i] = 0;
    while (self[i] < instance_number(object)) {
        self[ID] = instance_find(object, self[i]);
        handle();
        self[i] += 1;
    }
}

void BubbleAt(const Value& px, const Value& py, const Var& type) {
    Value bx = px + random_range(-20, 20);
    Value by = py + random_range(-20, 20);
    part_particles_create(self[sys_blood], bx, by, self[type], 1);
}

void PlayerBubbles() {
    if (!(instance_exists(guy) && instance_exists(water))) return;
    // y grows downward, so this asks for more than 64 pixels below the water's y.
    auto deep = [] { return guy[in_water] != 0 && guy[y] - water[y] > 64; };
    // The draw exceeds room_speed - 1 in one step out of room_speed, so bubbles come about once a
    // second on average, 1 to 4 at a time.
    if (deep() && random(global[room_speed]) > global[room_speed] - 1) {
        const double count = Effects_Whole(Value(random(4) + 1));
        for (double k = 0; k < count; k++) BubbleAt(guy[x], guy[y], bubble);
    }
    if (deep() && random(global[room_speed]) > global[room_speed] - 1 && guy[hsp] > 0.5) {
        const double count = Effects_Whole(Value(random(6) + 2));
        for (double k = 0; k < count; k++) BubbleAt(guy[x], guy[y], bubble);
    }
}

void UpgradeBubbles() {
    // Subtracting 2 instead of 1 doubles the chance, to about two bursts a second. Each round then
    // gives every one of the five colours an even chance of a bubble.
    if (!(hud[swag_vars][16] == 1 && instance_exists(guy) && random(global[room_speed]) > global[room_speed] - 2))
        return;
    const double count = Effects_Whole(Value(random(2) + 1));
    const Var* const types[] = {&bubble2, &bubble3, &bubble4, &bubble5, &bubble6};
    for (double k = 0; k < count; k++)
        for (const Var* type : types)
            if (random(10) > 5) BubbleAt(guy[x], guy[y], *type);
}

void FishBubbles() {
    EachInstance(tfish, [] {
        if (random(global[room_speed]) > global[room_speed] - 2 && of(self[ID])[y] - water[y] > 64) {
            const double count = Effects_Whole(Value(random(4) + 1));
            for (double k = 0; k < count; k++) BubbleAt(of(self[ID])[x], of(self[ID])[y], bubble);
        }
    });
}

void BloodTrails() {
    struct Row {
        const Object* object;
        // Instance lookups also return objects derived from the one asked for. An exact row drops
        // those, so a derived drop gets no red trail on top of its own.
        bool exact;
        const Var* type;
    };
    const Row rows[] = {{&blood_particle, true, &blood_red},
                        {&blood_particle_green, false, &blood_green},
                        {&blood_particle_black, false, &blood_black}};
    for (const Row& row : rows) {
        EachInstance(*row.object, [&] {
            Target drop = of(self[ID]);
            if (drop[in_water] == 0) return;
            if (row.exact && drop[object_index] != *row.object) return;
            // The result is an instance id or a negative value for none, so 0 and above means that
            // the drop's box touches a block. Such a drop leaves no trail.
            if (collision_rectangle(drop[bbox_left], drop[bbox_top], drop[bbox_right], drop[bbox_bottom], block,
                                    false, true) >= 0)
                return;
            Trail(self[sys_blood], self[*row.type], 1, false);
        });
    }
}

void BulletTrails() {
    struct Row {
        const Object* object;
        bool exact;
        const Var* type;
        double count;
        // Only the laser draws its trail behind itself; the others fill the path ahead of their
        // position.
        bool behind;
    };
    const Row rows[] = {{&bullet_smg, true, &smg_part1, 1, false},         {&bullet_tracker, false, &tracker_part1, 1, false},
                        {&bullet_hunter, false, &hunter_part1, 1, false},   {&bullet_fragment, false, &fragment_part1, 2, false},
                        {&bullet_blue, false, &gas_part1, 1, false},        {&bullet_laser, false, &laser_part1, 1, true},
                        {&bullet_rail, false, &rail_part1, 1, false}};
    for (const Row& row : rows) {
        EachInstance(*row.object, [&] {
            if (row.exact && of(self[ID])[object_index] != *row.object) return;
            Trail(self[sys_gas], self[*row.type], row.count, row.behind);
        });
    }
}

void DrawBloodSurface() {
    if (self[surf] == -1) {
        // A surface the device could not make is tried again once a second.
        self[surf_retry] -= 1;
        // With a count of 60 the first 59 steps return here and the 60th tries again. Another
        // failure sets the count anew.
        if (self[surf_retry] > 0) return;
        Effects_MakeControllerSurface();
    }
    if (!surface_exists(self[surf])) return;
    surface_set_target(self[surf]);
    // The surface keeps its content between steps, so without this clear each particle would smear
    // along its path.
    draw_clear_alpha(0, 0);
    part_system_drawit(self[sys_blood]);
    surface_reset_target();
}

}  // namespace

// The surface is drawn last so that it holds the blood and bubbles added in this same step, ready
// for the Draw event that follows. The counter goes up first, as Drift measures its wait by it.
HNL_EVENT(hnl_Object_particle_controller_Step_2) {
    self[counter] += 1;
    Generator();
    Snowfall();
    Drift(sys_haze, haze_part1, {{&haze_light, 1.025, false}, {&haze_medium, 1.15, false}, {&haze_heavy, 1.225, false}});
    Drift(sys_fog, fog_part1, {{&fog_light, 1.25, false}, {&fog_medium, 1.525, false}});
    Drift(sys_cloud, cloud_part1, {{&clouds_light, 1.7, true}, {&clouds_dark, 1.7, true}});
    Fountain();
    EachInstance(missile, [] { Trail(self[sys_missile], self[missile_part1], 1, false); });
    PlayerBubbles();
    UpgradeBubbles();
    FishBubbles();
    BloodTrails();
    BulletTrails();
    self[grav_inherited] = 0;
    self[grav_direction_inherited] = 0;
    DrawBloodSurface();
}

}  // namespace hnl
