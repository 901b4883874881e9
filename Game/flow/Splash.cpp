// The boot splash of room zibbo: four images fade in and out in two pairs,
// then the title room follows. The splash shows once per install: it marks
// "intro.ini" with the section "staap", and only the title screen's Exit
// removes the mark again.
#include "HNL_Names.h"

namespace hnl {

HNL_EVENT(hnl_Object_zibbo_controller_Create_0) {}

HNL_EVENT(hnl_Object_zibbo_controller_Other_4) {
    if (!(global[room] == 0)) return;
    ini_open("intro.ini");
    if (ini_section_exists("staap")) {
        ini_close();
        room_goto(1);
        return;
    }
    ini_write_real("staap", "do_staap", 1);
    ini_close();
    Value cx = global[room_width] * 0.5;
    Value cy = global[room_height] * 0.5;
    self[ID] = instance_create(cx, cy, zibbo_generic);
    of(self[ID])[sprite_index] = spr_game_by;
    of(self[ID])[time_delay] = global[room_speed] * 0.5;
    self[ID2] = instance_create(cx, cy, zibbo_generic);
    of(self[ID2])[sprite_index] = spr_marsh;
    of(self[ID2])[time_delay] = of(self[ID])[time_delay] + of(self[ID])[time_in];
    self[ID3] = instance_create(cx, cy, zibbo_generic);
    of(self[ID3])[sprite_index] = spr_made_with;
    of(self[ID3])[time_delay] = of(self[ID2])[time_delay] + of(self[ID2])[time_in] + of(self[ID2])[time_on] +
                                of(self[ID2])[time_out] + global[room_speed] * 0.5;
    self[ID] = instance_create(cx, cy, zibbo_generic);
    of(self[ID])[sprite_index] = spr_zibbo;
    of(self[ID])[time_delay] = of(self[ID3])[time_delay] + of(self[ID3])[time_in];
}

HNL_EVENT(hnl_Object_zibbo_generic_Create_0) {
    self[counter] = 0;
    self[time_delay] = 0;
    self[time_in] = global[room_speed];
    self[time_on] = global[room_speed];
    self[time_out] = (global[room_speed] + global[room_speed]) / 3;
    self[image_alpha] = 0;
}

HNL_EVENT(hnl_Object_zibbo_generic_Step_0) {
    self[counter] += 1;
    if (self[counter] < self[time_delay]) return;
    if (self[counter] < self[time_delay] + self[time_in]) {
        self[image_alpha] += 1 / Value(self[time_in]);
    } else if (self[counter] < self[time_delay] + self[time_in] + self[time_on]) {
        self[image_alpha] = 1;
    } else {
        self[image_alpha] -= 1 / Value(self[time_out]);
        bool last = self[sprite_index] == spr_zibbo;
        if (self[image_alpha] < 0.05 && !last) {
            instance_destroy();
            return;
        }
        if (last && self[image_alpha] < -1) {
            room_goto(1);
            instance_destroy();
        }
    }
}

}  // namespace hnl
