#include "Files/Debug/Debug_GameData.h"

#include "Files/Code/Code_Class.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/VM_Debug.h"
#include "Files/Code/VM_Frame.h"
#include "Files/Debug/Debug_Encoding.h"
#include "Files/Debug/Debug_Handles.h"
#include "Files/Debug/Debug_NetworkInterface.h"
#include "Files/Support/Support_Data_Structures_Tables.h"
#include "Files/Function/Function_Table.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Runner/Runner_Container.h"
#include "Files/Script/Script_Class.h"
#include "Files/Script/Script_Main.h"
#include "Files/Support/Support_Data_Structures_Grid.h"
#include "Files/Support/Support_Data_Structures_List.h"
#include "Files/Support/Support_Data_Structures_Map.h"
#include "Files/Support/Support_Data_Structures_Priority.h"
#include "Files/Support/Support_Data_Structures_Queue.h"
#include "Files/Support/Support_Data_Structures_Stack.h"
#include "Files/Variable/Variable_Builtin.h"
#include "Files/Variable/Variable_Class.h"
#include "Files/Variable/Variable_Main.h"

#include <string>

namespace {

const char* CodeName(const CCode* code) { return code ? code->Name() : nullptr; }

void WriteEventList(DebugWriter* out, const CObjectDef* object, int32_t kind, DebugHandles* handles) {
    size_t count_at = out->Placeholder();
    uint32_t count = 0;
    const ObjectEventSlot& slot = object->events[kind];
    for (int32_t sub = 0; sub < slot.count; sub++) {
        CEvent* event = Object_GetEvent(object, kind, sub);
        if (!event) continue;
        CCode* code = event->code;
        out->Word(static_cast<uint32_t>(sub));
        out->Word(static_cast<uint32_t>(code ? code->codeIndex : -1));
        out->Word(handles->ForCode(code));
        out->String(CodeName(code));
        count++;
    }
    out->Patch(count_at, count);
}

// The object after the iterator's in table order: along the bucket's
// chain, then on from the next bucket.
CObjectDef* NextObject(ObjectHashIterator* iterator) {
    iterator->node = iterator->node ? iterator->node->next : nullptr;
    if (iterator->node) return iterator->node->value;
    iterator->bucket++;
    return ObjectHash_Next(iterator);
}

}  // namespace

void DebugData_WriteCodes(DebugWriter* out, DebugHandles* handles) {
    out->Word(static_cast<uint32_t>(CCode_ListCount()));
    for (CCode* code = CCode_ListFirst(); code; code = code->next) {
        out->Word(static_cast<uint32_t>(code->codeIndex));
        out->String(code->Name());
        handles->ForCode(code);
        const VMBuffer* vm = code->vmCode;
        if (vm && vm->words) {
            out->Bytes(vm->words, vm->size);
        } else {
            out->Bytes(nullptr, 0);
        }
    }
}

void DebugData_WriteObjects(DebugWriter* out, DebugHandles* handles) {
    size_t count_at = out->Placeholder();
    uint32_t count = 0;
    ObjectHashIterator iterator;
    for (CObjectDef* object = ObjectHash_Next(&iterator); object; object = NextObject(&iterator)) {
        out->Word(static_cast<uint32_t>(object->index));
        out->Word(object->flags & (OBJECT_FLAG_SOLID | OBJECT_FLAG_VISIBLE | OBJECT_FLAG_PERSISTENT));
        out->Word(static_cast<uint32_t>(object->spriteIndex));
        out->Word(static_cast<uint32_t>(object->maskIndex));
        out->Word(static_cast<uint32_t>(object->depth));
        out->Word(static_cast<uint32_t>(object->parentIndex < 0 ? -100 : object->parentIndex));
        out->String(object->name);
        for (int32_t kind = 0; kind < 11; kind++) WriteEventList(out, object, kind, handles);
        count++;
    }
    out->Patch(count_at, count);
}

void DebugData_WriteScripts(DebugWriter* out, DebugHandles* handles) {
    size_t count_at = out->Placeholder();
    uint32_t count = 0;
    for (int32_t i = 0; i < Script_Count(); i++) {
        CScript* script = Script_Get(i);
        if (!script || script->codeIndex < 0) continue;
        out->Word(static_cast<uint32_t>(script->codeIndex));
        out->Word(handles->ForCode(script->GetCode()));
        out->String(script->name);
        count++;
    }
    out->Patch(count_at, count);
}

void DebugData_WriteNames(DebugWriter* out) {
    int32_t functions = BuiltinFunction_Count();
    out->Word(static_cast<uint32_t>(functions));
    for (int32_t i = 0; i < functions; i++) {
        const BuiltinFunctionEntry* entry = BuiltinFunction_Get(i);
        out->String(entry ? entry->name : "");
    }

    size_t count_at = out->Placeholder();
    uint32_t count = 0;
    for (int32_t i = 0; i < BuiltinVariable_Count(); i++) {
        const char* name = BuiltinVariable_Name(i);
        if (!name) continue;
        out->String(name);
        count++;
    }
    out->Patch(count_at, count);

    count_at = out->Placeholder();
    count = 0;
    for (int32_t i = 0; i < Code_VariableNameCount(); i++) {
        const char* name = Code_VariableName(VARIABLE_ID_USER_BASE + i);
        if (!name || !*name) continue;
        out->Word(static_cast<uint32_t>(Code_VariableId(name)));
        out->String(name);
        count++;
    }
    out->Patch(count_at, count);

    int32_t strings = Form_StringCount();
    out->Word(DEBUG_HANDLE_STRINGS);
    out->Word(static_cast<uint32_t>(strings));
    for (int32_t i = 0; i < strings; i++) {
        out->Word(DEBUG_HANDLE_STRINGS + 1 + static_cast<uint32_t>(i));
        out->String(Form_String(i).Copy().c_str());
    }
}

void DebugData_WriteGameData(DebugWriter* out, DebugHandles* handles) {
    out->Word(DEBUG_TAG_VERSION);
    out->Word(1);
    out->Word(DEBUG_TAG_CODE);
    DebugData_WriteCodes(out, handles);
    out->Word(DEBUG_TAG_OBJECTS);
    DebugData_WriteObjects(out, handles);
    out->Word(DEBUG_TAG_SCRIPTS);
    DebugData_WriteScripts(out, handles);
    out->Word(DEBUG_TAG_NAMES);
    DebugData_WriteNames(out);
}

void DebugData_WriteVariables(DebugWriter* out, const CVariableList* list, DebugHandles* handles) {
    size_t count_at = out->Placeholder();
    if (!list) return;
    uint32_t count = 0;
    for (const VariableEntry* bucket : list->buckets) {
        for (const VariableEntry* entry = bucket; entry; entry = entry->nextInBucket) {
            out->Word(static_cast<uint32_t>(entry->id));
            DebugData_WriteValue(out, &entry->value, handles);
            count++;
        }
    }
    out->Patch(count_at, count);
}

void DebugData_WriteNamedVariables(DebugWriter* out, const CObjectInstance* instance, DebugHandles* handles) {
    std::vector<NamedVariable> named = Variable_Named(instance);
    out->Word(static_cast<uint32_t>(named.size()));
    for (const NamedVariable& variable : named) {
        out->Word(static_cast<uint32_t>(variable.id));
        DebugData_WriteValue(out, variable.value, handles);
    }
}

namespace {

// A built-in instance variable read by its name (0 when it cannot be read).
double BuiltinReal(CObjectInstance* instance, const char* name) {
    int32_t index = BuiltinVariable_Find(name);
    const BuiltinVariableEntry* entry = index >= 0 ? BuiltinVariable_Get(index) : nullptr;
    if (!entry || !entry->getter) return 0;
    ScriptValue value{};
    if (!entry->getter(instance, 0, &value)) {
        Value_Free(&value);
        return 0;
    }
    double real = Value_IsReal(&value) ? value.real : 0;
    Value_Free(&value);
    return real;
}

uint32_t BuiltinWord(CObjectInstance* instance, const char* name) {
    return static_cast<uint32_t>(static_cast<int64_t>(BuiltinReal(instance, name)));
}

void WritePhysics(DebugWriter* out, CObjectInstance* instance) {
    if (!instance->physicsBody) {
        for (int i = 0; i < 18; i++) out->Word(0);
        return;
    }
    out->Word(BuiltinWord(instance, "phy_active") != 0);
    out->Word(BuiltinWord(instance, "phy_fixed_rotation") != 0);
    out->Float(BuiltinReal(instance, "phy_angular_velocity"));
    for (const char* name : {"phy_linear_velocity_x", "phy_linear_velocity_y", "phy_speed_x", "phy_speed_y",
                             "phy_position_x", "phy_position_y", "phy_rotation"}) {
        out->Float(BuiltinReal(instance, name));
    }
    out->Word(BuiltinWord(instance, "phy_bullet") != 0);
    out->Float(BuiltinReal(instance, "phy_com_x"));
    out->Float(BuiltinReal(instance, "phy_com_y"));
    out->Word(BuiltinWord(instance, "phy_dynamic") != 0);
    out->Word(BuiltinWord(instance, "phy_kinematic") != 0);
    out->Float(BuiltinReal(instance, "phy_inertia"));
    out->Float(BuiltinReal(instance, "phy_mass"));
    out->Word(BuiltinWord(instance, "phy_sleeping") != 0);
}

}  // namespace

void DebugData_WriteInstance(DebugWriter* out, CObjectInstance* instance, DebugHandles* handles) {
    CObjectInstance& i = *instance;
    out->Word(static_cast<uint32_t>(i.id));
    out->Word(static_cast<uint32_t>(i.objectIndex));
    for (float f : {i.x, i.y, i.direction, i.friction, i.gravity, i.gravityDirection, i.hspeed, i.vspeed, i.speed,
                    i.xPrevious, i.yPrevious}) {
        out->Float(f);
    }
    out->Word(static_cast<uint32_t>(i.spriteIndex));
    out->Float(i.imageAlpha);
    out->Float(i.imageAngle);
    out->Word(i.imageBlend);
    out->Float(i.imageIndex);
    out->Word(BuiltinWord(instance, "image_number"));
    out->Float(i.imageSpeed);
    out->Float(i.imageXScale);
    out->Float(i.imageYScale);
    for (int32_t alarm : i.alarms) out->Word(static_cast<uint32_t>(alarm));
    out->Word(static_cast<uint32_t>(i.pathIndex));
    out->Float(i.pathPosition);
    out->Float(i.pathPositionPrevious);
    out->Word(static_cast<uint32_t>(i.pathEndAction));
    out->Float(i.pathScale);
    out->Float(i.pathSpeed);
    out->Float(i.pathOrientation);
    WritePhysics(out, instance);
    out->Word(static_cast<uint32_t>(i.timelineIndex));
    out->Word(i.timelineRunning ? 1 : 0);
    out->Float(i.timelineSpeed);
    out->Float(i.timelinePosition);
    out->Word(i.timelineLoop ? 1 : 0);
    DebugData_WriteNamedVariables(out, instance, handles);
}

namespace {

template <typename T, typename Write>
void WriteTable(DebugWriter* out, const DSIndexTable<T>& table, Write write) {
    int32_t slots = table.slots ? table.used : 0;
    out->Word(static_cast<uint32_t>(slots));
    for (int32_t i = 0; i < slots; i++) {
        T* container = table.slots[i];
        if (!container) {
            out->Word(DEBUG_NONE_WORD);
        } else {
            write(container);
        }
    }
}

}  // namespace

void DebugData_WriteDataStructures(DebugWriter* out, DebugHandles* handles) {
    WriteTable(out, DS_Lists, [&](CDS_List* list) {
        out->Word(static_cast<uint32_t>(list->Size()));
        for (int32_t k = 0; k < list->Size(); k++) DebugData_WriteValue(out, list->Get(k), handles);
    });
    WriteTable(out, DS_Stacks, [&](CDS_Stack* stack) {
        out->Word(static_cast<uint32_t>(stack->Size()));
        for (int32_t k = stack->Size() - 1; k >= 0; k--) DebugData_WriteValue(out, stack->Entry(k), handles);
    });
    WriteTable(out, DS_Maps, [&](CDS_Map* map) {
        size_t count_at = out->Placeholder();
        uint32_t count = 0;
        for (DS_MapEntry* entry = map->FindFirst(); entry; entry = map->FindNext(&entry->key)) {
            DebugData_WriteValue(out, &entry->key, handles);
            DebugData_WriteValue(out, &entry->value, handles);
            count++;
        }
        out->Patch(count_at, count);
    });
    WriteTable(out, DS_Queues, [&](CDS_Queue* queue) {
        out->Word(static_cast<uint32_t>(queue->Size()));
        for (int32_t k = queue->HeadIndex(); k < queue->TailIndex(); k++) {
            const ScriptValue* value = queue->Slot(k);
            ScriptValue zero{};
            DebugData_WriteValue(out, value ? value : &zero, handles);
        }
    });
    WriteTable(out, DS_Priorities, [&](CDS_Priority* priority) {
        out->Word(static_cast<uint32_t>(priority->Size()));
        for (int32_t k = 0; k < priority->Size(); k++) {
            DebugData_WriteValue(out, priority->ValueAt(k), handles);
            const ScriptValue* p = priority->PriorityAt(k);
            out->Real(p && Value_IsReal(p) ? p->real : 0);
        }
    });
    WriteTable(out, DS_Grids, [&](CDS_Grid* grid) {
        out->Word(static_cast<uint32_t>(grid->Width()));
        out->Word(static_cast<uint32_t>(grid->Height()));
        for (int32_t x = 0; x < grid->Width(); x++) {
            for (int32_t y = 0; y < grid->Height(); y++) DebugData_WriteValue(out, grid->Cell(x, y), handles);
        }
    });
}

void DebugData_WriteState(DebugWriter* out, DebugHandles* handles) {
    VMFrame* frame = VM_CurrentFrame;
    if (!frame || !frame->codeName) {
        out->Word(DEBUG_NONE_WORD);
    } else {
        out->Word(VMCode_Handle(frame->code));
        out->Word(static_cast<uint32_t>(frame->codePosition));
        out->Word(static_cast<uint32_t>(frame->self ? frame->self->id : 0));
        out->Word(static_cast<uint32_t>(frame->other ? frame->other->id : 0));
        DebugData_WriteVariables(out, frame->locals, handles);
        if (frame->self) {
            DebugData_WriteInstance(out, frame->self, handles);
        } else {
            CObjectInstance empty;
            DebugData_WriteInstance(out, &empty, handles);
        }
    }
    DebugData_WriteNamedVariables(out, nullptr, handles);
    Debug_WriteCapturedText(out);
    DebugData_WriteDataStructures(out, handles);
}
