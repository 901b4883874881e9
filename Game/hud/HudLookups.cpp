// The inventory's lookups: whether the player carries an item, where and how
// many. Every script copies its word into the caller's item_name and counts
// in the caller's i, which keep their last values. A slot matches when its
// text form has the word's characters, so "empty" is found like any word
// and a word given as a number matches nothing; the lowest slot wins.
#include "HNL_Names.h"

namespace hnl {
namespace {

// The inventory bar is slots 0 to 8 of the hud, the armour slots 9 and 10.
constexpr int BAR_FIRST = 0, BAR_LAST = 8;
constexpr int ARMOR_FIRST = 9, ARMOR_LAST = 10;

bool HudSlotMatches(const Value& slot) { return string(hud[slots][slot]) == self[item_name]; }

// Leaves the caller's i at the first matching slot of first..last, or one
// past last; answers whether one matched.
bool FindInHud(int first, int last) {
    self[i] = first;
    while (self[i] <= last) {
        if (HudSlotMatches(self[i])) return true;
        self[i] += 1;
    }
    return false;
}

// The plain count lookup. A calling box searches its own cells instead, and
// only the cells it has (a box holds five), so it never reads past them.
Value QuantityOf(int first, int last) {
    self[item_name] = argument(0);
    if (self[object_index] == box) {
        Value cells = self[slots];
        Value counts = self[quantities];
        Value end = Value(last) + 1;
        if (array_length_1d(cells) < end) end = array_length_1d(cells);
        if (array_length_1d(counts) < end) end = array_length_1d(counts);
        self[i] = first;
        while (self[i] < end) {
            if (string(cells[self[i]]) == self[item_name]) return counts[self[i]];
            self[i] += 1;
        }
        return 0;
    }
    if (FindInHud(first, last)) return hud[quantities][self[i]];
    return 0;
}

// The inventory bar and then the six storage boxes, each pass from cell 0;
// answers the array searched (or nothing) with i at the cell.
struct Store {
    Var* words;
    Var* counts;
    int last;
};

const Store* FindComprehensive() {
    static const Store stores[] = {{&slots, &quantities, BAR_LAST}, {&b1_slots, &b1_quantities, 4},
                                   {&b2_slots, &b2_quantities, 4},  {&b3_slots, &b3_quantities, 4},
                                   {&b4_slots, &b4_quantities, 4},  {&b5_slots, &b5_quantities, 4},
                                   {&b6_slots, &b6_quantities, 4}};
    for (const Store& store : stores) {
        self[i] = 0;
        while (self[i] <= store.last) {
            if (string(hud[*store.words][self[i]]) == self[item_name]) return &store;
            self[i] += 1;
        }
    }
    return nullptr;
}

}  // namespace

HNL_SCRIPT_BODY(scr_item_has) {
    self[item_name] = argument(0);
    return FindInHud(BAR_FIRST, BAR_LAST) ? 1 : 0;
}

HNL_SCRIPT_BODY(scr_armor_item_has) {
    self[item_name] = argument(0);
    return FindInHud(ARMOR_FIRST, ARMOR_LAST) ? 1 : 0;
}

// Answers 0 both for slot 0 and for an item not carried.
HNL_SCRIPT_BODY(scr_item_index) {
    self[item_name] = argument(0);
    self[i] = 0;
    if (FindInHud(BAR_FIRST, BAR_LAST)) return self[i];
    return 0;
}

HNL_SCRIPT_BODY(scr_armor_item_index) {
    self[item_name] = argument(0);
    if (FindInHud(ARMOR_FIRST, ARMOR_LAST)) return self[i];
    return 0;
}

HNL_SCRIPT_BODY(scr_quantity_index) {
    self[item_name] = argument(0);
    if (FindInHud(BAR_FIRST, BAR_LAST)) return self[i];
    return -1;
}

HNL_SCRIPT_BODY(scr_armor_quantity_index) {
    self[item_name] = argument(0);
    if (FindInHud(ARMOR_FIRST, ARMOR_LAST)) return self[i];
    return -1;
}

HNL_SCRIPT_BODY(scr_quantity) { return QuantityOf(BAR_FIRST, BAR_LAST); }

HNL_SCRIPT_BODY(scr_armor_quantity) { return QuantityOf(ARMOR_FIRST, ARMOR_LAST); }

HNL_SCRIPT_BODY(scr_item_has_comprehensive) {
    self[item_name] = argument(0);
    return FindComprehensive() ? 1 : 0;
}

// Empties the first match only, whatever its count; other copies stay.
HNL_SCRIPT_BODY(scr_item_destroy_comprehensive) {
    self[item_name] = argument(0);
    const Store* store = FindComprehensive();
    if (!store) return 0;
    hud[*store->words][self[i]] = "empty";
    hud[*store->counts][self[i]] = 0;
    return 1;
}

// Only these two helmets carry their durability through a storage box.
HNL_SCRIPT_BODY(scr_item_is_helmet) {
    self[item_name] = argument(0);
    return (self[item_name] == "sgol_helmet" || self[item_name] == "exgol_helmet") ? 1 : 0;
}

// The caller's own cells (a box's five).
HNL_SCRIPT_BODY(scr_box_item_has) {
    self[item_name] = argument(0);
    self[i] = 0;
    while (self[i] < self[slot_number]) {
        if (string(self[slots][self[i]]) == self[item_name]) return 1;
        self[i] += 1;
    }
    return 0;
}

}  // namespace hnl
