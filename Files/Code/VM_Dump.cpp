/*
 * Serialises the interpreter's live state into one flat buffer in which fields carry no names, so
 * the order and width of the writes are the format and a reader must follow them exactly.
 * VMDebug_WriteState drives the dump: it takes the running frame from VM_CurrentFrame and the data
 * structures from their global tables, and appends section after section at the buffer's position.
 * Script values go out through Value_WriteToBuffer, and appended numbers through WriteNumber,
 * which wraps them in a ScriptValue for IBuffer::Write.
 */
#include "Files/Code/VM_Dump.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "Files/Buffer/IBuffer.h"
#include "Files/Code/VM_Debug.h"
#include "Files/Code/VM_Frame.h"
#include "Files/Debug/Debug_Main.h"
#include "Files/Support/Support_Data_Structures_Tables.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Support/Support_Data_Structures_Grid.h"
#include "Files/Support/Support_Data_Structures_List.h"
#include "Files/Support/Support_Data_Structures_Map.h"
#include "Files/Support/Support_Data_Structures_Priority.h"
#include "Files/Support/Support_Data_Structures_Queue.h"
#include "Files/Support/Support_Data_Structures_Stack.h"
#include "Files/Variable/Variable_Builtin.h"
#include "Files/Variable/Variable_Class.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/HashIter.h"

uint32_t (*VMDebug_ObjectHandle)(const ScriptValue* value) = nullptr;

namespace {

// Stands where a count or code handle would, so an empty table slot differs from a live structure
// of size 0. No code handle equals it: handles are multiples of 2^20, so their low 20 bits are
// zero.
constexpr uint32_t NO_ENTRY = 0xFFFFFFFFu;

// A zero-initialised ScriptValue is already a real, so only the number has to be set.
void WriteNumber(IBuffer* buffer, int type, double real) {
    ScriptValue value{};
    value.real = real;
    buffer->Write(type, &value);
}

// A whole number modulo 2^32, as the unsigned word the debugger reads.
void WriteU32(IBuffer* buffer, double real) {
    // Casting a NaN, an infinity or a number beyond the int64 range is undefined, so those become
    // 0. Going through int64 also keeps negatives defined: -1 becomes 4294967295, and 2.9 becomes
    // 2.
    int64_t whole = std::isfinite(real) && std::fabs(real) < 9.0e18 ? static_cast<int64_t>(real) : 0;
    WriteNumber(buffer, BUFFER_U32, static_cast<double>(static_cast<uint32_t>(whole)));
}
void WriteF32(IBuffer* buffer, double real) { WriteNumber(buffer, BUFFER_F32, real); }

// Fills in a count written as 0 (the position stays at the end).
void FillCount(IBuffer* buffer, int32_t at, uint32_t count) {
    ScriptValue value{};
    value.real = count;
    buffer->Poke(at, BUFFER_U32, &value);
}

// The built-in variable of that name on the instance, as a real; 0 when its
// getter fails.
double Builtin(CObjectInstance* instance, const char* name, int32_t index = -1) {
    // An index of -1 asks for the whole variable. The number is copied out before Value_Free,
    // which runs on every path because a getter may have left a text or an array; such a result
    // also counts as 0.
    int32_t id = BuiltinVariable_Find(name);
    ScriptValue value{};
    bool ok = id >= 0 && Variable_GetOnInstance(instance, id, index, &value);
    double real = ok && Value_IsReal(&value) ? value.real : 0.0;
    Value_Free(&value);
    return real;
}

}  // namespace

// The kind word goes out whole, not reduced by VALUE_KIND_MASK, and tells the reader which form of
// payload follows.
void Value_WriteToBuffer(const ScriptValue* value, IBuffer* buffer) {
    WriteU32(buffer, value->kind);
    if (Value_IsReal(value)) {
        WriteNumber(buffer, BUFFER_F64, value->real);
    } else if (Value_IsString(value)) {
        buffer->WriteString(value->text);
    } else {
        WriteU32(buffer, VMDebug_ObjectHandle ? VMDebug_ObjectHandle(value) : 0);
    }
}

void VMDebug_WriteVariables(IBuffer* buffer, const CVariableList* list) {
    if (!list) {
        WriteU32(buffer, 0);
        return;
    }
    // The count precedes the walk, so it must equal the number of entries chained in the buckets,
    // or the reader loses its place.
    WriteU32(buffer, list->count);
    for (const VariableEntry* bucket : list->buckets) {
        for (const VariableEntry* entry = bucket; entry; entry = entry->nextInBucket) {
            WriteU32(buffer, entry->id);
            Value_WriteToBuffer(&entry->value, buffer);
        }
    }
}

void VMDebug_WriteNamedVariables(IBuffer* buffer, const CObjectInstance* instance) {
    std::vector<NamedVariable> named = Variable_Named(instance);
    WriteU32(buffer, static_cast<double>(named.size()));
    for (const NamedVariable& variable : named) {
        WriteU32(buffer, variable.id);
        Value_WriteToBuffer(variable.value, buffer);
    }
}

// Most fields are read by name through the built-in getters. One that fails still writes its 0, so
// the fields after it never shift.
void VMDebug_WriteInstance(IBuffer* buffer, CObjectInstance* instance) {
    auto u32 = [&](const char* name) { WriteU32(buffer, Builtin(instance, name)); };
    auto f32 = [&](const char* name) { WriteF32(buffer, Builtin(instance, name)); };
    u32("id");
    u32("object_index");
    for (const char* name : {"x", "y", "direction", "friction", "gravity", "gravity_direction", "hspeed", "vspeed",
                             "speed", "xprevious", "yprevious"}) {
        f32(name);
    }
    u32("sprite_index");
    f32("image_alpha");
    f32("image_angle");
    u32("image_blend");
    f32("image_index");
    u32("image_number");
    f32("image_speed");
    f32("image_xscale");
    f32("image_yscale");
    // No count is written, so the reader must know INSTANCE_ALARM_COUNT. An alarm of -1 arrives as
    // 0xFFFFFFFF.
    for (int32_t k = 0; k < INSTANCE_ALARM_COUNT; k++) WriteU32(buffer, instance->alarms[k]);
    u32("path_index");
    f32("path_position");
    f32("path_positionprevious");
    u32("path_endaction");
    f32("path_scale");
    f32("path_speed");
    f32("path_orientation");
    if (instance->physicsBody) {
        u32("phy_active");
        u32("phy_fixed_rotation");
        for (const char* name : {"phy_angular_velocity", "phy_linear_velocity_x", "phy_linear_velocity_y",
                                 "phy_speed_x", "phy_speed_y", "phy_position_x", "phy_position_y", "phy_rotation"}) {
            f32(name);
        }
        u32("phy_bullet");
        f32("phy_com_x");
        f32("phy_com_y");
        u32("phy_dynamic");
        u32("phy_kinematic");
        f32("phy_inertia");
        f32("phy_mass");
        u32("phy_sleeping");
    } else {
        // The eighteen words keep their places: u32 for flags, f32 for reals.
        const bool word[18] = {true,  true,  false, false, false, false, false, false, false,
                               false, true,  false, false, true,  true,  false, false, true};
        // Entry k gives the type of the k-th word of the branch above, for example word[10] for
        // phy_bullet, so the two must change together.
        for (bool w : word) w ? WriteU32(buffer, 0) : WriteF32(buffer, 0);
    }
    WriteU32(buffer, instance->timelineIndex);
    WriteU32(buffer, instance->timelineRunning ? 1 : 0);
    WriteF32(buffer, instance->timelineSpeed);
    WriteF32(buffer, instance->timelinePosition);
    WriteU32(buffer, instance->timelineLoop ? 1 : 0);
    VMDebug_WriteNamedVariables(buffer, instance);
}

void VMDebug_WriteLists(IBuffer* buffer) {
    // This is the number of slots, empty ones included, so a record's place in the stream gives
    // its slot index. The other structure dumps do the same.
    WriteU32(buffer, DS_Lists.used);
    for (int32_t i = 0; i < DS_Lists.used; i++) {
        CDS_List* list = DS_Lists.slots[i];
        if (!list) {
            WriteU32(buffer, NO_ENTRY);
            continue;
        }
        WriteU32(buffer, list->Size());
        for (int32_t k = 0; k < list->Size(); k++) Value_WriteToBuffer(list->Get(k), buffer);
    }
}

void VMDebug_WriteStacks(IBuffer* buffer) {
    WriteU32(buffer, DS_Stacks.used);
    for (int32_t i = 0; i < DS_Stacks.used; i++) {
        CDS_Stack* stack = DS_Stacks.slots[i];
        if (!stack) {
            WriteU32(buffer, NO_ENTRY);
            continue;
        }
        WriteU32(buffer, stack->Size());
        // Highest index first, the reverse of the lists: three items go out as At(2), At(1),
        // At(0).
        for (int32_t k = stack->Size() - 1; k >= 0; k--) Value_WriteToBuffer(stack->At(k), buffer);
    }
}

void VMDebug_WriteMaps(IBuffer* buffer) {
    WriteU32(buffer, DS_Maps.used);
    for (int32_t i = 0; i < DS_Maps.used; i++) {
        CDS_Map* map = DS_Maps.slots[i];
        if (!map) {
            WriteU32(buffer, NO_ENTRY);
            continue;
        }
        WriteU32(buffer, 0);
        // Taken after the placeholder is written, so it points at that word's first byte: a
        // position of 104 afterwards gives 100.
        int32_t at = buffer->GetPosition() - 4;
        uint32_t count = 0;
        const HashRecord<DS_MapEntry>* record = map->Record();
        HashIter<DS_MapEntry> iterator{0, nullptr};
        while (HashIter_NextBucket(&iterator, record)) {
            for (HashNode<DS_MapEntry>* node = iterator.node; node; node = node->next) {
                Value_WriteToBuffer(&node->value->key, buffer);
                Value_WriteToBuffer(&node->value->value, buffer);
                count++;
            }
            // The mask is the last bucket's index, so with a mask of 7 the walk ends after bucket
            // 7 instead of stepping past the table.
            if (static_cast<uint32_t>(iterator.bucket) >= record->mask) break;
            iterator.bucket++;
        }
        // Counts pairs, not values: a count of 3 is followed by six values, each key before its
        // value.
        FillCount(buffer, at, count);
    }
}

void VMDebug_WriteQueues(IBuffer* buffer) {
    WriteU32(buffer, DS_Queues.used);
    for (int32_t i = 0; i < DS_Queues.used; i++) {
        CDS_Queue* queue = DS_Queues.slots[i];
        if (!queue) {
            WriteU32(buffer, NO_ENTRY);
            continue;
        }
        WriteU32(buffer, queue->Size());
        // The tail index is exclusive: head 2 and tail 5 cover slots 2, 3 and 4.
        for (int32_t k = queue->HeadIndex(); k < queue->TailIndex(); k++) {
            if (const ScriptValue* value = queue->Slot(k)) Value_WriteToBuffer(value, buffer);
        }
    }
}

void VMDebug_WritePriorities(IBuffer* buffer) {
    WriteU32(buffer, DS_Priorities.used);
    for (int32_t i = 0; i < DS_Priorities.used; i++) {
        CDS_Priority* priority = DS_Priorities.slots[i];
        if (!priority) {
            WriteU32(buffer, NO_ENTRY);
            continue;
        }
        WriteU32(buffer, priority->Size());
        for (int32_t k = 0; k < priority->Size(); k++) {
            Value_WriteToBuffer(priority->ValueAt(k), buffer);
            // The priority is a bare f64 without a kind word, unlike the value before it.
            WriteNumber(buffer, BUFFER_F64, priority->PriorityAt(k)->real);
        }
    }
}

void VMDebug_WriteGrids(IBuffer* buffer) {
    WriteU32(buffer, DS_Grids.used);
    for (int32_t i = 0; i < DS_Grids.used; i++) {
        CDS_Grid* grid = DS_Grids.slots[i];
        if (!grid) {
            // An empty slot has this one word and no height, so the reader must test the first
            // word before reading a second.
            WriteU32(buffer, NO_ENTRY);
            continue;
        }
        WriteU32(buffer, grid->Width());
        WriteU32(buffer, grid->Height());
        // Cells go column by column: a grid 2 wide and 3 high starts (0,0), (0,1), (0,2), (1,0).
        for (int32_t x = 0; x < grid->Width(); x++) {
            for (int32_t y = 0; y < grid->Height(); y++) Value_WriteToBuffer(grid->Cell(x, y), buffer);
        }
    }
}

void VMDebug_WriteState(IBuffer* buffer) {
    VMFrame* frame = VM_CurrentFrame;
    // Only the innermost frame is dumped, not its callers. Without a frame, code or self, a single
    // word replaces the whole block, and the sections after it are still written.
    if (frame && frame->code && frame->self) {
        WriteU32(buffer, VMCode_Handle(frame->code));
        // The interpreter refreshes this position only at certain points, such as calls, errors
        // and breaks, so between them it can lag behind the running instruction.
        WriteU32(buffer, frame->codePosition);
        WriteU32(buffer, frame->self->id);
        WriteU32(buffer, frame->other ? frame->other->id : 0);
        VMDebug_WriteVariables(buffer, frame->locals);
        VMDebug_WriteInstance(buffer, frame->self);
    } else {
        WriteU32(buffer, NO_ENTRY);
    }
    // A null instance selects the globals.
    VMDebug_WriteNamedVariables(buffer, nullptr);
    Debug_WriteCapturedText(buffer);
    VMDebug_WriteLists(buffer);
    VMDebug_WriteStacks(buffer);
    VMDebug_WriteMaps(buffer);
    VMDebug_WriteQueues(buffer);
    VMDebug_WritePriorities(buffer);
    VMDebug_WriteGrids(buffer);
}
