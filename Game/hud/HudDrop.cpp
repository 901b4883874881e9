// The drop key: the item in hand leaves the inventory as a world object of
// its own at the player (or at the mouse when it was dragged out), tossed
// upwards. A gun carries its ammunition, a melee weapon or helmet its
// durability, a stack becomes one object a unit, a box keeps its name.
//
// A drop that cannot be placed clear of the blocks loses nothing and makes
// nothing: the objects it made are removed, and the slot, its quantity and
// whatever the drop moved out (clip and reserve, durability, the stack's
// counter, the worn helmet or armour) are as before the key was pressed;
// no ammunition waits for a pickup.
#include "Game/damage/Guns.h"
#include "Game/hud/HudStep.h"
#include "HNL_Names.h"

namespace hnl {
namespace {

// What a drop moved out of the hud, to be put back when it fails.
// A row moves at most two variables and the worn word.
class DropUndo {
public:
    void Keep(Var& variable) {
        if (count_ == MAX) return;
        kept_[count_].variable = &variable;
        kept_[count_].value = self[variable];
        count_++;
    }
    void Restore() {
        for (int k = count_ - 1; k >= 0; k--) self[*kept_[k].variable] = kept_[k].value;
    }

private:
    static constexpr int MAX = 4;
    struct Kept {
        Var* variable = nullptr;
        Value value;
    };
    Kept kept_[MAX];
    int count_ = 0;
};

struct Drop {
    DropUndo undo;
    Value placed;  // the ids of the objects made so far, an array
    int count = 0;
    bool failed = false;
};

Value DropX() { return self[dropx]; }
Value DropY() { return self[dropy]; }

// A new object of the word's name (or of `object`); noone when the game has
// no such object, which counts as a failed placement.
Value Make(Drop& drop, const Value& object, const Value& px, const Value& py) {
    if (!(object >= 0) || !object_exists(object)) {
        drop.failed = true;
        return noone.Number();
    }
    Value id = instance_create(px, py, object);
    drop.placed[drop.count++] = id;
    return id;
}

// Up and to either side, a whole speed of 0 to 9 (drawn before the
// direction), alarm 5 in one step, then out of any block; what cannot get
// out is removed at once.
void Toss(Drop& drop, const Value& id) {
    if (drop.failed) return;
    bool placed = true;
    with(of(id)) {
        Value speed_drawn = floor(random(10));
        motion_set(45 + random(90), speed_drawn);
        self[alarm][5] = 1;
        if (!scr_unstick_from_block()) {
            placed = false;
            instance_destroy();
        }
    }
    if (placed) return;
    drop.count--;
    drop.failed = true;
}

Value NamedObject(const Value& word) { return asset_get_index(word); }

// One object a unit of the counter, scattered around the drop point; the
// count is taken once, whole, before the first.
void DropStack(Drop& drop, const Value& object, Var& counter) {
    drop.undo.Keep(counter);
    int units = Value(self[counter]).Int();
    for (int unit = 0; unit < units && !drop.failed; unit++) {
        Value px = DropX() - 15 + random(30);
        Value py = DropY() - 10 + random(20);
        Toss(drop, Make(drop, object, px, py));
    }
    self[counter] = 0;
}

bool IsOneOf(const Value& word, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (word == w) return true;
    return false;
}

struct Stack {
    const char* word;
    Var& counter;
};

const Stack kStacks[] = {
    {"health_green", health_green_stack},
    {"health_red", health_red_stack},
    {"key", key_stack},
    {"key_low", key_low_stack},
    {"glowstick", glowstick_stack},
    {"glowstick_blue", glowstick_blue_stack},
    {"glowstick_purple", glowstick_purple_stack},
    {"glowstick_orange", glowstick_orange_stack},
};

struct Melee {
    const char* word;
    Var& durability;
};

const Melee kMelee[] = {{"katana", katana_hp}, {"cleaver", cleaver_hp}, {"knife", knife_hp}, {"axe", axe_hp}};

// The ammunition pickups and the gun whose reserve each carries away.
struct Shells {
    const char* word;
    Var& reserve;
};

const Shells kShells[] = {{"pistol_shells", pistol_ammo}, {"sawedoff_shells", sawedoff_ammo},
                          {"launcher_shells", launcher_ammo}, {"rifle_shells", rifle_ammo},
                          {"sniper_shells", sniper_ammo},     {"gas_shells", gas_ammo}};

// The item word's row; a word without one makes nothing.
void DropByWord(Drop& drop, const Value& word) {
    if (!word.IsString()) return;
    const Gun* gun = Gun_Find(word);
    if (gun && word != "bow") {
        Value id = Make(drop, NamedObject(word), DropX(), DropY());
        if (drop.failed) return;
        drop.undo.Keep(gun->clip);
        drop.undo.Keep(gun->ammo);
        self[drop_ammo_amount] = self[gun->clip] + self[gun->ammo];
        self[gun->clip] = 0;
        self[gun->ammo] = 0;
        Toss(drop, id);
        return;
    }
    if (word == "bow") {
        Value id = Make(drop, bow, DropX(), DropY());
        if (drop.failed) return;
        drop.undo.Keep(bow_clip);
        self[drop_ammo_amount] = self[bow_clip];
        self[bow_clip] = 0;
        Toss(drop, id);
        return;
    }
    for (const Shells& shells : kShells) {
        if (word != shells.word) continue;
        Value id = Make(drop, NamedObject(word), DropX(), DropY());
        if (drop.failed) return;
        drop.undo.Keep(shells.reserve);
        self[drop_ammo_amount] = self[shells.reserve];
        self[shells.reserve] = 0;
        Toss(drop, id);
        return;
    }
    for (const Melee& melee : kMelee) {
        if (word != melee.word) continue;
        self[ID] = Make(drop, NamedObject(word), DropX(), DropY());
        if (drop.failed) return;
        drop.undo.Keep(melee.durability);
        of(self[ID])[hp] = self[melee.durability];
        self[melee.durability] = 0;
        Toss(drop, self[ID]);
        return;
    }
    if (IsOneOf(word, {"gold_helmet", "mine_helmet", "cwraith_helmet", "rwraith_helmet", "aroach_helmet",
                       "exgol_helmet", "cowboy_helmet", "sgol_helmet", "mwraith_helmet", "wraith_helmet"})) {
        drop.undo.Keep(helmet);
        drop.undo.Keep(helmet_hp);
        self[helmet] = "none";
        self[ID] = Make(drop, NamedObject(word), DropX(), DropY() - 45);
        if (drop.failed) return;
        of(self[ID])[hp] = self[helmet_hp];
        self[helmet_hp_temp] = self[helmet_hp];
        self[helmet_hp] = 0;
        Toss(drop, self[ID]);
        return;
    }
    if (IsOneOf(word,
                {"armor_gold", "armor_light", "armor_glow", "armor_med", "armor_roach", "armor_leather", "armor_hev"})) {
        drop.undo.Keep(armor);
        self[armor] = "none";
        self[ID] = Make(drop, NamedObject(word), DropX(), DropY());
        Toss(drop, self[ID]);
        return;
    }
    if (IsOneOf(word, {"trowel", "pick", "key_haven", "life_support"})) {
        Value id = Make(drop, NamedObject(word), DropX(), DropY());
        if (word == "life_support") self[ID] = id;
        Toss(drop, id);
        return;
    }
    if (word == "lantern") {
        Toss(drop, Make(drop, lantern, DropX(), DropY() - 5));
        return;
    }
    if (word == "memory") {
        // Every unit of the stack comes out, scattered like the keys.
        if (audio_is_playing(snd_memslot_idle)) audio_stop_sound(snd_memslot_idle);
        DropStack(drop, memory, memory_stack);
        return;
    }
    if (word == "nades") {
        DropStack(drop, drop_nade, nade_ammo);
        return;
    }
    for (const Stack& stack : kStacks) {
        if (word != stack.word) continue;
        DropStack(drop, NamedObject(word), stack.counter);
        return;
    }
    if (word == "torch") {
        if (audio_is_playing(snd_torch)) audio_stop_sound(snd_torch);
        DropStack(drop, torch, torch_stack);
        return;
    }
    if (IsOneOf(word, {"box1", "box2", "box3", "box4", "box5", "box6"})) {
        // A box is set down where it is, never tossed.
        self[ID] = Make(drop, box, DropX(), DropY());
        if (drop.failed) return;
        of(self[ID])[box_name] = word;
        of(self[ID])[already_researched] = 1;
    }
}

}  // namespace

HNL_EVENT(hnl_Object_hud_KeyPress_88) {
    bool refused = self[current_item] == "empty" || !instance_exists(guy) || !instance_exists(arm) ||
                   (arm[toss_power] > 0 && self[current_item] != "launcher");
    if (refused) {
        self[mouse_drop] = 0;
        return;
    }
    Hud_KeepSelectionInRange();
    Hud_KeepAmmunitionReadable();
    audio_play_sound_at(snd_pick_up_armor, 0, 0, 0, global[weapon_falloff_ref], global[weapon_falloff_dist], 1, false,
                        4);
    self[slot_temp] = "empty";
    self[slot_temp_index] = -1;
    arm[toss_power] = 0;
    if (self[mouse_drop] == 1) {
        self[mouse_drop] = 0;
        self[dropx] = global[mouse_x];
        self[dropy] = global[mouse_y];
    } else {
        self[dropx] = guy[x];
        self[dropy] = guy[y];
    }

    Drop drop;
    DropByWord(drop, self[current_item]);
    if (drop.failed) self[stop_drop] = 1;

    if (self[stop_drop] == 0) {
        self[slots][self[current_item_index]] = "empty";
        self[quantities][self[current_item_index]] = 0;
        self[current_item_index] -= 1;
    } else {
        self[stop_drop] = 0;
        for (int k = 0; k < drop.count; k++) {
            Value id = static_cast<const Value&>(drop.placed)[k];
            if (instance_exists(id)) with(of(id)) instance_destroy();
        }
        drop.undo.Restore();
        self[drop_ammo_amount] = -1;
    }
    if (self[current_item_index] == -1) self[current_item_index] = 10;
    if (self[current_item_index] == 11) self[current_item_index] = 0;
    scr_skipsome();
}

}  // namespace hnl
