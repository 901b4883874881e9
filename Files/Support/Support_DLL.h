// Functions of native libraries that scripts (external_define,
// external_call) and extension packages call. A function is defined once
// by library, exported name, calling convention, argument kinds and result
// kind; its id is its index in one table shared by both callers, never
// reused. Libraries are loaded only from the game's bundle, by a name
// relative to it: never from the save area, and never from a path that a
// script names outside the bundle.
//
// Calls go through typed function pointers, one per call shape: with at
// most four arguments every mix of real (double) and text (const char*)
// arguments, with five to sixteen only reals, and a real or a text result.
// The two conventions (cdecl, stdcall) are the same on this platform; both
// are accepted and kept.
#pragma once

#include <cstdint>
#include <string>

#include "Files/Variable/Value.h"

constexpr int32_t DLL_CDECL = 0;
constexpr int32_t DLL_STDCALL = 1;
constexpr int32_t DLL_MAX_ARGUMENTS = 16;
constexpr int32_t DLL_MAX_TEXT_ARGUMENTS_COUNT = 4;  // with more arguments, all must be reals

// Defines a function: its new id, or -1 (more than 16 arguments, more than
// 4 with a text among them, a library that is not in the bundle or cannot
// be loaded, a name it does not export). A library is loaded once and
// shared by its functions until it is released.
int32_t Dll_Define(const char* library, const char* function, int32_t convention, int32_t argument_count,
                   const int32_t* argument_kinds, bool result_is_text);
// Calls a function: the result is the real 0 for an unknown id, a wrong
// argument count, a released library, or while calls are switched off
// ("-ext"); otherwise the function's real, or a copy of its text (a null
// text gives a string without text).
void Dll_Call(int32_t id, int32_t argument_count, const ScriptValue* arguments, ScriptValue* result);
// Releases a library by the path its functions were defined with (the
// resolved path); its functions stay defined and answer 0 until defined anew.
void Dll_Free(const char* library);
// The resolved path that a library name is loaded from: the bundle's file
// of that name, or the empty text when the name is refused or missing.
const char* Dll_ResolvedPath(int32_t id);
// Forgets every definition (shutdown, tests); libraries stay loaded.
void Dll_Reset();
int32_t Dll_Count();

// The shape number of a definition: one digit per argument (1 real, 2 text;
// the first argument in the tens) and the result in the units.
int64_t Dll_ShapeNumber(int32_t argument_count, const int32_t* argument_kinds, bool result_is_text);

// The second name a function is looked up under: "_name@bytes", where each
// real argument counts 8 bytes and each text 4 (the stdcall decoration).
// On this platform a shared library's symbols cannot carry the '@' form,
// so the second look-up finds nothing; it is kept for libraries that
// name their exports so by other means.
std::string Dll_DecoratedName(const char* function, int32_t argument_count, const int32_t* argument_kinds);

// The platform's library loading (Linux/Support_DLLM.cpp).
void* DllM_Load(const char* path);
void* DllM_Symbol(void* library, const char* name);
void DllM_Release(void* library);
