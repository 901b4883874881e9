/*
 * Registers a family of script names that share one handler, so a game that uses them still
 * resolves its calls and carries on. The handler ignores its arguments, sets the result to 0 and
 * prints a notice. The name table supplies just the names and argument counts passed to
 * BuiltinFunction_Add.
 */
#include "Files/Function/Function_Win8.h"

#include "Files/Base/Console_Class.h"
#include "Files/Function/Function_Args.h"
#include "Files/Function/Function_Table.h"

namespace {

void Win8_Unsupported(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*) {
    Result_Real(result, 0);
    // The notice goes through Console_Debug, so that console must exist before a script can call
    // one of these names.
    Console_Debug->Output("Windows8 functionality not supported\n");
}

struct Win8Name {
    const char* name;
    int32_t arguments;
};

// Row order matters: ids are handed out in registration order, so inserting or moving a row shifts
// the ids of the rows after it.
const Win8Name WIN8_NAMES[] = {
    {"win8_livetile_tile_notification", 4},
    {"win8_livetile_tile_clear", 0},
    {"win8_livetile_badge_notification", 1},
    {"win8_livetile_badge_clear", 0},
    {"win8_livetile_queue_enable", 1},
    {"win8_appbar_enable", 1},
    {"win8_appbar_add_element", 6},
    {"win8_appbar_remove_element", 1},
    {"win8_share_image", 3},
    {"win8_share_screenshot", 2},
    {"win8_share_file", 3},
    {"win8_share_url", 3},
    {"win8_share_text", 3},
    {"win8_settingscharm_add_entry", 2},
    {"win8_settingscharm_add_html_entry", 3},
    {"win8_settingscharm_add_xaml_entry", 4},
    {"win8_settingscharm_set_xaml_property", 4},
    {"win8_settingscharm_get_xaml_property", 3},
    {"win8_settingscharm_remove_entry", 1},
    {"win8_search_enable", 1},
    {"win8_search_disable", 0},
    {"win8_search_add_suggestions", 1},
    {"win8_device_touchscreen_available", 0},
    {"win8_secondarytile_pin", 8},
    {"win8_secondarytile_delete", 1},
    {"win8_secondarytile_badge_notification", 2},
    {"win8_livetile_notification_begin", 1},
    {"win8_livetile_notification_secondary_begin", 2},
    {"win8_livetile_notification_expiry", 1},
    {"win8_livetile_notification_tag", 1},
    {"win8_livetile_notification_text_add", 1},
    {"win8_livetile_notification_image_add", 1},
    {"win8_livetile_notification_end", 0},
};

}  // namespace

void Win8_RegisterBuiltins() {
    for (const Win8Name& entry : WIN8_NAMES) BuiltinFunction_Add(entry.name, Win8_Unsupported, entry.arguments);
}
