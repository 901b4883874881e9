#pragma once
#include <cstdint>

// Event kinds of an object's event table.
enum EventKind : int32_t {
    EVENT_CREATE = 0,
    EVENT_DESTROY = 1,
    EVENT_ALARM = 2,
    EVENT_STEP = 3,
    EVENT_COLLISION = 4,
    EVENT_KEYBOARD = 5,
    EVENT_MOUSE = 6,
    EVENT_OTHER = 7,
    EVENT_DRAW = 8,
    EVENT_KEYPRESS = 9,
    EVENT_KEYRELEASE = 10,
    EVENT_KIND_COUNT = 12,
};

// The kind recorded while a shader is compiled, and for a time-line moment.
constexpr int32_t EVENT_KIND_SHADER = -1;
constexpr int32_t EVENT_KIND_TIMELINE = 100000;

// The event that runs now: written by the event runners and the shader
// compiler, read by error reports and the event_* built-in variables. Valid
// only while an event runs; after the outermost event it holds what it held
// before (zero at start).
struct CurrentEventRecord {
    int32_t objectIndex;   // the object where the event was found (or the time line)
    int32_t kind;          // EventKind, EVENT_KIND_SHADER or EVENT_KIND_TIMELINE
    int32_t number;        // the sub-kind (or the time line's step)
    int32_t actionIndex;   // index of the running action, 0-based
    int32_t depth;         // nesting depth of performed events
    const char* shaderName;
    bool shaderFragment;   // the failing shader is the fragment shader
};

extern CurrentEventRecord Event_Current;
