// Mistakes that game code must not be able to make, one per value of
// MISTAKE; each must fail to compile with the message its test expects.
// MISTAKE 0 is the same event written correctly, which compiles.
#include "HNL_Names.h"

namespace hnl {

#if MISTAKE == 2
// A global of the game's own beside the built-in score.
HNL_GLOBAL(score);
#elif MISTAKE == 3
// A name declared by hand, as a variable here or an object elsewhere.
HNL_OBJECT(hp);
#elif MISTAKE == 5
// The same, without the macros.
inline Object shots{"shots"};
#endif

HNL_EVENT(hnl_Object_obj_hero_Alarm_1) {
#if MISTAKE == 1
    // A misspelt variable.
    self[hpp] -= 1;
#elif MISTAKE == 4
    // A copy that would follow the variable: a reference cannot be kept.
    auto before = global[ammo];
    global[ammo] = 5;
    Value kept = before;
    self[hp] = kept;
#else
    Value before = global[ammo];
    global[ammo] = 5;
    self[hp] = before;
    self[hp] -= 1;
    // The forms game code writes compile.
    self[shots] = other[shots];
    self[shots] = global[ammo] = 0;
    Value chosen = self[hp] > 0 ? self[x] : self[y];
    chosen = self[hp];
    ++self[shots];
    self[alarm][0] = self[hp] * 2 + 1;
    if (self[hp] == 3 && !(self[shots] < 2)) instance_destroy();
    with (obj_hero) self[hp] = max(self[hp] - 1, 0);
    self[hp] = scr_fire(self[x], "text", obj_hero, spr_hero, c_white);
#endif
}

}  // namespace hnl
