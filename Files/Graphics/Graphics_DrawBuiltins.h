// The script built-ins of the drawing state, the colours and the primitives,
// as tables of registrations in their designed order; the graphics
// registration registers them with Builtin_RegisterAll among its other
// families. Both spellings of a name share one implementation. Each
// built-in reads missing arguments as the real 0.
#pragma once

#include "Files/Function/Function_MathArgs.h"

// draw_set_colour ... merge_colour: 26 entries.
extern const BuiltinRegistration DRAW_COLOUR_BUILTINS[];
extern const int DRAW_COLOUR_BUILTIN_COUNT;

// draw_clear ... draw_vertex_texture_color: 38 entries. draw_path stands
// between draw_healthbar and draw_point_color in the registration and is not
// in this table.
extern const BuiltinRegistration DRAW_PRIMITIVE_BUILTINS[];
extern const int DRAW_PRIMITIVE_BUILTIN_COUNT;

// draw_path (path, x, y, absolute): a path that does not exist is the error
// "Trying to drawn non-existing path."; an absolute path is drawn where it
// lies, another one with its start at (x, y).
void Builtin_DrawPath(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                      ScriptValue* args);
// The path module's part of draw_path: whether an index names a path, and
// drawing one in the drawing colour. Until it installs them no path exists.
using DrawPathExists = bool (*)(int32_t path);
using DrawPathDraw = void (*)(int32_t path, float x, float y, bool absolute);
void DrawPath_SetPathOperations(DrawPathExists exists, DrawPathDraw draw);

// shader_enable_corner_id (one argument): the result is always -1.
void Builtin_ShaderEnableCornerId(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                                  ScriptValue* args);
