#include <cstring>

#include "Files/Code/Code_Main.h"
#include "Files/Debug/Debug_Window.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Variable/Value.h"
#include "Files/Variable/Variable_Builtin.h"
#include "Files/Variable/Variable_Class.h"
#include "Files/Variable/Variable_Main.h"
#include "Linux/Dialog_HostM.h"

namespace {

const char* const GLOBAL_NAMES[] = {
    "mouse_x", "mouse_y", "mouse_button", "mouse_button", "mouse_lastbutton", "keyboard_key",
    "keyboard_lastkey", "keyboard_lastchar", "keyboard_string", "score", "lives", "health",
    "room", "room_width", "room_height", "room_speed", "room_persistent", "cursor_sprite",
    "working_directory", "temp_directory", "program_directory", "secure_mode", "error_occurred", "error_last",
};

const char* const INSTANCE_NAMES[] = {
    "x", "y", "direction", "speed", "hspeed", "vspeed", "friction", "gravity", "gravity_direction", "id",
    "object_index", "sprite_index", "image_index", "image_angle", "image_speed", "image_scale", "image_alpha",
    "mask_index", "solid", "visible", "persistent", "depth", "path_index", "path_position", "path_orientation",
    "path_scale", "phy_rotation", "phy_position_x", "phy_position_y", "phy_angular_velocity",
    "phy_linear_velocity_x", "phy_linear_velocity_y", "phy_speed_x", "phy_speed_y", "phy_bullet",
    "phy_fixed_rotation", "phy_active", "phy_mass", "phy_inertia", "phy_com_x", "phy_com_y", "phy_dynamic",
    "phy_kinematic", "phy_sleeping", "phy_collision_points", "phy_collision_x", "phy_collision_y",
    "phy_col_normal_x", "phy_col_normal_y",
};

// A built-in variable's text for an instance; the real 0 where the name is
// not in the table or its getter gives nothing.
std::string BuiltinText(const char* name, CObjectInstance* instance) {
    int32_t index = BuiltinVariable_Find(name);
    const BuiltinVariableEntry* entry = index >= 0 ? BuiltinVariable_Get(index) : nullptr;
    ScriptValue value{};
    if (entry && entry->getter && instance) entry->getter(instance, 0, &value);
    std::string text = Value_ToDebugText(&value);
    Value_Free(&value);
    return text;
}

// The rows of the game's own variables of an instance (null: the globals),
// from `row` on: the compiled game's slots by name, then the variable list.
int32_t AppendVariables(DebugPane* pane, const CObjectInstance* instance, int32_t row) {
    for (const NamedVariable& variable : Variable_Named(instance)) {
        const char* name = Code_VariableName(variable.id);
        DebugList_SetRow(&pane->lists[0], row, name ? name : "");
        DebugList_SetRow(&pane->lists[1], row, Value_ToDebugText(variable.value));
        row++;
    }
    return row;
}

void FinishRows(DebugPane* pane, int32_t rows) {
    int32_t before = pane->lists[0].Count();
    for (int32_t i = 0; i < pane->listCount; i++) DebugList_Truncate(&pane->lists[i], rows);
    if (before != rows) DebugPane_RequestLayout(pane);
}

}  // namespace

CObjectInstance* Instance_FindLive(int32_t id) {
    if (!Run_Room) return nullptr;
    for (CObjectInstance* instance = Run_Room->active.head; instance; instance = instance->next) {
        if (instance->id == id && instance->IsLive()) return instance;
    }
    return nullptr;
}

DebugPane* DebugWindow_PaneForInstance(DebugForm* form, CObjectInstance* instance) {
    if (instance) {
        for (int32_t i = DEBUG_PANE_LOCALS_FIRST; i <= DEBUG_PANE_LOCALS_LAST; i++) {
            if (form->panes[i].instanceId == instance->id) return &form->panes[i];
        }
    }
    for (int32_t i = DEBUG_PANE_LOCALS_FIRST; i <= DEBUG_PANE_LOCALS_LAST; i++) {
        if (!form->panes[i].visible) return &form->panes[i];
    }
    return &form->panes[DEBUG_PANE_LOCALS_LAST];
}

void DebugWindow_FillGlobals(DebugForm* form, DebugPane* pane) {
    int32_t row = 0;
    for (const char* name : GLOBAL_NAMES) {
        DebugList_SetRow(&pane->lists[0], row, name);
        DebugList_SetRow(&pane->lists[1], row, BuiltinText(name, form->watchInstance));
        row++;
    }
    row = AppendVariables(pane, nullptr, row);
    FinishRows(pane, row);
}

void DebugWindow_FillInstances(DebugPane* pane) {
    int32_t row = 0;
    if (Run_Room) {
        for (CObjectInstance* instance = Run_Room->active.head; instance; instance = instance->next) {
            if (!instance->IsLive()) continue;
            const char* object = Object_GetName(instance->objectIndex);
            const char* sprite = Sprite_GetName(instance->spriteIndex);
            DebugList_SetRow(&pane->lists[0], row, std::to_string(instance->id));
            DebugList_SetRow(&pane->lists[1], row, object ? object : "<undefined>");
            DebugList_SetRow(&pane->lists[2], row, sprite ? sprite : "<undefined>");
            row++;
        }
    }
    FinishRows(pane, row);
}

void DebugWindow_FillInstanceVars(DebugPane* pane, CObjectInstance* instance) {
    const char* name = instance ? Object_GetName(instance->objectIndex) : nullptr;
    pane->instanceId = instance ? instance->id : -1;
    pane->title = std::string("Instance Var: ") + (instance ? (name ? name : "<undefined>") : "Unknown") + " (" +
                  std::to_string(pane->instanceId) + ")";
    DebugWindow_FillInstanceVarRows(pane);
}

void DebugWindow_FillInstanceVarRows(DebugPane* pane) {
    CObjectInstance* instance = Instance_FindLive(pane->instanceId);
    if (!instance) {
        FinishRows(pane, 0);
        return;
    }
    int32_t row = 0;
    for (const char* name : INSTANCE_NAMES) {
        DebugList_SetRow(&pane->lists[0], row, name);
        DebugList_SetRow(&pane->lists[1], row, BuiltinText(name, instance));
        row++;
    }
    row = AppendVariables(pane, instance, row);
    FinishRows(pane, row);
}

void DebugWindow_AddMessage(const char* text) {
    if (!DebugWindow) return;
    DebugPane& pane = DebugWindow->panes[DEBUG_PANE_MESSAGES];
    if (!pane.window) return;
    std::string row(text ? text : "");
    if (row.size() > 4096) row.resize(4096);
    DebugList& list = pane.lists[0];
    list.InsertRow(0, row);
    for (int32_t i = 0; i < list.Count(); i++) list.itemData[static_cast<size_t>(i)] = i;
    DebugPane_RequestLayout(&pane);
}

std::string DebugWindow_MessagesText() {
    if (!DebugWindow) return {};
    const DebugList& list = DebugWindow->panes[DEBUG_PANE_MESSAGES].lists[0];
    std::string text;
    int32_t taken = 0;
    for (int32_t i = 0; i < list.Count() && taken < 512; i++) {
        if (!list.selected[static_cast<size_t>(i)]) continue;
        text += list.rows[static_cast<size_t>(i)] + "\n";
        taken++;
    }
    if (taken == 0) {
        for (const std::string& row : list.rows) text += row + "\n";
    }
    return text;
}

void DebugWindow_CopyMessages() {
    if (!DebugWindow) return;
    Dialog_Host()->SetClipboard(DebugWindow_MessagesText().c_str());
}

void DebugPane_DoubleClick(DebugForm* form, DebugPane* pane, int32_t row) {
    if (!form || row < 0 || row >= pane->lists[0].Count()) return;
    int32_t index = static_cast<int32_t>(pane - form->panes);
    const std::string& name = pane->lists[0].rows[static_cast<size_t>(row)];
    if (index == DEBUG_PANE_GLOBALS) {
        DebugWindow_AddWatch(name.c_str());
    } else if (index >= DEBUG_PANE_LOCALS_FIRST && index <= DEBUG_PANE_LOCALS_LAST) {
        std::string watch = "(";
        watch += std::to_string(pane->instanceId);
        watch += ").";
        watch += name;
        DebugWindow_AddWatch(watch.c_str());
    } else if (index == DEBUG_PANE_INSTANCES && Run_Room) {
        int32_t k = 0;
        for (CObjectInstance* instance = Run_Room->active.head; instance; instance = instance->next) {
            if (!instance->IsLive()) continue;
            if (k++ != row) continue;
            DebugPane* target = DebugWindow_PaneForInstance(form, instance);
            DebugWindow_FillInstanceVars(target, instance);
            DebugPane_Show(form, target);
            return;
        }
    }
}
