/*
 * Gives the built-in tests a loaded game to work on and a way to call its built-ins by name. SetUp
 * loads the game with the native event functions from the map, then leaves an empty room and a 16
 * by 16 sprite; StartTheGame enters the real game instead. Call turns C++ arguments into script
 * values, runs the built-in and splits its result into a returned number and lastText.
 */
#include "tests/builtins/BuiltinsSupport.h"

#include <vector>

#include "Files/Base/String_Main.h"
#include "Files/Code/HNL.h"
#include "Files/Function/Function_Table.h"
#include "Files/Motion/Motion_Functions.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Object/Object_Events.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_GameLoad.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_State.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

HNL_EVENT(th_create) {
    hnl::self[hnl::hp] = 10;
    LogEvent("thing create");
}

HNL_EVENT(scr_transition) {}

}  // namespace

const EventFunctionMap& BuiltinsGameFunctions() {
    static const EventFunctionMap functions = {{"th_create", th_create}, {"hnl_Script_scr_transition", scr_transition}};
    return functions;
}

void BuiltinsFixture::SetUp() {
    Sprite_Init();
    ASSERT_TRUE(LoadGame(ReadFileBytes(BUILTINS_CONTAINER), BUILTINS_FUNCTIONS, BuiltinsGameFunctions()));
    Motion_RegisterBuiltins();
    UseEmptyRoom();
    ObjectLists_Build();
    box16 = BoxSprite(16, 16);
}

void BuiltinsFixture::TearDown() {
    GameLoad_Reset();
    GameFixture::TearDown();
    Sprite_Init();
}

void BuiltinsFixture::StartTheGame() {
    Run_Room = nullptr;
    Run_Running = true;
    StartGame();
    // Cleared last, so entries logged while the game starts do not mix with those a test provokes.
    EventLog().clear();
}

double BuiltinsFixture::Call(const char* name, CObjectInstance* self, std::initializer_list<Arg> args,
                             CObjectInstance* other) {
    int32_t index = BuiltinFunction_Find(name);
    EXPECT_GE(index, 0) << name;
    // An unknown name fails the test but does not stop it; lastText then keeps its earlier value.
    if (index < 0) return 0;
    std::vector<ScriptValue> values;
    for (const Arg& arg : args) {
        ScriptValue value{};
        if (arg.isText) {
            value.kind = VALUE_STRING;
            value.text = String_Duplicate(arg.text.c_str());
        } else {
            value.real = arg.real;
        }
        values.push_back(value);
    }
    // Addresses are taken in a second pass, because push_back may move the values while the vector
    // grows.
    std::vector<ScriptValue*> pointers;
    for (ScriptValue& value : values) pointers.push_back(&value);
    ScriptValue result{};
    Function_CallBuiltin(index, self, other, &result, static_cast<int>(pointers.size()), pointers.data());
    // Number and text are copied out before Value_Free is called on the result.
    double real = result.real;
    lastText = Value_IsString(&result) && result.text ? result.text : "";
    Value_Free(&result);
    for (ScriptValue& value : values) Value_Free(&value);
    return real;
}

CObjectInstance* BuiltinsFixture::Make(int32_t object, float x, float y, int32_t sprite) {
    CObjectInstance* instance = Instance_Create(object, x, y);
    if (instance && sprite >= 0) Instance_SetSpriteIndex(instance, sprite);
    return instance;
}
