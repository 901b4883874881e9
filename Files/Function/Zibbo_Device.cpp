// Virtual keys and the device input built-ins: the mouse of a numbered
// device, raw positions, tilt sensors, the on-screen keypad and the picture
// picker (none of the last three exists on this platform).
#include "Files/Base/Error_Main.h"
#include "Files/Function/Zibbo_Builtins.h"
#include "Files/Graphics/Graphics_WindowView.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_VirtualKeys.h"

namespace {

// A sensor layer would set these; this platform has none.
float tilt[3] = {0, 0, 0};
bool keypad_open = false;

// The record index of a handle argument (handle - 1), or -1 after the report
// of a bad one.
int32_t KeyIndex(const ScriptValue* args) {
    // Widened to 64 bits before the subtraction, because the lowest 32-bit handle minus 1 would
    // overflow. Handle 1 gives record 0; handle 0 gives -1 and is reported.
    int64_t index = static_cast<int64_t>(Arg_Trunc(args, 0)) - 1;
    if (index >= 0 && index < IO_VIRTUAL_KEY_COUNT) return static_cast<int32_t>(index);
    Error_ShowReport("Illegal virtual key handle", false);
    return -1;
}

bool OneReal(int argc, const ScriptValue* args) { return BuiltinFunction_CheckArgs(argc, args, 1, VALUE_REAL); }

void SetShown(int32_t index, bool shown) {
    // Called before the table is indexed, so that the records exist even if no key was added yet.
    IO_CreateVirtualKeys();
    VirtualKey& key = IO_VirtualKeys[index];
    // Only the shown bit changes; the in-use bit and others in the same field have to survive.
    if (shown) key.flags |= VIRTUAL_KEY_SHOWN;
    else key.flags &= static_cast<uint16_t>(~VIRTUAL_KEY_SHOWN);
}

// The raw positions are kept for the five mouse devices (0 to 4).
int32_t RawDevice(const ScriptValue* args) {
    int32_t device = Arg_Trunc(args, 0);
    return device >= 0 && device < IO_MOUSE_DEVICES ? device : -1;
}

}  // namespace

// Fills a free record and answers its index plus 1, which leaves 0 to mean failure: wrong
// arguments or no free record.
ZIBBO_BUILTIN(F_VirtualKeyAdd) {
    Result_Real(result, 0);
    if (!BuiltinFunction_CheckArgs(argc, args, 5, VALUE_REAL, VALUE_REAL, VALUE_REAL, VALUE_REAL, VALUE_REAL)) return;
    VirtualKey* key = IO_FindFreeVirtualKey();
    if (!key) return;
    int32_t x = Arg_Trunc(args, 0), y = Arg_Trunc(args, 1);
    int32_t w = Arg_Trunc(args, 2), h = Arg_Trunc(args, 3);
    // Assigned, not merged, so bits of a former user of the record are gone. The shown bit is off
    // as well: a new key stays hidden until F_VirtualKeyShow sets it.
    key->flags = VIRTUAL_KEY_IN_USE;
    key->left = x;
    key->top = y;
    key->width = w;
    key->height = h;
    // Added in 64 bits, since a signed 32-bit overflow is undefined. With x 10 and w 50 the right
    // edge is 60.
    key->right = static_cast<int32_t>(static_cast<int64_t>(x) + w);
    key->bottom = static_cast<int32_t>(static_cast<int64_t>(y) + h);
    key->key = Arg_Trunc(args, 4);
    key->u = key->v = 0;
    key->mouseButton = 0;
    Result_Real(result, key->index + 1);
}

ZIBBO_BUILTIN(F_VirtualKeyDelete) {
    Result_Real(result, 0);
    if (!OneReal(argc, args)) return;
    int32_t index = KeyIndex(args);
    if (index >= 0) IO_DeleteVirtualKey(index);
}

ZIBBO_BUILTIN(F_VirtualKeyShow) {
    Result_Real(result, 0);
    if (!OneReal(argc, args)) return;
    int32_t index = KeyIndex(args);
    if (index >= 0) SetShown(index, true);
}

ZIBBO_BUILTIN(F_VirtualKeyHide) {
    Result_Real(result, 0);
    if (!OneReal(argc, args)) return;
    int32_t index = KeyIndex(args);
    if (index >= 0) SetShown(index, false);
}

// Device and button are rounded, whereas the raw position built-ins truncate: 0.6 means device 1
// here but device 0 there.
ZIBBO_BUILTIN(F_DeviceMouseCheckButton) {
    Result_Real(result, IO_MouseCheckButton(Arg_Round(args, 0), Arg_Round(args, 1)) ? 1 : 0);
}
ZIBBO_BUILTIN(F_DeviceMouseCheckButtonPressed) {
    Result_Real(result, IO_MouseCheckButtonPressed(Arg_Round(args, 0), Arg_Round(args, 1)) ? 1 : 0);
}
ZIBBO_BUILTIN(F_DeviceMouseCheckButtonReleased) {
    Result_Real(result, IO_MouseCheckButtonReleased(Arg_Round(args, 0), Arg_Round(args, 1)) ? 1 : 0);
}
ZIBBO_BUILTIN(F_DeviceMouseX) { Result_Real(result, IO_MouseRoomX(Arg_Round(args, 0))); }
ZIBBO_BUILTIN(F_DeviceMouseY) { Result_Real(result, IO_MouseRoomY(Arg_Round(args, 0))); }

// A device outside the kept range answers 0 with no report, which a script can't tell from a mouse
// at position 0.
ZIBBO_BUILTIN(F_DeviceMouseRawX) {
    int32_t device = RawDevice(args);
    Result_Real(result, device >= 0 ? InputState.mouseX[device] : 0);
}
ZIBBO_BUILTIN(F_DeviceMouseRawY) {
    int32_t device = RawDevice(args);
    Result_Real(result, device >= 0 ? InputState.mouseY[device] : 0);
}

// The axis is a template argument, so the index into the three tilt values is fixed at compile
// time. The result is set to 0 first and stays so after the report of a wrong argument count.
template <int Axis>
void Tilt(ScriptValue* result, int argc) {
    Result_Real(result, 0);
    if (argc != 0) {
        Error_ShowReport("Illegal argument count", false);
        return;
    }
    Result_Real(result, tilt[Axis]);
}

ZIBBO_BUILTIN(F_DeviceTiltX) { Tilt<0>(result, argc); }
ZIBBO_BUILTIN(F_DeviceTiltY) { Tilt<1>(result, argc); }
ZIBBO_BUILTIN(F_DeviceTiltZ) { Tilt<2>(result, argc); }
ZIBBO_BUILTIN(F_DeviceIsKeypadOpen) { Result_Real(result, keypad_open ? 1 : 0); }

// A proper call answers -1, while 0 comes only after the report of a wrong argument count, so the
// two cases can be told apart.
ZIBBO_BUILTIN(F_DeviceNoPicture) {
    if (argc != 0) {
        Error_ShowReport("Illegal argument count", false);
        Result_Real(result, 0);
        return;
    }
    Result_Real(result, -1);
}
