// The input recording of -record and -playback: no header, one record of
// 2,939 bytes per step, in step order, every field little-endian:
//
//   offset size  field
//        0    2  last character
//        2 2050  keyboard string (1,025 UTF-16 code units)
//     2052    4  last key
//     2056    4  current key
//     2060  256  key down flags
//     2316  256  key released flags
//     2572  256  key pressed flags
//     2828   20  last button of devices 0..4
//     2848   20  current button of devices 0..4
//     2868   15  button down flags (device 0 buttons 1..3, then device 1, ...)
//     2883   15  button released flags
//     2898   15  button pressed flags
//     2913    5  wheel up flags of devices 0..4
//     2918    5  wheel down flags
//     2923    8  cursor position (screen x, y)
//     2931    4  window mouse x
//     2935    4  window mouse y
#pragma once

#include <cstdint>
#include <string>

#include "Files/IO/IO_Main.h"

constexpr int IO_RECORD_SIZE = 2939;

namespace IORecordOffset {
constexpr int LastChar = 0;
constexpr int KeyboardString = 2;
constexpr int LastKey = 2052;
constexpr int CurrentKey = 2056;
constexpr int KeyDown = 2060;
constexpr int KeyReleased = 2316;
constexpr int KeyPressed = 2572;
constexpr int LastButton = 2828;
constexpr int CurrentButton = 2848;
constexpr int ButtonDown = 2868;
constexpr int ButtonReleased = 2883;
constexpr int ButtonPressed = 2898;
constexpr int WheelUp = 2913;
constexpr int WheelDown = 2918;
constexpr int Cursor = 2923;
constexpr int WindowMouseX = 2931;
constexpr int WindowMouseY = 2935;
}  // namespace IORecordOffset

// Set by the start-up switches -record and -playback (one shared file name);
// IO_Init opens the file. Playback wins when both are given.
extern bool IO_RecordFlag;
extern bool IO_PlaybackFlag;
void IO_SetInputFileName(const char* name);
const std::string& IO_InputFileName();

// Opens the file that the flags ask for (playback "rb", switching recording
// off; recording "w+b"), unbuffered. A file that cannot be opened leaves the
// run without recording or playback.
void IO_OpenRecording();
void IO_CloseRecording();
bool IO_IsRecording();
bool IO_IsPlayingBack();

// The record of a step state and back.
void IO_EncodeRecord(const InputStateRecord& state, uint8_t record[IO_RECORD_SIZE]);
void IO_DecodeRecord(const uint8_t record[IO_RECORD_SIZE], InputStateRecord* state);

// Appends the step state as one record and flushes the file.
void IO_RecordWrite();
// Reads the next record into the step state; at the end of the file (or
// before a short, cut-off record) the step state keeps what it holds.
void IO_PlaybackRead();
