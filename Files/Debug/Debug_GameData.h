// The records the debugger link writes: the game's structure (command 2),
// variable lists, instance records and the interpreter state with the
// contents of the data structures (commands 7 and 10). Texts travel as
// debug strings (length first) and arrays as handles of the connection.
#pragma once

#include <cstdint>

class CObjectInstance;
class CVariableList;
class DebugHandles;
class DebugWriter;

void DebugData_WriteCodes(DebugWriter* out, DebugHandles* handles);
void DebugData_WriteObjects(DebugWriter* out, DebugHandles* handles);
void DebugData_WriteScripts(DebugWriter* out, DebugHandles* handles);
void DebugData_WriteNames(DebugWriter* out);
// The whole structure answer: the tags VER_ (format 1), CODE, OBJ_, SCRT and
// FUNC, each followed by its section.
void DebugData_WriteGameData(DebugWriter* out, DebugHandles* handles);

void DebugData_WriteVariables(DebugWriter* out, const CVariableList* list, DebugHandles* handles);
// The game's own variables of an instance (null: the globals) as one
// variable list: the compiled game's named slots, then the variable list.
void DebugData_WriteNamedVariables(DebugWriter* out, const CObjectInstance* instance, DebugHandles* handles);
void DebugData_WriteInstance(DebugWriter* out, CObjectInstance* instance, DebugHandles* handles);
// The interpreter's frame (or the word 0xFFFFFFFF when no bytecode runs), the
// globals, the captured console text (emptied) and the data structures.
void DebugData_WriteState(DebugWriter* out, DebugHandles* handles);
void DebugData_WriteDataStructures(DebugWriter* out, DebugHandles* handles);
