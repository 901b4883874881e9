// Filling the built-in variable table at start-up. The ids are the order of
// registration: the instance variables first (x, y, ..., webgl_enabled),
// then the global variables (argument_relative, ..., error_last) and last
// the platform's (os_type, ..., browser_height).
#pragma once

#include "Files/Run/Run_Settings.h"

// Empties the table and registers every built-in variable in its order.
void BuiltinVariable_Init();
void BuiltinVariable_RegisterInstanceVars();
void BuiltinVariable_RegisterGlobalVars();
// Parts of the global variables, in their places of the order: the current
// room's backgrounds and views, then input, display, time, events and errors.
void BuiltinVariable_RegisterRoomLayerVars();
void BuiltinVariable_RegisterInputVars();
// The platform's variables: os_type, os_device, os_version, os_browser,
// browser_width, browser_height (all read-only).
void Platform_RegisterVariables();

// WorkingDirectory_Init: Run_Settings.h.
