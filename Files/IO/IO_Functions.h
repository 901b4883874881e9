#pragma once
// Registers the 35 keyboard, mouse, joystick and input-clearing built-ins,
// in their designed order (part of the interaction family).
void IO_RegisterBuiltins();
