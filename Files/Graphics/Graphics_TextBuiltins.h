// The text built-ins (draw_set_font ... draw_text_ext_transformed_colour, 19
// entries) as registrations in their designed order, for the graphics
// registration to register.
#pragma once

#include "Files/Function/Function_MathArgs.h"

extern const BuiltinRegistration TEXT_BUILTINS[];
extern const int TEXT_BUILTIN_COUNT;
