// Calling built-ins by name from tests, as compiled game code does: through
// the table, with copies of the arguments, the result starting as the real 0.
#pragma once

#include <string>
#include <vector>

#include "Files/Function/Function_Table.h"
#include "Files/Variable/Value.h"
#include "tests/runtime/RuntimeWorld.h"  // Real (), Text () and a world of objects

// Calls the built-in of that name (which must be registered) and answers
// its result; the caller frees it (or uses the helpers below).
ScriptValue CallBuiltin(const char* name, std::vector<ScriptValue> args, CObjectInstance* self = nullptr);
double CallReal(const char* name, std::vector<ScriptValue> args, CObjectInstance* self = nullptr);
std::string CallText(const char* name, std::vector<ScriptValue> args, CObjectInstance* self = nullptr);

// The text of the last error report ("" when there was none).
std::string LastError();
