/*
 * Builds a small game around each path test, takes it down again, and lets the test reach
 * built-ins through the function table. SetUp must finish before Call or Make is used, because
 * Call looks its name up among the registered built-ins and Make needs a room to put instances in.
 * The event log and the error text are what a test reads afterwards.
 */
#include "tests/paths/PathsSupport.h"

#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Code/HNL.h"
#include "Files/Function/Function_Table.h"
#include "Files/Motion/Motion_Functions.h"
#include "Files/Motion/Motion_Grid.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Object/Object_Events.h"
#include "Files/Object/Object_Main.h"
#include "Files/Path/Path_Functions.h"
#include "Files/Path/Path_Main.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

HNL_EVENT(mv_path_end) { LogEvent("path end"); }

const EventFunctionMap& Functions() {
    static const EventFunctionMap functions = {{"mv_path_end", mv_path_end}};
    return functions;
}

}  // namespace

void PathsFixture::RegisterChunkReaders() { Path_RegisterChunkReader(); }

void PathsFixture::SetUp() {
    Sprite_Init();
    Path_Init();
    ASSERT_TRUE(LoadGame(ReadFileBytes(PATHS_CONTAINER), PATHS_FUNCTIONS, Functions()));
    Motion_RegisterBuiltins();
    Path_RegisterBuiltins();
    UseEmptyRoom();
    ObjectLists_Build();
    // Comes last so that LastError shows only what the test itself caused.
    Error_Reset();
}

void PathsFixture::TearDown() {
    MotionGrid_FreeAll();
    GameFixture::TearDown();
    Path_FreeAll();
    Sprite_Init();
}

double PathsFixture::Call(const char* name, std::initializer_list<double> args, CObjectInstance* self) {
    int32_t index = BuiltinFunction_Find(name);
    EXPECT_GE(index, 0) << name;
    // An unknown name fails the test and answers 0, leaving lastText as it was.
    if (index < 0) return 0;
    std::vector<ScriptValue> values;
    for (double arg : args) {
        ScriptValue value{};
        value.real = arg;
        values.push_back(value);
    }
    // Pointers are taken only once values is full, since push_back may move the elements.
    std::vector<ScriptValue*> pointers;
    for (ScriptValue& value : values) pointers.push_back(&value);
    ScriptValue result{};
    Function_CallBuiltin(index, self, nullptr, &result, static_cast<int>(pointers.size()), pointers.data());
    double real = result.real;
    // The text is copied into lastText before Value_Free gives up the result.
    lastText = Value_IsString(&result) && result.text ? result.text : "";
    Value_Free(&result);
    return real;
}

CObjectInstance* PathsFixture::Make(int32_t object, float x, float y, int32_t w, int32_t h) {
    CObjectInstance* instance = Instance_Create(object, x, y);
    if (instance) Instance_SetSpriteIndex(instance, BoxSprite(w, h));
    return instance;
}

std::string PathsFixture::LastError() { return Error_Last ? Error_Last : ""; }
