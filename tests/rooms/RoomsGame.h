// The events of the rooms fixture (tests/rooms/fixture), written in the
// game-code interface. They log each event with the room it ran in; the
// controller's step walks the rooms: next, next, previous, then a restart,
// and after the restart once more to the next room.
#pragma once

#include <map>
#include <string>

#include "Files/Code/Code_Class.h"

using RoomsFunctionMap = std::map<std::string, EventFunction>;
const RoomsFunctionMap& RoomsGameFunctions();

// Where the events' lines go (Console_Output unless a test takes them).
extern void (*RoomsLog)(const std::string& line);
// Off: the controller's step only counts and logs; tests request the rooms.
extern bool RoomsFlowEnabled;
// What the step stages' objects do (for the frame tests).
struct StepActions {
    int createInStep = -1;         // stepper's Step creates this object
    bool requestInBegin = false;   // stepper's Begin Step asks for room 1
    float depthInBegin = 20;       // stepper's Begin Step sets its depth
};
extern StepActions RoomsStepActions;

enum RoomsObject : int32_t { OBJ_CONTROLLER = 0, OBJ_MARKER = 1, OBJ_STEPPER = 2, OBJ_SPAWNED = 3 };
enum RoomsRoom : int32_t { RM_ONE = 0, RM_TWO = 1, RM_THREE = 2 };
