// The events of the action fixture (tests/actions/fixture), written the way
// compiled events call the action library, and the fixture shared by the
// action tests: the game loaded with the action built-ins and the built-in
// variables, and recording stand-ins for the window and high-score
// built-ins the actions call by name.
#pragma once

#include <string>
#include <vector>

#include "Files/Variable/Value.h"
#include "tests/support/GameFixture.h"

const EventFunctionMap& ActionsGameFunctions();

enum ActionsObject : int32_t {
    OBJ_BASE = 0,
    OBJ_MID = 1,
    OBJ_LEAF = 2,
    OBJ_HEIR = 3,
    OBJ_MOVER = 4,
    OBJ_WATCHER = 5,
    OBJ_CODER = 6,
};

// What obj_coder's user event saw and answered.
struct CoderRecord {
    bool relativeAtStart = true;
    std::vector<double> answers;
    bool ifKeptText = false;
    std::string ifText;
    double hspeedAfter = 0;
};
extern CoderRecord Coder;

// The calls the recording stand-ins received: "name(a, b, ...)".
std::vector<std::string>& StandInCalls();

class ActionGame : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    void RegisterChunkReaders() override;

    // Calls the action by name with real arguments (and a text first when
    // given); answers the result's real.
    static double Call(const char* name, std::vector<ScriptValue> args, CObjectInstance* self = nullptr);
    static ScriptValue Real(double real);
    static ScriptValue Text(const char* text);
    // True when the last error report holds the message.
    static bool Reported(const char* message);
};
