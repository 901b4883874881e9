#pragma once
#include <cstdint>

// The long name of an event, as error reports show it ("Create Event",
// "Alarm Event for alarm 3", "Keyboard Event for <Left> Key", ...). The text
// lives in one shared buffer until the next call.
const char* Event_GetName(int32_t kind, int32_t number);
// The short name ("Create", "Alarm 3", "BeginStep", "press A-key", ...).
const char* Event_GetShortName(int32_t kind, int32_t number);

const char* Event_KeyName(int32_t key);
const char* Event_MouseName(int32_t number);
const char* Event_OtherName(int32_t number);
const char* Event_AsyncName(int32_t number);
