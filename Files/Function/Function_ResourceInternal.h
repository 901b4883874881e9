// Shared by the files of the resource family: how its built-ins read their
// arguments, and the registration of each kind's part of the family.
#pragma once

#include <cstdint>

#include "Files/Function/Function_Args.h"
#include "Files/Function/Function_MathArgs.h"
#include "Files/Function/Function_Table.h"

// The resource built-ins' flags: true above 0.5; the ones said to count from
// 0.5 up read Arg_Flag.
inline bool Arg_FlagAbove(const ScriptValue* args, int index) { return args[index].real > 0.5; }

// A built-in registered under a fixed count reads missing arguments as 0.
#define RESOURCE_FIXED(name, function, count) \
    BuiltinRegistration { name, Builtin_Padded<function, ((count) > 0 ? (count) : 1)>, count }

// The family's parts, in the order the registrar calls them.
void Resource_RegisterSprites();      // 41 names, font_set_cache_size among them
void Resource_RegisterBackgrounds();  // 21
void Resource_RegisterSounds();       // 10
void Resource_RegisterFonts();        // 16

// Writes the pixels of a saveable image (bytes red, green, blue, alpha) as a
// PNG file of its size through the save-area mapping; false when there are
// none or the name is refused (a full path outside the area, or one that
// climbs out of it with "..").
class TBitmap;
[[nodiscard]] bool Resource_SavePNG(TBitmap* image, const char* name);

template <size_t N>
void Resource_RegisterAll(const BuiltinRegistration (&entries)[N]) {
    Builtin_RegisterAll(entries, static_cast<int>(N));
}
