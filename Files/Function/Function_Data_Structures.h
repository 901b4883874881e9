// The ds_* built-ins as the runner calls them: their registration and the
// runner's own use of a queue through them. The index tables they work on
// are Support_Data_Structures_Tables.h.
#pragma once

#include <cstdint>

#include "Files/Support/Support_Data_Structures_Tables.h"
#include "Files/Variable/Value.h"

// The runner's own use of a queue through the built-ins (its asynchronous
// callbacks): DS_QueueDequeue runs ds_queue_dequeue on the index with `out`
// (a free value) as its result; DS_QueueSize answers ds_queue_size rounded (0
// after the report for a bad index); DS_QueueClear runs ds_queue_clear. A
// negative index does nothing (and has size 0).
void DS_QueueDequeue(int32_t queue_index, ScriptValue* out);
int32_t DS_QueueSize(int32_t queue_index);
void DS_QueueClear(int32_t queue_index);

// Registers the 118 ds_* built-ins in their designed order: the general ones,
// then those of stacks, queues, lists, maps, priority queues and grids.
void DS_RegisterBuiltins();
