// The bytecode interpreter against Lua 5.4 on four loops written in script
// text and in Lua: recursive calls (fib 27), a float loop of 5 million
// steps, 200,000 text joins (a text grown a character at a time and emptied
// every 1,000), and a million array writes (over 10,000 elements). The goal
// is at most half of Lua's time on each, the script and the Lua loops run in
// turn in one run (--benchmark_enable_random_interleaving), with room to
// spare (0.45 or less) so that a loaded machine does not flip it.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <lua.hpp>

#include <cstdio>
#include <string>

#include "Files/Code/Code_Class.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Code/Code_Game.h"
#include "Files/Code/Code_Main.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Script/Script_Main.h"
#include "Files/Variable/Variable_BuiltinInit.h"
#include "Files/Variable/Variable_Main.h"

namespace {

const char* const FIB_SCRIPT = "if (argument0 < 2) return argument0; return fib(argument0 - 1) + fib(argument0 - 2);";

struct Loop {
    const char* script;
    const char* lua;
};

const Loop FIB = {"global.r = fib(27)", "r = fib(27)"};
const Loop FLOATS = {"var i, f; f = 0; for (i = 0; i < 5000000; i += 1) f += 0.5 * i; global.r = f",
                     "local x = 0; for i = 0, 4999999 do x = x + 0.5 * i end; r = x"};
const Loop JOINS = {"var i, s; s = ''; for (i = 0; i < 200000; i += 1) { if (i mod 1000 == 0) s = ''; s = s + 'x' } "
                    "global.r = string_length(s)",
                    "local s = ''; for i = 0, 199999 do if i % 1000 == 0 then s = '' end; s = s .. 'x' end; r = #s"};
const Loop ARRAYS = {"var i, a; for (i = 0; i < 1000000; i += 1) a[i mod 10000] = i; global.r = a[9999]",
                     "local a = {}; for i = 0, 999999 do a[i % 10000] = i end; r = a[9999]"};

// The runner set up as far as script text needs: the built-ins, constants
// and variables, and the one script, compiled from its text.
void PrepareRunner() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    // The registration's progress text would mix with the figures.
    std::fflush(stdout);
    int kept = dup(1);
    int none = open("/dev/null", O_WRONLY);
    dup2(none, 1);
    Startup_RegisterBuiltins();
    std::fflush(stdout);
    dup2(kept, 1);
    close(none);
    close(kept);
    Constant_RegisterBuiltins();
    BuiltinVariable_Init();
    Variable_InitGlobals();
    Code_SetCompiledGame(nullptr);
    Code_UseVM = true;
    static const ScriptRecord records[] = {{"fib", -1, FIB_SCRIPT}};
    Script_Load(records, 1);
    if (!Script_Prepare()) std::fprintf(stderr, "fib does not compile: %s\n", Code_ErrorText ? Code_ErrorText : "");
}

void RunScript(benchmark::State& state, const Loop& loop) {
    PrepareRunner();
    CCode* code = CCode_FromText(loop.script, false);
    if (!code->Compile("bench")) {
        state.SkipWithError(Code_ErrorText ? Code_ErrorText : "compile");
        delete code;
        return;
    }
    static CObjectInstance self;  // the loops use locals and globals only
    for (auto _ : state) {
        ScriptValue result{};
        Code_Execute(&self, &self, code, &result);
        Value_Free(&result);
    }
    ScriptValue r{};
    Variable_GetGlobal(Code_VariableId("r"), -1, &r);
    state.counters["r"] = r.real;
    Value_Free(&r);
    delete code;
}

void RunLua(benchmark::State& state, const Loop& loop) {
    lua_State* lua = luaL_newstate();
    luaL_openlibs(lua);
    luaL_dostring(lua, "function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end");
    std::string chunk = std::string("return function() ") + loop.lua + " end";
    luaL_dostring(lua, chunk.c_str());
    int function = luaL_ref(lua, LUA_REGISTRYINDEX);
    for (auto _ : state) {
        lua_rawgeti(lua, LUA_REGISTRYINDEX, function);
        if (lua_pcall(lua, 0, 0, 0) != LUA_OK) {
            state.SkipWithError(lua_tostring(lua, -1));
            break;
        }
    }
    lua_getglobal(lua, "r");
    state.counters["r"] = lua_tonumber(lua, -1);
    lua_close(lua);
}

}  // namespace

static void BM_Script_Fib27(benchmark::State& state) { RunScript(state, FIB); }
static void BM_Lua_Fib27(benchmark::State& state) { RunLua(state, FIB); }
static void BM_Script_FloatLoop(benchmark::State& state) { RunScript(state, FLOATS); }
static void BM_Lua_FloatLoop(benchmark::State& state) { RunLua(state, FLOATS); }
static void BM_Script_TextJoins(benchmark::State& state) { RunScript(state, JOINS); }
static void BM_Lua_TextJoins(benchmark::State& state) { RunLua(state, JOINS); }
static void BM_Script_ArrayWrites(benchmark::State& state) { RunScript(state, ARRAYS); }
static void BM_Lua_ArrayWrites(benchmark::State& state) { RunLua(state, ARRAYS); }

BENCHMARK(BM_Script_Fib27)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_Fib27)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Script_FloatLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_FloatLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Script_TextJoins)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_TextJoins)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Script_ArrayWrites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_ArrayWrites)->Unit(benchmark::kMillisecond);
