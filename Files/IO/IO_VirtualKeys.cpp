/*
 * Lets rectangles on the screen act as keyboard keys or mouse buttons. The records live in one
 * heap table, made on first need and filled from an INI file, from a saved buffer or by callers
 * that take a free record. IO_UpdateVirtualKeys tests the active touch points against the table
 * and sets flags straight in InputState, using the hit mask of the previous update to tell a new
 * press from a held one. Drawing reads the same rectangles but depends on a separate flag.
 */
#include "Files/IO/IO_VirtualKeys.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Files/Base/IniFile.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/IO/IO_Main.h"
#include "Platform/MemoryManager.h"

TouchPoint IO_TouchPoints[IO_TOUCH_POINT_COUNT];
// Null until IO_CreateVirtualKeys runs and again after IO_FreeVirtualKeys, so code that does not
// create the table tests for null first.
VirtualKey* IO_VirtualKeys = nullptr;

namespace {

constexpr int32_t SAVE_VERSION = 851;
// Only the first 32 records have a bit in the hit mask.
constexpr int HIT_MASK_RECORDS = 32;

// Bit i is set when record i was hit in the last update.
uint32_t PreviousHitMask = 0;

std::string& Texture() {
    static std::string texture;
    return texture;
}

// A missing key, or text that does not start with a number, gives 0. Parsing stops at the first
// other character and large values are clamped: "12px" gives 12 and "3000000000" gives 2147483647.
int32_t IniInteger(const IniFile& ini, const char* section, const char* key) {
    const IniKey* found = ini.FindKey(section, key);
    if (!found) return 0;
    errno = 0;
    long long number = std::strtoll(found->value, nullptr, 10);
    if (number > INT32_MAX) return INT32_MAX;
    if (number < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(number);
}

// The value of a named constant; 0 when there is none.
double ConstantValue(const std::string& name) {
    const ScriptValue* value = Constant_Find(name.c_str());
    return value && Value_IsReal(value) ? value->real : 0;
}

int32_t ClampToInt(double value) {
    // Only NaN differs from itself. It and the out-of-range values must be caught before the cast,
    // whose result would otherwise be undefined. Fractions are cut towards zero: 2.9 gives 2.
    if (!(value == value)) return 0;
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// "VK_..." names a constant (its low byte); "MB_..." and text starting with
// white space give no key; any other text the code of its first character.
int32_t KeyFromText(const std::string& text) {
    // An rfind that starts at position 0 can match only there, so this is a prefix test. An
    // unknown constant name ends up as key 0.
    if (text.rfind("VK_", 0) == 0) return ClampToInt(ConstantValue(text)) & 255;
    if (text.rfind("MB_", 0) == 0) return 0;
    if (!text.empty() && (text[0] == ' ' || text[0] == '\t')) return 0;
    // There is no case folding: "A" gives 65 and "a" gives 97. The unsigned cast keeps bytes from
    // 128 up from turning into negative codes.
    return text.empty() ? 0 : static_cast<unsigned char>(text[0]);
}

// The value is not limited here; IO_UpdateVirtualKeys ignores buttons outside 1..3.
int32_t ButtonFromText(const std::string& text) {
    return text.rfind("MB_", 0) == 0 ? ClampToInt(ConstantValue(text)) : 0;
}

// The GUI size the keys are placed in. No GUI size can be set yet on this
// platform, so it is the window's client size.
void GuiSize(int32_t* width, int32_t* height) {
    *width = GR_Display.clientWidth;
    *height = GR_Display.clientHeight;
}

// The number travels as a double, which holds every 32-bit integer exactly.
void WriteNumber(IBuffer* buffer, int type, double number) {
    ScriptValue value{};
    value.real = number;
    buffer->Write(type, &value);
}

// On false, *out is left as it was and the caller must stop, since the fields after this one can
// no longer be placed.
bool ReadNumber(IBuffer* buffer, int type, int bytes, int32_t* out) {
    if (buffer->BytesRemaining() < bytes) return false;
    ScriptValue value{};
    if (buffer->Read(type, &value) != BUFFER_OK) return false;
    *out = ClampToInt(value.real);
    return true;
}

}  // namespace

void IO_ClearTouchPoints() { std::memset(IO_TouchPoints, 0, sizeof IO_TouchPoints); }

void IO_CreateVirtualKeys() {
    // Reset even when the table already exists, so after any call the next update treats each hit
    // as a new press.
    PreviousHitMask = 0;
    if (IO_VirtualKeys) return;
    IO_VirtualKeys = static_cast<VirtualKey*>(MEMORY_ALLOC(sizeof(VirtualKey) * IO_VIRTUAL_KEY_COUNT));
    std::memset(IO_VirtualKeys, 0, sizeof(VirtualKey) * IO_VIRTUAL_KEY_COUNT);
    for (int i = 0; i < IO_VIRTUAL_KEY_COUNT; i++) IO_VirtualKeys[i].index = static_cast<uint16_t>(i);
}

// The table can be made again afterwards; the texture name is kept.
void IO_FreeVirtualKeys() {
    if (IO_VirtualKeys) Memory_Free(IO_VirtualKeys);
    IO_VirtualKeys = nullptr;
    PreviousHitMask = 0;
}

const std::string& IO_VirtualButtonTexture() { return Texture(); }

// Buttons are added to the records already in use; nothing is cleared first. Sections are numbered
// from 0, so a count of 3 reads IO_BUTTON_0 to IO_BUTTON_2. A count of zero or less adds none.
void IO_LoadVirtualButtons(const IniFile& ini) {
    int32_t count = IniInteger(ini, "IO_VIRTUAL_BUTTONS", "NUM_BUTTONS");
    if (const IniKey* texture = ini.FindKey("IO_VIRTUAL_BUTTONS", "TEXTURE")) Texture() = texture->value;
    for (int32_t i = 0; i < count; i++) {
        VirtualKey* record = IO_FindFreeVirtualKey();
        if (!record) break;  // the table is full: the remaining buttons are skipped
        char section[32];
        std::snprintf(section, sizeof section, "IO_BUTTON_%d", i);
        record->left = IniInteger(ini, section, "X");
        record->top = IniInteger(ini, section, "Y");
        record->width = IniInteger(ini, section, "W");
        record->height = IniInteger(ini, section, "H");
        record->u = IniInteger(ini, section, "U");
        record->v = IniInteger(ini, section, "V");
        // The sum is made in 64 bits because two large INI values could overflow an int32_t. The
        // edge is exclusive: X 10 and W 50 give right 60, and 59 is the last whole column inside.
        record->right = static_cast<int32_t>(static_cast<int64_t>(record->left) + record->width);
        record->bottom = static_cast<int32_t>(static_cast<int64_t>(record->top) + record->height);
        const IniKey* key = ini.FindKey(section, "KEY");
        record->key = key ? KeyFromText(key->value) : 0;
        const IniKey* button = ini.FindKey(section, "BUTTON");
        record->mouseButton = button ? ButtonFromText(button->value) : 0;
        // This is what claims the record. Without it the next pass would be handed the same record
        // and overwrite it.
        record->flags = VIRTUAL_KEY_IN_USE;
    }
}

// The record is not reserved: the caller must set its flags to a non-zero value before asking for
// another. A reused record still holds its old rectangle and key. Null means that the table is
// full.
VirtualKey* IO_FindFreeVirtualKey() {
    IO_CreateVirtualKeys();
    for (int i = 0; i < IO_VIRTUAL_KEY_COUNT; i++)
        if (IO_VirtualKeys[i].flags == 0) return &IO_VirtualKeys[i];
    return nullptr;
}

void IO_DeleteVirtualKey(int32_t index) {
    // Zero flags alone make a record free; its other fields stay until the next owner overwrites
    // them.
    if (IO_VirtualKeys && index >= 0 && index < IO_VIRTUAL_KEY_COUNT) IO_VirtualKeys[index].flags = 0;
}

void IO_ClearVirtualKeys() {
    if (!IO_VirtualKeys) return;
    for (int i = 0; i < IO_VIRTUAL_KEY_COUNT; i++) IO_VirtualKeys[i].flags = 0;
}

// Works in two passes: the first collects the records hit by any active point into a mask, and the
// second compares that mask with the previous one. A record hit in three updates running sets
// pressed in the first, down in the second and third, and released in the fourth.
void IO_UpdateVirtualKeys() {
    if (!IO_VirtualKeys) return;
    int32_t guiWidth, guiHeight;
    GuiSize(&guiWidth, &guiHeight);
    int32_t windowWidth = GR_Display.clientWidth, windowHeight = GR_Display.clientHeight;
    uint32_t mask = 0;
    for (TouchPoint& point : IO_TouchPoints) {
        if (!(point.flags & TOUCH_POINT_ACTIVE)) continue;
        // Scales from window to GUI coordinates: in a window 800 wide with a GUI 400 wide, x 600
        // becomes 300. A window size of 0 would divide by zero, so the point is then used
        // unscaled.
        double x = windowWidth > 0 ? static_cast<double>(point.x) * guiWidth / windowWidth : point.x;
        double y = windowHeight > 0 ? static_cast<double>(point.y) * guiHeight / windowHeight : point.y;
        for (int i = 0; i < HIT_MASK_RECORDS; i++) {
            const VirtualKey& key = IO_VirtualKeys[i];
            if (!(key.flags & VIRTUAL_KEY_IN_USE)) continue;
            // Right and bottom edges are excluded, so two keys that share a border are not both
            // hit on it. Overlapping keys can both be hit by one point.
            if (key.left <= x && x < key.right && key.top <= y && y < key.bottom) mask |= 1u << i;
        }
        // The point is used up: it counts again only if its active flag is set before the next
        // update.
        point.flags &= ~TOUCH_POINT_ACTIVE;
    }
    for (int i = 0; i < IO_VIRTUAL_KEY_COUNT; i++) {
        const VirtualKey& key = IO_VirtualKeys[i];
        if (!(key.flags & VIRTUAL_KEY_IN_USE)) continue;
        // The index test comes first because shifting a 32-bit value by 32 or more is undefined.
        // Records from 32 on therefore never count as hit.
        bool now = i < HIT_MASK_RECORDS && (mask >> i & 1);
        bool before = i < HIT_MASK_RECORDS && (PreviousHitMask >> i & 1);
        uint8_t *down = nullptr, *pressed = nullptr, *released = nullptr;
        // A non-zero key takes precedence over the mouse button. The range test is needed because
        // a record from a saved buffer can hold any 32-bit key value.
        if (key.key != 0) {
            if (key.key < 0 || key.key >= IO_KEY_COUNT) continue;
            down = &InputState.keyDown[key.key];
            pressed = &InputState.keyPressed[key.key];
            released = &InputState.keyReleased[key.key];
        } else if (key.mouseButton >= 1 && key.mouseButton <= IO_MOUSE_BUTTONS) {
            // Device 0 fills the first three entries of the button tables, so button 2 is entry 1.
            down = &InputState.buttonDown[key.mouseButton - 1];
            pressed = &InputState.buttonPressed[key.mouseButton - 1];
            released = &InputState.buttonReleased[key.mouseButton - 1];
        } else {
            continue;
        }
        // Flags are only set here, never cleared, so what the real keyboard or mouse, or another
        // record with the same key, has set stays in place.
        if (now && !before) *pressed = 1;
        if (now && before) *down = 1;
        if (!now && before) *released = 1;
    }
    PreviousHitMask = mask;
}

void IO_DrawVirtualKeys() {
    if (!IO_VirtualKeys || !GR_Device) return;
    int shown = 0;
    // Counted first because the vertices are allocated in one block: three shown keys take 18. The
    // fill loop must test the same flag, or it would write a different number than was allocated.
    for (int i = 0; i < IO_VIRTUAL_KEY_COUNT; i++)
        if (IO_VirtualKeys[i].flags & VIRTUAL_KEY_SHOWN) shown++;
    if (shown == 0) return;
    int32_t guiWidth, guiHeight;
    GuiSize(&guiWidth, &guiHeight);
    // The reverse of the scaling in IO_UpdateVirtualKeys, so a key is drawn where it is hit.
    float sx = guiWidth > 0 ? static_cast<float>(GR_Display.clientWidth) / static_cast<float>(guiWidth) : 1.0f;
    float sy = guiHeight > 0 ? static_cast<float>(GR_Display.clientHeight) / static_cast<float>(guiHeight) : 1.0f;
    GR_Profiler.overlayBegin();
    auto* v = static_cast<Vertex24*>(Batch_AllocVertices(DPT_TRIANGLELIST, nullptr, 24, 6 * shown));
    for (int i = 0; i < IO_VIRTUAL_KEY_COUNT; i++) {
        const VirtualKey& key = IO_VirtualKeys[i];
        if (!(key.flags & VIRTUAL_KEY_SHOWN)) continue;
        float x0 = static_cast<float>(key.left) * sx, y0 = static_cast<float>(key.top) * sy;
        float x1 = static_cast<float>(key.right) * sx, y1 = static_cast<float>(key.bottom) * sy;
        const uint32_t white = 0xFFFFFFFF;
        // Two triangles that share the diagonal from the top left to the bottom right corner.
        v[0] = {x0, y0, 0.5f, white, 0, 0};
        v[1] = {x1, y0, 0.5f, white, 0, 0};
        v[2] = {x1, y1, 0.5f, white, 0, 0};
        v[3] = {x1, y1, 0.5f, white, 0, 0};
        v[4] = {x0, y1, 0.5f, white, 0, 0};
        v[5] = {x0, y0, 0.5f, white, 0, 0};
        v += 6;
    }
    GR_Profiler.overlayEnd();
}

// Writes the version, the count and then the whole table, free records included, so each record
// returns to its own place. Without a table the count is 0.
void IO_SaveVirtualKeys(IBuffer* buffer) {
    if (!buffer) return;
    WriteNumber(buffer, BUFFER_S32, SAVE_VERSION);
    int32_t count = IO_VirtualKeys ? IO_VIRTUAL_KEY_COUNT : 0;
    WriteNumber(buffer, BUFFER_S32, count);
    for (int i = 0; i < count; i++) {
        const VirtualKey& key = IO_VirtualKeys[i];
        WriteNumber(buffer, BUFFER_S16, key.flags);
        WriteNumber(buffer, BUFFER_S16, key.index);
        // IO_LoadVirtualKeys takes these ten fields back by position, so both orders must change
        // together.
        const int32_t fields[10] = {key.left, key.top, key.right, key.bottom, key.width,
                                    key.height, key.u, key.v, key.key, key.mouseButton};
        for (int32_t field : fields) WriteNumber(buffer, BUFFER_S32, field);
    }
}

// Everything is read into a temporary list first, so a wrong version or a buffer that ends early
// leaves the current table untouched. The buffer's read position may still have moved.
bool IO_LoadVirtualKeys(IBuffer* buffer) {
    if (!buffer) return false;
    int32_t version = 0, count = 0;
    if (!ReadNumber(buffer, BUFFER_S32, 4, &version) || version != SAVE_VERSION) return false;
    // Checked before the list is sized, where a negative count would turn into a huge one.
    if (!ReadNumber(buffer, BUFFER_S32, 4, &count) || count < 0 || count > IO_VIRTUAL_KEY_COUNT) return false;
    std::vector<VirtualKey> loaded(static_cast<size_t>(count));
    for (int i = 0; i < count; i++) {
        VirtualKey& key = loaded[static_cast<size_t>(i)];
        int32_t flags = 0, index = 0, fields[10];
        if (!ReadNumber(buffer, BUFFER_S16, 2, &flags) || !ReadNumber(buffer, BUFFER_S16, 2, &index)) return false;
        for (int32_t& field : fields)
            if (!ReadNumber(buffer, BUFFER_S32, 4, &field)) return false;
        key.flags = static_cast<uint16_t>(flags);
        key.index = static_cast<uint16_t>(i);  // a record's index is its place in the table
        key.left = fields[0];
        key.top = fields[1];
        key.right = fields[2];
        key.bottom = fields[3];
        key.width = fields[4];
        key.height = fields[5];
        key.u = fields[6];
        key.v = fields[7];
        key.key = fields[8];
        key.mouseButton = fields[9];
    }
    IO_CreateVirtualKeys();
    for (int i = 0; i < IO_VIRTUAL_KEY_COUNT; i++) {
        if (i < count) {
            IO_VirtualKeys[i] = loaded[static_cast<size_t>(i)];
        } else {
            // Records past the saved count are emptied, so no key from before the load survives; a
            // count of 0 clears the table.
            IO_VirtualKeys[i] = VirtualKey{};
            IO_VirtualKeys[i].index = static_cast<uint16_t>(i);
        }
    }
    return true;
}
