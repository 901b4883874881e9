// Shared by the built-in tests: the builtins fixture loaded with the motion
// family registered, an empty room (or the started game), sprites made in
// the test, and calling built-ins by name as compiled code does.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>

#include "Files/Code/HNL.h"
#include "Files/Variable/Value.h"
#include "tests/support/GameFixture.h"

// The fixture's objects' hit points, which the tests set and read.
namespace hnl {
HNL_VAR(hp);
}  // namespace hnl

class CObjectInstance;

enum BuiltinsObject : int32_t { OBJ_SOLID = 0, OBJ_THING = 1, OBJ_PARENT = 2, OBJ_CHILD = 3, OBJ_DEEP = 4 };
enum BuiltinsRoom : int32_t { RM_FIRST = 0, RM_SECOND = 1, RM_THIRD = 2 };

const EventFunctionMap& BuiltinsGameFunctions();

// An argument: a number, or a text.
struct Arg {
    template <typename Number, std::enable_if_t<std::is_arithmetic_v<Number> || std::is_enum_v<Number>, int> = 0>
    Arg(Number number) : real(static_cast<double>(number)) {}
    Arg(const char* text) : isText(true), text(text) {}
    double real = 0;
    bool isText = false;
    std::string text;
};

class BuiltinsFixture : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the game in its first room (instead of the empty room).
    void StartTheGame();
    // Calls a built-in by name; answers the real of its result (the text is
    // kept in `lastText`).
    double Call(const char* name, CObjectInstance* self, std::initializer_list<Arg> args,
                CObjectInstance* other = nullptr);
    static CObjectInstance* Make(int32_t object, float x, float y, int32_t sprite = -1);

    std::string lastText;
    int32_t box16 = -1;  // a 16 x 16 sprite
};
