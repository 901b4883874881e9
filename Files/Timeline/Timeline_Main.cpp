/*
 * Holds the program's time lines in one table, filled from the TMLN chunk and addressed by index.
 * Loading clears the table, then builds each record's moments; preparing compiles their code where
 * it is not already supplied in compiled form. PerformEvent_TimeLine runs a single moment's event.
 * Preparing and running both set Event_Current to the moment at hand and put the earlier values
 * back afterwards.
 */
#include "Files/Timeline/Timeline_Main.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Base/Event_Current.h"
#include "Files/Base/String_Main.h"
#include "Files/Code/Code_Class.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Events.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_State.h"
#include "Files/Timeline/Timeline_Class.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Runner/Runner_Container.h"
#include "Files/Runner/Runner_Prepare.h"
#include "Platform/MemoryManager.h"

namespace {

// Both vectors have the same length, and entry i of each describes time line i. They hold raw
// pointers, so TimeLine_Init or TimeLine_Delete has to free what they point at.
struct TimeLineTable {
    std::vector<CTimeLine*> lines;  // owned; null for an empty slot
    std::vector<char*> names;       // tracked copies; null where none
};

TimeLineTable& Table() {
    // Built on first use, so it is ready whenever another part calls in during start-up.
    static TimeLineTable table;
    return table;
}

constexpr uint32_t MOMENT_PAIR_SIZE = 8;

// One time-line record; false (recorded in the reader) when it does not fit.
bool LoadRecord(const FormReader& chunk, uint32_t offset, CTimeLine* line, char** name) {
    // A record holds its name at 0, the number of moments at 4 and the pairs from 8 on. Each pair
    // is a step followed by the chunk offset of its event, so pair 2 has them at 24 and 28.
    FormReader record = chunk.From(offset, "time-line record");
    FormText text = record.Text(0);
    uint32_t moments = record.U32(4);
    if (!record.Ok()) return false;
    // The product needs 64 bits: 0x20000000 moments times 8 would wrap to 0 in 32 bits and pass
    // the check.
    if (!record.Has(8, uint64_t(moments) * MOMENT_PAIR_SIZE)) {
        return record.Fail("the %u moments of a time line do not fit the chunk", moments);
    }
    *name = text.Present() ? String_Duplicate(text.chars) : nullptr;
    for (uint32_t m = 0; m < moments; m++) {
        int32_t time = record.I32(8 + MOMENT_PAIR_SIZE * m);
        uint32_t event_offset = record.U32(12 + MOMENT_PAIR_SIZE * m);
        FormReader event_record = chunk.From(event_offset, "moment record");
        if (!event_record.Ok()) return false;
        auto* event = new CEvent();
        bool ok = Event_LoadActions(chunk, event_record, 0, event);
        // Added before the result is looked at, so that the line owns the event and a failed load
        // frees it with the rest. AddMoment also sorts, so the pairs may come in any order.
        line->AddMoment(time, event);
        if (!ok) return false;
    }
    return true;
}

}  // namespace

void TimeLine_Init() {
    TimeLineTable& table = Table();
    for (CTimeLine* line : table.lines) delete line;
    for (char* name : table.names) Memory_Free(name);
    table.lines.clear();
    table.names.clear();
}

bool TimeLine_Load(const FormReader& chunk) {
    // A second load replaces the table instead of adding to it.
    TimeLine_Init();
    FormList list = chunk.List(0, "TMLN list");
    if (!chunk.Ok()) return false;
    TimeLineTable& table = Table();
    table.lines.assign(list.count, nullptr);
    table.names.assign(list.count, nullptr);
    for (uint32_t i = 0; i < list.count; i++) {
        uint32_t offset = list.Offset(i);
        // Offset 0 marks an empty slot. It stays in the table as null so that later time lines
        // keep their indices.
        if (offset == 0) continue;
        table.lines[i] = new CTimeLine();
        if (!LoadRecord(chunk, offset, table.lines[i], &table.names[i])) {
            // Drops the half-filled line along with those already loaded; a failed load leaves an
            // empty table.
            TimeLine_Init();
            return false;
        }
    }
    return true;
}

void TimeLine_RegisterChunkReader() {
    Form_RegisterChunkReader(Form_Tag("TMLN"), TimeLine_Load, TimeLine_Init);
    Prepare_SetStep(PrepareStep::TimeLines, TimeLine_Prepare);
    Constant_SetResourceFinder(CONSTANT_RESOURCE_TIMELINE, TimeLine_Find);
}

bool TimeLine_Prepare() {
    // Nothing is compiled from source when compiled functions or a code chunk are there.
    if (Code_HasCompiledFunctions() || Code_ChunkPresent()) return true;
    // Compile errors name the moment being prepared; afterwards the record
    // holds what it held before.
    CurrentEventRecord saved = Event_Current;
    TimeLineTable& table = Table();
    for (size_t i = 0; i < table.lines.size(); i++) {
        CTimeLine* line = table.lines[i];
        if (!line) continue;
        Event_Current.objectIndex = static_cast<int32_t>(i);
        Event_Current.kind = EVENT_KIND_TIMELINE;
        for (int32_t m = 0; m < line->MomentCount(); m++) {
            CEvent* event = line->MomentEvent(m);
            Event_Current.number = line->MomentTime(m);
            if (!event || !event->code) continue;
            char name[512];
            // Gives names such as "Timeline.intro.30"; snprintf cuts a longer one to fit the
            // buffer. Moments on the same step share a name.
            std::snprintf(name, sizeof name, "Timeline.%s.%d", table.names[i] ? table.names[i] : "",
                          line->MomentTime(m));
            // The first failure ends the whole preparation, leaving later moments uncompiled.
            if (!event->code->Compile(name)) {
                std::string message =
                    std::string("COMPILATION ERROR in code action\n") + (Code_ErrorText ? Code_ErrorText : "");
                Error_ShowReport(message.c_str(), true);
                Event_Current = saved;
                return false;
            }
        }
    }
    Event_Current = saved;
    return true;
}

int32_t TimeLine_Count() { return static_cast<int32_t>(Table().lines.size()); }

bool TimeLine_Exists(int32_t index) { return TimeLine_Get(index) != nullptr; }

// Null means either an index out of range or an empty slot, so callers need only one test.
CTimeLine* TimeLine_Get(int32_t index) {
    TimeLineTable& table = Table();
    if (index < 0 || index >= static_cast<int32_t>(table.lines.size())) return nullptr;
    return table.lines[static_cast<size_t>(index)];
}

// The text stays the table's own: don't free it, and don't keep it past TimeLine_Init or
// TimeLine_Delete.
const char* TimeLine_GetName(int32_t index) {
    TimeLineTable& table = Table();
    if (index < 0 || index >= static_cast<int32_t>(table.names.size())) return "<undefined>";
    const char* name = table.names[static_cast<size_t>(index)];
    return name ? name : "<undefined>";
}

int32_t TimeLine_Find(const char* name) {
    if (!name) return -1;
    TimeLineTable& table = Table();
    for (size_t i = 0; i < table.lines.size(); i++) {
        // Case matters, and the lowest index wins when names repeat.
        if (table.lines[i] && table.names[i] && std::strcmp(table.names[i], name) == 0) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

int32_t TimeLine_Add() { return -1; }

// Unlike an empty slot in the chunk, a deleted one is closed up: after deleting index 2, the
// former 3 answers to 2. An empty slot itself cannot be deleted and gives false.
bool TimeLine_Delete(int32_t index) {
    if (!TimeLine_Exists(index)) return false;
    TimeLineTable& table = Table();
    auto at = static_cast<std::ptrdiff_t>(index);
    delete table.lines[static_cast<size_t>(index)];
    Memory_Free(table.names[static_cast<size_t>(index)]);
    table.lines.erase(table.lines.begin() + at);
    table.names.erase(table.names.begin() + at);
    return true;
}

void TimeLine_DeleteMoment(int32_t index, int32_t time) {
    if (CTimeLine* line = TimeLine_Get(index)) line->DeleteMoment(time);
}

// moment is an index into the line, not a step; the step it stands for goes into
// Event_Current.number.
void PerformEvent_TimeLine(CObjectInstance* self, CObjectInstance* other, int32_t index, int32_t moment) {
    // Once a room request is pending, further moments are passed over, even those of the same
    // step.
    if (Run_RoomRequest != ROOM_REQUEST_NONE) return;
    CTimeLine* line = TimeLine_Get(index);
    if (!line || moment < 0 || moment >= line->MomentCount()) return;
    int32_t saved_object = Event_Current.objectIndex;
    int32_t saved_kind = Event_Current.kind;
    int32_t saved_number = Event_Current.number;
    Event_Current.objectIndex = index;
    Event_Current.kind = EVENT_KIND_TIMELINE;
    Event_Current.number = line->MomentTime(moment);
    CEvent_Execute(line->MomentEvent(moment), self, other);
    // Events can nest, so the event that was running before must find its own values again.
    Event_Current.objectIndex = saved_object;
    Event_Current.kind = saved_kind;
    Event_Current.number = saved_number;
}
