// The byte dumps the remote debugger asks for: the interpreter's state, an
// instance, variable lists, values and the contents of every data structure,
// written into a buffer. Numbers go through IBuffer::Write as unsigned 32-bit
// (negative values modulo 2^32), 32-bit float or 64-bit float; texts through
// IBuffer::WriteString. A count known only after its items is written as 0
// first and filled in afterwards.
//
// Value: u32 kind word; a real as f64, a string's text, any other kind a u32
// handle (VMDebug_ObjectHandle, 0 without one). Variable list: u32 count,
// then per entry (bucket by bucket, each chain in order) u32 id and the
// value; an instance's and the globals' lists begin with their named slots.
// State: with running bytecode the u32 code handle (VM_Debug.h), u32 pc,
// u32 self id, u32 other id, the locals and self; without, u32 0xFFFFFFFF. Then the globals, the captured console text,
// and the lists, stacks, maps, queues, priority queues and grids.
#pragma once

#include <cstdint>

#include "Files/Variable/Value.h"

class IBuffer;
class CObjectInstance;
class CVariableList;

// The debugger's handle for a value that is neither real nor text (an
// array); null: such values are written as 0.
extern uint32_t (*VMDebug_ObjectHandle)(const ScriptValue* value);

void Value_WriteToBuffer(const ScriptValue* value, IBuffer* buffer);
void VMDebug_WriteVariables(IBuffer* buffer, const CVariableList* list);
// The game's own variables of an instance (null: the globals) as one
// variable list: the compiled game's named slots, then the variable list.
void VMDebug_WriteNamedVariables(IBuffer* buffer, const CObjectInstance* instance);
void VMDebug_WriteInstance(IBuffer* buffer, CObjectInstance* instance);
void VMDebug_WriteState(IBuffer* buffer);

void VMDebug_WriteLists(IBuffer* buffer);
void VMDebug_WriteStacks(IBuffer* buffer);
void VMDebug_WriteMaps(IBuffer* buffer);
void VMDebug_WriteQueues(IBuffer* buffer);
void VMDebug_WritePriorities(IBuffer* buffer);
void VMDebug_WriteGrids(IBuffer* buffer);
