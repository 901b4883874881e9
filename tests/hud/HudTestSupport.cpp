#include "tests/hud/HudTestSupport.h"

#include "Files/Code/Code_GameFunctions.h"
#include "Files/IO/IO_Main.h"
#include "Files/Object/Instance_Class.h"

std::vector<Notice> Notices;
std::vector<DropKey> DropKeys;
std::vector<CompanionSight> Companions;

namespace {

ScriptValue* RecordNotice(CObjectInstance* self, CObjectInstance* other, ScriptValue* result, int argc,
                          ScriptValue** args) {
    hnl::Frame frame(self, other, argc, args);
    Notices.push_back({hnl::argument(0).Real(), hnl::argument(1).ToText(), hnl::argument(2).ToText()});
    return result;
}

// The drop key empties the slot it drops, as the hud's own key does.
void RecordDrop(CObjectInstance* self, CObjectInstance* other) {
    hnl::Frame frame(self, other);
    DropKeys.push_back({hnl::Value(hnl::self[hnl::current_item_index]).Real(), hnl::self[hnl::current_item].ToText()});
    hnl::self[hnl::slots][hnl::self[hnl::current_item_index]] = "empty";
    hnl::self[hnl::quantities][hnl::self[hnl::current_item_index]] = 0;
}

void RecordCompanion(CObjectInstance* self, CObjectInstance* other) {
    hnl::Frame frame(self, other);
    CompanionSight sight;
    sight.object = hnl::object_get_name(hnl::self[hnl::object_index]).ToText();
    sight.hp = hnl::Value(hnl::hud[hnl::hp]).Real();
    hnl::Value all_slots = hnl::hud[hnl::slots];
    // The array is indexed only once it exists, since some companions are created before the hud
    // has made its slots. They record "" instead.
    sight.first_slot = all_slots.IsArray() ? hnl::string(hnl::hud[hnl::slots][0]).ToText() : "";
    sight.pistol_clip_cap = hnl::Value(hnl::hud[hnl::pistol_clip_cap]).Real();
    Companions.push_back(sight);
}

const GameFunctionRegistration notice_registration{"hnl_Test_scr_notification",
                                                   static_cast<ScriptFunction>(RecordNotice)};
const GameFunctionRegistration drop_registration{"hnl_Test_hud_KeyPress_88", static_cast<EventFunction>(RecordDrop)};
const GameFunctionRegistration companion_registration{"hnl_Test_companion_Create_0",
                                                      static_cast<EventFunction>(RecordCompanion)};

}  // namespace

void HudTest::SetUp() {
    Notices.clear();
    DropKeys.clear();
    Companions.clear();
    hud_ = nullptr;
}

bool HudTest::StartWithHud(int room, const std::string& container, const std::vector<InputStateRecord>& input) {
    if (!StartGame(container, input)) return false;
    // The pick-up sound's falloff, which the audio manager sets in the game.
    SetGlobal(hnl::weapon_falloff_ref, 350);
    SetGlobal(hnl::weapon_falloff_dist, 800);
    if (room != FIRST_ROOM) {
        hnl::room_goto(room);
        // The room change takes effect only as the game runs on, so one step is taken before the
        // current room is compared with the wanted one.
        Step(1);
        if (hnl::Value(hnl::global[hnl::room]).Int() != room) return false;
    }
    Step(1);  // the views are laid out by the first drawing
    hud_ = Create(hnl::hud, 64, 64);
    return hud_ != nullptr;
}

hnl::Value HudTest::On(CObjectInstance* instance, const std::function<hnl::Value()>& body) {
    // The frame lives until the body has returned, so self and other are set for that call alone.
    hnl::Frame frame(instance, instance);
    return body();
}

bool HudTest::MouseAt(int room_x, int room_y) {
    // The distance is measured in room units but added to the window's mouse position. Where the
    // two scales differ, the first pass can miss and the second corrects by what is left; the
    // return value tells whether it arrived.
    for (int attempt = 0; attempt < 2; attempt++) {
        int dx = room_x - hnl::Value(hnl::global[hnl::mouse_x]).Int();
        int dy = room_y - hnl::Value(hnl::global[hnl::mouse_y]).Int();
        InputState.mouseX[0] += dx;
        InputState.mouseY[0] += dy;
    }
    return hnl::Value(hnl::global[hnl::mouse_x]).Int() == room_x &&
           hnl::Value(hnl::global[hnl::mouse_y]).Int() == room_y;
}

hnl::Value HudTest::At(CObjectInstance* instance, const hnl::Var& array, int index) {
    return On(instance, [&] { return hnl::Value(hnl::self[array][index]); });
}

int HudTest::Length(CObjectInstance* instance, const hnl::Var& array) {
    return On(instance, [&] { return hnl::array_length_1d(hnl::self[array]); }).Int();
}

void HudTest::Fill(const std::vector<std::string>& words, const std::vector<double>& counts) {
    OnHud([&] {
        for (size_t k = 0; k < words.size(); k++) {
            if (words[k].empty()) continue;
            hnl::self[hnl::slots][static_cast<int>(k)] = words[k];
            // A word without a count gets 1. Fill({"bow", "", "pistol"}, {5}) puts 5 of bow in
            // slot 0, leaves slot 1 alone and puts one pistol in slot 2.
            hnl::self[hnl::quantities][static_cast<int>(k)] = k < counts.size() ? counts[k] : 1;
        }
        return hnl::Value();
    });
}
