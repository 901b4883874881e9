// The count variables of the stackable items, taken every step from the bar:
// each count is the quantity of the lowest bar slot that holds its word, 0
// when none does, and the grenades are held to their cap.
#include "Game/hud/HudStep.h"
#include "HNL_Names.h"

namespace hnl {
namespace {

struct StackCount {
    const char* word;
    Var& count;
};

const StackCount kStackCounts[] = {
    {"health_green", health_green_stack},
    {"health_red", health_red_stack},
    {"nades", nade_ammo},
    {"key", key_stack},
    {"key_low", key_low_stack},
    {"torch", torch_stack},
    {"glowstick", glowstick_stack},
    {"memory", memory_stack},
    {"glowstick_blue", glowstick_blue_stack},
    {"glowstick_purple", glowstick_purple_stack},
    {"glowstick_orange", glowstick_orange_stack},
};

}  // namespace

void HudStep_StackCounts() {
    for (const StackCount& stack : kStackCounts) {
        if (!scr_item_has(stack.word)) {
            self[stack.count] = 0;
            continue;
        }
        self[stack.count] = self[quantities][scr_quantity_index(stack.word)];
        if (&stack.count == &nade_ammo && self[nade_ammo] > self[swag_vars][9]) {
            self[quantities][scr_quantity_index("nades")] = self[swag_vars][9];
            self[nade_ammo] = self[swag_vars][9];
        }
    }
}

}  // namespace hnl
