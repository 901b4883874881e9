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

// draw_clear ... draw_vertex_texture_color: 38 entries. draw_path, whose
// body is the path module's, stands between draw_healthbar and
// draw_point_color in the registration and is not in this table.
extern const BuiltinRegistration DRAW_PRIMITIVE_BUILTINS[];
extern const int DRAW_PRIMITIVE_BUILTIN_COUNT;

// shader_enable_corner_id (one argument): the result is always -1.
void Builtin_ShaderEnableCornerId(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                                  ScriptValue* args);
