/*
 * Turns an event's kind and number into readable text, in a long and a short form. The two entry
 * functions at the end choose a pattern by kind and take the variable part from the key, mouse,
 * other and async lookups, or from the object table for a collision. Each lookup answers a string
 * literal or text formatted into a static buffer, so the caller has nothing to free. Numbers a
 * lookup does not know give "<unknown>".
 */
#include "Files/Object/Object_Names.h"

#include <cstdio>

#include "Files/Base/Event_Current.h"
#include "Files/Object/Object_Main.h"

namespace {
// The long and the short name share this buffer, so a call for either overwrites text still held
// from the other. It stays apart from the two buffers below because their text is an argument when
// this one is formatted, and snprintf must not read from the buffer it writes.
char name_buffer[512];
char key_buffer[32];
char part_buffer[64];
}  // namespace

const char* Event_KeyName(int32_t key) {
    switch (key) {
        case 0: return "<no key>";
        case 1: return "<any key>";
        case 8: return "<Backspace>";
        case 9: return "<Tab>";
        case 13: return "<Enter>";
        case 16: return "<Shift>";
        case 17: return "<Ctrl>";
        case 18: return "<Alt>";
        case 27: return "<Escape>";
        case 32: return "<Space>";
        case 33: return "<Page Up>";
        case 34: return "<Page Down>";
        case 35: return "<End>";
        case 36: return "<Home>";
        case 37: return "<Left>";
        case 38: return "<Up>";
        case 39: return "<Right>";
        case 40: return "<Down>";
        case 45: return "<Insert>";
        case 46: return "<Delete>";
        case 106: return "Keypad *";
        case 107: return "Keypad +";
        case 109: return "Keypad -";
        case 110: return "Keypad .";
        case 111: return "Keypad /";
        default: break;
    }
    // These key codes equal the ASCII codes of 0-9 and A-Z, so the code prints as its own
    // character: 65 gives "A-key", 48 gives "0-key".
    if ((key >= 48 && key <= 57) || (key >= 65 && key <= 90)) {
        std::snprintf(key_buffer, sizeof key_buffer, "%c-key", static_cast<char>(key));
    } else if (key >= 96 && key <= 105) {
        std::snprintf(key_buffer, sizeof key_buffer, "Keypad-%d", key - 96);
    } else if (key >= 112 && key <= 123) {
        // Subtracting 111 starts the numbering at one: 112 gives "F1" and 123 gives "F12".
        std::snprintf(key_buffer, sizeof key_buffer, "F%d", key - 111);
    } else {
        return "<unknown>";
    }
    return key_buffer;
}

const char* Event_MouseName(int32_t number) {
    static const char* const fixed[] = {
        "Left Button",    "Right Button",    "Middle Button",   "No Button",
        "Left Pressed",   "Right Pressed",   "Middle Pressed",  "Left Released",
        "Right Released", "Middle Released", "Mouse Enter",     "Mouse Leave"};
    static const char* const global[] = {
        "Glob Left Button",   "Glob Right Button",   "Glob Middle Button",
        "Glob Left Pressed",  "Glob Right Pressed",  "Glob Middle Pressed",
        "Glob Left Released", "Glob Right Released", "Glob Middle Released"};
    static const char* const directions[] = {"Left", "Right", "Up", "Down"};
    // The tables are indexed directly, so the bounds must follow their lengths: 12 fixed entries
    // for 0 to 11, and 9 global ones for 50 to 58.
    if (number >= 0 && number <= 11) return fixed[number];
    if (number >= 50 && number <= 58) return global[number - 50];
    if (number == 60) return "Mouse Wheel Up";
    if (number == 61) return "Mouse Wheel Down";
    // Each pad has a block of 15 numbers, starting at 16 and 31: four directions at offsets 0 to 3
    // and eight buttons at offsets 5 to 12. Offsets 4, 13 and 14 match nothing and end at
    // "<unknown>".
    for (int pad = 0; pad < 2; pad++) {
        int base = 16 + pad * 15;
        if (number >= base && number <= base + 3) {
            std::snprintf(part_buffer, sizeof part_buffer, "Joystick %d %s", pad + 1, directions[number - base]);
            return part_buffer;
        }
        if (number >= base + 5 && number <= base + 12) {
            // With base 16, number 21 is button 1 and 28 is button 8; with base 31, number 36 is
            // button 1 of joystick 2.
            std::snprintf(part_buffer, sizeof part_buffer, "Joystick %d Button %d", pad + 1, number - base - 4);
            return part_buffer;
        }
    }
    return "<unknown>";
}

const char* Event_OtherName(int32_t number) {
    static const char* const fixed[] = {"Outside Room", "Intersect Boundary", "Game Start",    "Game End",
                                        "Room Start",   "Room End",           "No More Lives", "Animation End",
                                        "End Of Path",  "No More Health"};
    if (number >= 0 && number <= 9) return fixed[number];
    // User events are shown counted from zero: 10 gives "User Defined 0" and 25 gives "User
    // Defined 15".
    if (number >= 10 && number <= 25) {
        std::snprintf(part_buffer, sizeof part_buffer, "User Defined %d", number - 10);
        return part_buffer;
    }
    if (number == 30) return "Close Button";
    if (number >= 40 && number <= 47) {
        std::snprintf(part_buffer, sizeof part_buffer, "Outside View %d", number - 40);
        return part_buffer;
    }
    if (number >= 50 && number <= 57) {
        std::snprintf(part_buffer, sizeof part_buffer, "Boundary View %d", number - 50);
        return part_buffer;
    }
    return "<unknown>";
}

// Numbers 64 and 65 have no name here and answer "<unknown>", like those outside 60 to 71.
const char* Event_AsyncName(int32_t number) {
    switch (number) {
        case 60: return "Image Loaded";
        case 61: return "Sound Loaded";
        case 62: return "HTTP";
        case 63: return "Dialog";
        case 66: return "IAP";
        case 67: return "Cloud";
        case 68: return "Networking";
        case 69: return "Steam";
        case 70: return "Social";
        case 71: return "Push";
        default: return "<unknown>";
    }
}

// Fixed texts go through the buffer too, so the result is always the same pointer, and a caller
// that needs two names at once must copy the first. Text beyond 511 characters is cut, since
// snprintf keeps room for the ending zero.
const char* Event_GetName(int32_t kind, int32_t number) {
    switch (kind) {
        case EVENT_CREATE: std::snprintf(name_buffer, sizeof name_buffer, "Create Event"); break;
        case EVENT_DESTROY: std::snprintf(name_buffer, sizeof name_buffer, "Destroy Event"); break;
        case EVENT_ALARM: std::snprintf(name_buffer, sizeof name_buffer, "Alarm Event for alarm %d", number); break;
        case EVENT_STEP: std::snprintf(name_buffer, sizeof name_buffer, " Step Event%d", number); break;
        case EVENT_COLLISION:
            std::snprintf(name_buffer, sizeof name_buffer, " Step Event%s", Object_GetName(number));
            break;
        case EVENT_KEYBOARD:
            std::snprintf(name_buffer, sizeof name_buffer, "Keyboard Event for %s Key", Event_KeyName(number));
            break;
        case EVENT_MOUSE: std::snprintf(name_buffer, sizeof name_buffer, "Mouse Event for %s", Event_MouseName(number)); break;
        case EVENT_OTHER:
            // This kind covers two number ranges, split at 60 here and in Event_GetShortName: 30
            // gives "Other Event: Close Button", 62 gives "Web Event: HTTP".
            if (number < 60) {
                std::snprintf(name_buffer, sizeof name_buffer, "Other Event: %s", Event_OtherName(number));
            } else {
                std::snprintf(name_buffer, sizeof name_buffer, "Web Event: %s", Event_AsyncName(number));
            }
            break;
        case EVENT_DRAW: std::snprintf(name_buffer, sizeof name_buffer, "Draw Event"); break;
        case EVENT_KEYPRESS:
            std::snprintf(name_buffer, sizeof name_buffer, "Key Press Event for %s Key", Event_KeyName(number));
            break;
        case EVENT_KEYRELEASE:
            std::snprintf(name_buffer, sizeof name_buffer, "Key Release Event for %s Key", Event_KeyName(number));
            break;
        default: std::snprintf(name_buffer, sizeof name_buffer, "<Unknown Event>"); break;
    }
    return name_buffer;
}

// Unlike the long form, kinds with a constant text return a literal and leave the buffer alone;
// the others last only until the next formatted name.
const char* Event_GetShortName(int32_t kind, int32_t number) {
    switch (kind) {
        case EVENT_CREATE: return "Create";
        case EVENT_DESTROY: return "Destroy";
        case EVENT_ALARM: std::snprintf(name_buffer, sizeof name_buffer, "Alarm %d", number); break;
        case EVENT_STEP:
            // 1 gives "BeginStep", 2 gives "EndStep", and any other number gives plain "Step".
            std::snprintf(name_buffer, sizeof name_buffer, "%sStep", number == 1 ? "Begin" : number == 2 ? "End" : "");
            break;
        case EVENT_COLLISION: std::snprintf(name_buffer, sizeof name_buffer, "%s", Object_GetName(number)); break;
        case EVENT_KEYBOARD: std::snprintf(name_buffer, sizeof name_buffer, "%s", Event_KeyName(number)); break;
        case EVENT_MOUSE: std::snprintf(name_buffer, sizeof name_buffer, "%s", Event_MouseName(number)); break;
        case EVENT_OTHER:
            std::snprintf(name_buffer, sizeof name_buffer, "%s",
                          number < 60 ? Event_OtherName(number) : Event_AsyncName(number));
            break;
        case EVENT_DRAW: return "Draw";
        case EVENT_KEYPRESS: std::snprintf(name_buffer, sizeof name_buffer, "press %s", Event_KeyName(number)); break;
        case EVENT_KEYRELEASE: std::snprintf(name_buffer, sizeof name_buffer, "release %s", Event_KeyName(number)); break;
        default: return "<Unknown Event>";
    }
    return name_buffer;
}
