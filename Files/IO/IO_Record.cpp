/*
 * Turns the step state into fixed-size records and back, and streams those records through one
 * file. The two public flags only ask for a mode; IO_OpenRecording acts on them, and Recording and
 * PlayingBack tell which mode really got its file. IO_RecordWrite and IO_PlaybackRead test those
 * two, so they do nothing in the wrong mode or after a failed open. Encoder and decoder share the
 * offsets of IORecordOffset and must change together, or existing recordings read back wrongly.
 */
#include "Files/IO/IO_Record.h"

#include <cstdio>

#include "Files/Base/Console_Class.h"

bool IO_RecordFlag = false;
bool IO_PlaybackFlag = false;

namespace {

// Built on first use, so the name exists even for a caller that runs before this file's globals
// are set up.
std::string& FileName() {
    static std::string name;
    return name;
}

// Non-null exactly while one of Recording and PlayingBack is true; the two are never true
// together.
FILE* RecordFile = nullptr;
bool Recording = false;
bool PlayingBack = false;

// Writing byte by byte keeps the file layout independent of the machine's byte order: 0x1234 is
// stored as 34 12.
void PutU16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}
void PutI32(uint8_t* at, int32_t value) {
    // The shifts work on the unsigned form, so negative values keep their bit pattern: -2 is
    // stored as FE FF FF FF.
    uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; i++) at[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint16_t GetU16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }
int32_t GetI32(const uint8_t* at) {
    uint32_t v = 0;
    // Each byte is widened to unsigned 32 bits before the shift; as an int, a top byte of 0x80 or
    // more would shift into the sign bit.
    for (int i = 0; i < 4; i++) v |= uint32_t{at[i]} << (8 * i);
    return static_cast<int32_t>(v);
}

void PutBytes(uint8_t* at, const uint8_t* from, int count) {
    for (int i = 0; i < count; i++) at[i] = from[i];
}
void GetBytes(const uint8_t* at, uint8_t* to, int count) {
    for (int i = 0; i < count; i++) to[i] = at[i];
}

}  // namespace

// A null name is stored as the empty string. A file that is already open is not affected.
void IO_SetInputFileName(const char* name) { FileName() = name ? name : ""; }
const std::string& IO_InputFileName() { return FileName(); }

void IO_OpenRecording() {
    // Closing first lets a repeated call start afresh without leaking the earlier handle.
    IO_CloseRecording();
    if (!IO_PlaybackFlag && !IO_RecordFlag) return;
    const std::string& name = FileName();
    if (IO_PlaybackFlag) {
        // Both modes share one file name, and opening it for recording would empty the file that
        // is to be played back. The request stays off even if the playback file fails to open.
        IO_RecordFlag = false;
        RecordFile = std::fopen(name.c_str(), "rb");
        PlayingBack = RecordFile != nullptr;
    } else {
        RecordFile = std::fopen(name.c_str(), "w+b");
        Recording = RecordFile != nullptr;
    }
    if (!RecordFile) {
        Console_Debug->Output("Input file %s could not be opened\n", name.c_str());
        return;
    }
    std::setvbuf(RecordFile, nullptr, _IONBF, 0);
}

void IO_CloseRecording() {
    if (RecordFile) std::fclose(RecordFile);
    RecordFile = nullptr;
    Recording = PlayingBack = false;
}

bool IO_IsRecording() { return Recording; }
bool IO_IsPlayingBack() { return PlayingBack; }

// Fields are written one at a time because the record has no padding and orders some fields
// differently from the struct, such as released flags before pressed ones. mouseX and mouseY are
// not part of the record.
void IO_EncodeRecord(const InputStateRecord& s, uint8_t record[IO_RECORD_SIZE]) {
    namespace O = IORecordOffset;
    PutU16(record + O::LastChar, s.lastChar);
    for (int i = 0; i < IO_STRING_UNITS; i++) PutU16(record + O::KeyboardString + 2 * i, s.keyboardString[i]);
    PutI32(record + O::LastKey, s.lastKey);
    PutI32(record + O::CurrentKey, s.currentKey);
    PutBytes(record + O::KeyDown, s.keyDown, IO_KEY_COUNT);
    PutBytes(record + O::KeyReleased, s.keyReleased, IO_KEY_COUNT);
    PutBytes(record + O::KeyPressed, s.keyPressed, IO_KEY_COUNT);
    for (int d = 0; d < IO_MOUSE_DEVICES; d++) {
        // Two separate tables with four bytes a device: for device 3 the last button lands at 2828
        // + 12 = 2840 and the current one at 2848 + 12 = 2860.
        PutI32(record + O::LastButton + 4 * d, s.lastButton[d]);
        PutI32(record + O::CurrentButton + 4 * d, s.currentButton[d]);
    }
    constexpr int buttons = IO_MOUSE_DEVICES * IO_MOUSE_BUTTONS;
    PutBytes(record + O::ButtonDown, s.buttonDown, buttons);
    PutBytes(record + O::ButtonReleased, s.buttonReleased, buttons);
    PutBytes(record + O::ButtonPressed, s.buttonPressed, buttons);
    PutBytes(record + O::WheelUp, s.wheelUp, IO_MOUSE_DEVICES);
    PutBytes(record + O::WheelDown, s.wheelDown, IO_MOUSE_DEVICES);
    PutI32(record + O::Cursor, s.cursorX);
    PutI32(record + O::Cursor + 4, s.cursorY);
    PutI32(record + O::WindowMouseX, s.windowMouseX);
    PutI32(record + O::WindowMouseY, s.windowMouseY);
}

void IO_DecodeRecord(const uint8_t record[IO_RECORD_SIZE], InputStateRecord* state) {
    namespace O = IORecordOffset;
    InputStateRecord& s = *state;
    s.lastChar = GetU16(record + O::LastChar);
    for (int i = 0; i < IO_STRING_UNITS; i++)
        s.keyboardString[i] = static_cast<char16_t>(GetU16(record + O::KeyboardString + 2 * i));
    // The string is always terminated, whatever the file holds.
    s.keyboardString[IO_STRING_UNITS - 1] = 0;
    s.lastKey = GetI32(record + O::LastKey);
    s.currentKey = GetI32(record + O::CurrentKey);
    GetBytes(record + O::KeyDown, s.keyDown, IO_KEY_COUNT);
    GetBytes(record + O::KeyReleased, s.keyReleased, IO_KEY_COUNT);
    GetBytes(record + O::KeyPressed, s.keyPressed, IO_KEY_COUNT);
    for (int d = 0; d < IO_MOUSE_DEVICES; d++) {
        s.lastButton[d] = GetI32(record + O::LastButton + 4 * d);
        s.currentButton[d] = GetI32(record + O::CurrentButton + 4 * d);
    }
    constexpr int buttons = IO_MOUSE_DEVICES * IO_MOUSE_BUTTONS;
    GetBytes(record + O::ButtonDown, s.buttonDown, buttons);
    GetBytes(record + O::ButtonReleased, s.buttonReleased, buttons);
    GetBytes(record + O::ButtonPressed, s.buttonPressed, buttons);
    GetBytes(record + O::WheelUp, s.wheelUp, IO_MOUSE_DEVICES);
    GetBytes(record + O::WheelDown, s.wheelDown, IO_MOUSE_DEVICES);
    s.cursorX = GetI32(record + O::Cursor);
    s.cursorY = GetI32(record + O::Cursor + 4);
    s.windowMouseX = GetI32(record + O::WindowMouseX);
    s.windowMouseY = GetI32(record + O::WindowMouseY);
}

void IO_RecordWrite() {
    if (!Recording || !RecordFile) return;
    uint8_t record[IO_RECORD_SIZE];
    IO_EncodeRecord(InputState, record);
    // With an element size of 1 the result counts bytes, so a partial write is noticed too. It is
    // reported and recording stays on.
    if (std::fwrite(record, 1, IO_RECORD_SIZE, RecordFile) != IO_RECORD_SIZE)
        Console_Debug->Output("Input recording: a step could not be written\n");
    std::fflush(RecordFile);
}

void IO_PlaybackRead() {
    if (!PlayingBack || !RecordFile) return;
    uint8_t record[IO_RECORD_SIZE];
    // Remembered so that a short read can be undone. In a file of 6,000 bytes the third record
    // starts at 5,878 and yields only 122 bytes; the position returns to 5,878 and InputState is
    // left alone.
    long start = std::ftell(RecordFile);
    size_t got = std::fread(record, 1, IO_RECORD_SIZE, RecordFile);
    if (got != IO_RECORD_SIZE) {
        // A cut-off last record is not half applied; the file stays at its end.
        if (start >= 0) std::fseek(RecordFile, start, SEEK_SET);
        return;
    }
    IO_DecodeRecord(record, &InputState);
    // The record holds only the window-mouse pair, so device 0's position is rebuilt from it.
    // Devices 1 to 4 keep the positions they had.
    InputState.mouseX[0] = InputState.windowMouseX;
    InputState.mouseY[0] = InputState.windowMouseY;
}
