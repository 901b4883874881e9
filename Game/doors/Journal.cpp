// The guard, the dig-here markers and the journal: the journal marker is
// dug up by a strike of the old arm, the journal is taken with a right
// press, and the key marker then counts and gives a silver key to the next
// strike. The guard moves the message box's conversation on when clicked.
#include "Game/doors/Doors.h"
#include "HNL_Names.h"

namespace hnl {
using namespace doors;
using pickups::InReach;
using pickups::Inspect;

namespace {

bool NearerThan300() {
    if (point_distance(self[x], self[y], guy[x], guy[y]) > 300) {
        scr_notification(spr_item_caution, "Notification", "You need to get closer.");
        return false;
    }
    return true;
}

bool Striking() {
    auto whole = [](const Value& v) { return static_cast<long long>(v.Real()); };
    return whole(other[stab]) != 0 || whole(other[slash]) != 0;
}

bool JournalTaken() { return instance_exists(journal) > 0.5 && journal[picked_up] != 0; }

void DigUp(const Object& found) {
    Value made = instance_create(Value(self[x]) + 32, Value(self[y]) - 35, found);
    of(made)[alarm][1] = 1;
    instance_destroy();
}

void DigHere(double from) {
    if (self[counter] < from) return;
    draw_set_font(fnt_message_title);
    draw_set_colour(c_white);
    draw_set_halign(fa_center);
    draw_text(Value(self[x]) + 32, Value(self[y]) - 128, "[Dig Here]");
}

}  // namespace

HNL_EVENT(hnl_Object_guard_Mouse_4) {
    if (!instance_exists(guy) || !NearerThan300()) return;
    if (message[visible] == 0) message[conversation_index] += 1;
}

HNL_EVENT(hnl_Object_click_here_key_Create_0) {
    self[counter] = 0;
    message[conversation_index] = 1;
    action_set_alarm(20, 0);
}

HNL_EVENT(hnl_Object_click_here_key_Alarm_0) { message[conversation_index] = 1; }

HNL_EVENT(hnl_Object_click_here_key_Step_0) {
    if (JournalTaken()) self[counter] += 1;
}

HNL_EVENT(hnl_Object_click_here_key_Collision_445) {
    if (Striking() && instance_exists(journal) > 0.5 && journal[picked_up] == 1) DigUp(key);
}

HNL_EVENT(hnl_Object_click_here_key_Draw_0) { DigHere(100); }

HNL_EVENT(hnl_Object_click_here_journal_Create_0) {
    self[counter] = 0;
    message[conversation_index] = 1;
}

HNL_EVENT(hnl_Object_click_here_journal_Step_0) { self[counter] += 1; }

HNL_EVENT(hnl_Object_click_here_journal_Collision_445) {
    if (Striking()) DigUp(journal);
}

HNL_EVENT(hnl_Object_click_here_journal_Draw_0) { DigHere(500); }

HNL_EVENT(hnl_Object_journal_Create_0) {
    event_inherited();
    self[picked_up] = 0;
}

// The journal has no card of its own; it shows the haven lock's.
HNL_EVENT(hnl_Object_journal_Step_2) { Inspect(hnl_Script_scr_research_lock_haven, false, false); }

HNL_EVENT(hnl_Object_journal_Mouse_5) {
    if (!instance_exists(guy) || !InReach()) return;
    if (self[visible] != 0) {
        self[visible] = 0;
        self[picked_up] = 1;
    }
}

HNL_EVENT(hnl_Object_journal_Mouse_4) {
    if (!(string(hud[current_item]) == Value("glass")) || !instance_exists(guy)) return;
    if (!NearerThan300()) return;
    scr_popup(spr_item_key, "Old Journal", "pick this up. or else.");
    if (self[already_researched] == 0) {
        hud[research] += 10;
        self[already_researched] = 1;
    }
}

}  // namespace hnl
