// The interpreter's debugger side: breakpoints through code handles, the
// break and step mechanism, and the byte dumps of state and data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/Code_Game.h"
#include "Files/Code/Code_Interpreter.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/VM_Debug.h"
#include "Files/Code/VM_Dump.h"
#include "Files/Code/VM_Frame.h"
#include "Files/Code/VM_Instruction.h"
#include "Files/Function/Function_Data_Structures.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Script/Script_Class.h"
#include "Files/Script/Script_Main.h"
#include "Files/Support/Support_Data_Structures_Tables.h"
#include "Files/Variable/Variable_Class.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/HashIter.h"
#include "tests/compiler/CompilerSupport.h"

namespace {

// Reads back what a dump wrote.
class DumpReader {
public:
    explicit DumpReader(IBuffer* buffer) : buffer(buffer) { buffer->Seek(0, 0); }
    uint32_t U32() { return static_cast<uint32_t>(Number(BUFFER_U32)); }
    float F32() { return static_cast<float>(Number(BUFFER_F32)); }
    double F64() { return Number(BUFFER_F64); }
    std::string Text() {
        char* text = buffer->ReadString();
        std::string out = text ? text : "<null>";
        Memory_Free(text);
        return out;
    }
    // A value as "kind:real" or "kind:'text'".
    std::string Value() {
        uint32_t kind = U32();
        if (kind == VALUE_REAL) return "r" + Short(F64());
        if (kind == VALUE_STRING) return "'" + Text() + "'";
        return "k" + std::to_string(kind) + ":" + std::to_string(U32());
    }
    int32_t Position() { return buffer->Seek(1, 0); }

private:
    double Number(int type) {
        ScriptValue value{};
        buffer->Read(type, &value);
        return value.real;
    }
    static std::string Short(double d) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", d);
        return text;
    }
    IBuffer* buffer;
};

class VmDebug : public CompilerFixture {
protected:
    void SetUp() override {
        CompilerFixture::SetUp();
        UseEmptyRoom();
        // The runner's reset keeps data structures; the dumps hold every one.
        DS_FreeAll();
        VM_ResetBreakpoints();
        breaks.clear();
        VM_BreakHandler = [](VMFrame* frame) { Current()->OnBreak(frame); };
        current = this;
        bufferIndex = Buffer_Create(256, BUFFER_GROW, 1);
    }
    void TearDown() override {
        VM_BreakHandler = nullptr;
        VM_ResetBreakpoints();
        DS_FreeAll();
        Buffer_Delete(bufferIndex);
        current = nullptr;
        Error_Trap = false;
        CompilerFixture::TearDown();
    }
    static VmDebug* Current() { return current; }

    // What the break handler saw: the offset of each break, and the step it
    // asks for next.
    virtual void OnBreak(VMFrame* frame) {
        breaks.push_back(frame->codePosition);
        breakCodes.push_back(std::string(frame->codeName) + " depth " + std::to_string(frame->depth) + " from " +
                             (frame->parent && frame->parent->codeName ? frame->parent->codeName : "-"));
        breakLines.push_back(VM_LineNumber(VM_FindLine(frame->lines, frame->codePosition), frame->source, nullptr));
        if (stepInstructions > 0) {
            stepInstructions--;
            VM_BreakPending = true;
        }
        if (stepLine || stepLines > 0) {
            stepLine = false;
            if (stepLines > 0) stepLines--;
            VM_BeginStepLine();
        }
    }

    std::string Execute(CompiledText& compiled, VMBuffer* lineTable = nullptr) {
        if (!compiled.ok) return "compile: " + compiled.error;
        Code_ClearError();
        Error_Trap = true;
        ScriptValue result{};
        CObjectInstance* self = Instance_Create(OBJ_PLAYER, 0, 0);
        VM_Execute("test", self, self, compiled.code->vmCode, &result, lineTable, compiled.text.c_str());
        Value_Free(&result);
        Error_Trap = false;
        return Code_ErrorFlag && Code_ErrorText ? Code_ErrorText : "";
    }
    static double Global(const char* name) {
        ScriptValue value{};
        Variable_GetGlobal(Var(name), -1, &value);
        double real = value.real;
        Value_Free(&value);
        return real;
    }
    // Offsets of every instruction word of a block.
    static std::vector<uint32_t> Instructions(VMBuffer* code) {
        std::vector<uint32_t> out;
        for (uint32_t at = 0; at < code->size; at += 4) {
            if (VM_IsInstructionWord(code, at)) out.push_back(at);
        }
        return out;
    }
    IBuffer* Dump() { return Buffer_Get(bufferIndex); }

    std::vector<int32_t> breaks;
    std::vector<std::string> breakCodes;  // the code, its depth and its caller at each break
    std::vector<int32_t> breakLines;
    int stepLines = 0;  // line steps still to ask for
    int stepInstructions = 0;
    bool stepLine = false;
    int32_t bufferIndex = -1;
    static VmDebug* current;
};
VmDebug* VmDebug::current = nullptr;

TEST_F(VmDebug, TheTableTakesInstructionWordsOfLiveCodeOnly) {
    CompiledText compiled = Compile("global.a = 1.5; global.b = 2");
    VMBuffer* code = compiled.code->vmCode;
    uint32_t handle = VMCode_Handle(code);
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(VMCode_Handle(code), handle);
    EXPECT_EQ(VMCode_FromHandle(handle), code);
    // The first instruction pushes a double: its two operand words are no
    // instructions, nor is anything past the end or off a word.
    ASSERT_EQ(code->words[0] >> 24, VM_OP_PUSH);
    struct Case {
        uint32_t handle, offset;
        int32_t slot;
    } cases[] = {
        {handle, 0, 0},                  // the push
        {handle, 0, 0},                  // again: the same slot
        {handle, 4, BREAKPOINT_REFUSED}, // its operand
        {handle, 8, BREAKPOINT_REFUSED},
        {handle, 12, 1},                 // the next instruction
        {handle, 13, BREAKPOINT_REFUSED},
        {handle, code->size, BREAKPOINT_REFUSED},
        {handle + VM_CODE_HANDLE_STRIDE, 0, BREAKPOINT_REFUSED},  // names no block
        {0, 0, BREAKPOINT_REFUSED},
    };
    for (const Case& c : cases) EXPECT_EQ(Breakpoint_Add(c.handle, c.offset), c.slot) << c.offset;
    EXPECT_EQ(Breakpoint_Count(), 2);
    EXPECT_EQ(Breakpoint_Remove(handle, 8), BREAKPOINT_NONE);
    EXPECT_EQ(Breakpoint_Remove(handle, 0), 0);
    EXPECT_EQ(Breakpoint_Count(), 1);

    uint32_t split_handle, split_offset;
    EXPECT_TRUE(VMCode_SplitAddress(VMCode_Address(handle, 12), &split_handle, &split_offset));
    EXPECT_EQ(split_handle, handle);
    EXPECT_EQ(split_offset, 12u);

    // A destroyed block leaves the table and takes its breakpoints along.
    compiled.code.reset();
    EXPECT_EQ(VMCode_FromHandle(handle), nullptr);
    EXPECT_EQ(Breakpoint_Count(), 0);
    EXPECT_FALSE(VMCode_SplitAddress(VMCode_Address(handle, 12), &split_handle, &split_offset));
}

TEST_F(VmDebug, A256thBreakpointFindsNoSlot) {
    std::string text;
    for (int k = 0; k < 300; k++) text += "global.a = " + std::to_string(k) + ";";
    CompiledText compiled = Compile(text);
    VMBuffer* code = compiled.code->vmCode;
    uint32_t handle = VMCode_Handle(code);
    std::vector<uint32_t> at = Instructions(code);
    ASSERT_GT(at.size(), 256u);
    for (int32_t k = 0; k < 255; k++) ASSERT_EQ(Breakpoint_Add(handle, at[k]), k);
    EXPECT_EQ(Breakpoint_Add(handle, at[255]), BREAKPOINT_NONE);
    EXPECT_EQ(Breakpoint_Count(), 255);
    EXPECT_EQ(Breakpoint_Add(handle, at[3]), 3);
}

TEST_F(VmDebug, ArmingPatchesTheWordsAndDisarmingPutsThemBack) {
    CompiledText compiled = Compile("global.a = 1.5; global.b = 2");
    VMBuffer* code = compiled.code->vmCode;
    std::vector<uint32_t> original(code->words, code->words + code->size / 4);
    uint32_t handle = VMCode_Handle(code);
    ASSERT_EQ(Breakpoint_Add(handle, 0), 0);
    Breakpoint_ArmAll();
    EXPECT_EQ(code->words[0], VM_BREAK_WORD);
    // Added while armed: patched at once, its own word saved.
    ASSERT_EQ(Breakpoint_Add(handle, 12), 1);
    EXPECT_EQ(code->words[3], VM_BREAK_WORD);
    uint32_t saved = 0;
    EXPECT_TRUE(Breakpoint_SavedWord(code, 12, &saved));
    EXPECT_EQ(saved, original[3]);
    Breakpoint_DisarmAll();
    EXPECT_EQ(std::vector<uint32_t>(code->words, code->words + code->size / 4), original);
}

TEST_F(VmDebug, ABreakpointStopsBeforeItsInstructionThenRunsItWhole) {
    CompiledText compiled = Compile("global.a = 1.5; global.b = global.a * 2");
    VMBuffer* code = compiled.code->vmCode;
    uint32_t handle = VMCode_Handle(code);
    ASSERT_EQ(Breakpoint_Add(handle, 0), 0);  // a push with an 8-byte operand
    Breakpoint_ArmAll();
    EXPECT_EQ(Execute(compiled), "");
    EXPECT_EQ(breaks, std::vector<int32_t>{0});
    EXPECT_EQ(Global("a"), 1.5);
    EXPECT_EQ(Global("b"), 3);
    // Armed again after the stop: the next run stops there too.
    EXPECT_EQ(code->words[0], VM_BREAK_WORD);
    EXPECT_EQ(Execute(compiled), "");
    EXPECT_EQ(breaks.size(), 2u);
    // Without anybody to pause, a breakpoint only runs what it covers.
    VM_BreakHandler = nullptr;
    EXPECT_EQ(Execute(compiled), "");
    EXPECT_EQ(Global("b"), 3);
}

// Words that otherwise run together as one step (a local pushed, added to,
// stored back; a comparison and its branch) each stop at their own
// breakpoint, in order, and still do their work.
TEST_F(VmDebug, EveryWordOfACommonSequenceStopsAtItsBreakpoint) {
    CompiledText compiled = Compile("var i, s; i = 1; i = i + 2; s = 'a'; s = s + 'b'; if (i < 5) global.r = i * 0.5 + 1; "
                                    "global.t = s");
    VMBuffer* code = compiled.code->vmCode;
    std::vector<uint32_t> at = Instructions(code);
    std::vector<int32_t> expected;
    for (uint32_t offset : at) {
        ASSERT_GE(Breakpoint_Add(VMCode_Handle(code), offset), 0) << offset;
        expected.push_back(static_cast<int32_t>(offset));
    }
    Breakpoint_ArmAll();
    EXPECT_EQ(Execute(compiled), "");
    EXPECT_EQ(breaks, expected);
    EXPECT_EQ(Global("r"), 2.5);
    ScriptValue t{};
    Variable_GetGlobal(Var("t"), -1, &t);
    EXPECT_STREQ(Value_IsString(&t) ? t.text : "", "ab");
    Value_Free(&t);
}

// A script called inside the run stops at its own breakpoint with its own
// frame, whose parent is its caller's; stepping on from its last
// instruction stops next in the caller.
TEST_F(VmDebug, ABreakInACalledScriptSeesItsCallerAsParent) {
    const CompiledGame* saved = Code_GetCompiledGame();
    Code_SetCompiledGame(nullptr);
    const ScriptRecord records[] = {{"scr_first", -1, "return scr_second(argument0) + 1"},
                                    {"scr_second", -1, "return argument0 * 2"}};
    Script_Load(records, 2);
    ASSERT_TRUE(Script_Prepare());
    VMBuffer* second = Script_Get(SCR_SECOND)->GetCode()->vmCode;
    std::vector<uint32_t> at = Instructions(second);
    ASSERT_EQ(Breakpoint_Add(VMCode_Handle(second), at.back()), 0);
    Breakpoint_ArmAll();
    stepInstructions = 1;
    CompiledText compiled = Compile("global.r = scr_first(4)");
    EXPECT_EQ(Execute(compiled), "");
    EXPECT_EQ(Global("r"), 9);
    ASSERT_EQ(breakCodes.size(), 2u);
    EXPECT_EQ(breakCodes[0], "Script.scr_second depth 2 from Script.scr_first");
    EXPECT_EQ(breakCodes[1], "Script.scr_first depth 1 from test");
    Code_SetCompiledGame(saved);
}

// Text compiled at run time carries its own line table: stepping by line
// stops once on each line that has code, the first instruction of each.
TEST_F(VmDebug, CompiledTextStepsByItsOwnLines) {
    CompiledText compiled = Compile("global.a = 1; global.b = 2\nif (global.a) {\n\n  global.c = 3 }\nglobal.d = 4");
    ASSERT_NE(compiled.code->debugInfo, nullptr);
    VMBuffer* code = compiled.code->vmCode;
    ASSERT_EQ(Breakpoint_Add(VMCode_Handle(code), 0), 0);
    Breakpoint_ArmAll();
    stepLines = 3;
    EXPECT_EQ(Execute(compiled, compiled.code->debugInfo), "");
    EXPECT_EQ(breakLines, (std::vector<int32_t>{1, 2, 4, 5}));
    EXPECT_EQ(Global("d"), 4);
    // Every entry begins an instruction, in increasing code offset.
    const VMBuffer* lines = compiled.code->debugInfo;
    for (uint32_t k = 0; k + 8 <= lines->size; k += 8) {
        EXPECT_TRUE(VM_IsInstructionWord(code, lines->words[k / 4])) << k;
        if (k >= 8) {
            EXPECT_LT(lines->words[(k - 8) / 4], lines->words[k / 4]) << k;
        }
    }
}

TEST_F(VmDebug, SteppingStopsAtEveryFollowingInstruction) {
    CompiledText compiled = Compile("global.a = 1.5; global.b = 2");
    VMBuffer* code = compiled.code->vmCode;
    ASSERT_EQ(Breakpoint_Add(VMCode_Handle(code), 0), 0);
    Breakpoint_ArmAll();
    stepInstructions = 2;
    EXPECT_EQ(Execute(compiled), "");
    std::vector<uint32_t> at = Instructions(code);
    EXPECT_EQ(breaks, (std::vector<int32_t>{0, static_cast<int32_t>(at[1]), static_cast<int32_t>(at[2])}));
    EXPECT_EQ(Global("b"), 2);
}

TEST_F(VmDebug, SteppingOverALineStopsAtTheFirstInstructionOfTheNext) {
    CompiledText compiled = Compile("global.a = 1\nglobal.b = 2\nglobal.c = 3");
    VMBuffer* code = compiled.code->vmCode;
    // A line table as stored code carries: each statement's words point into
    // its own line (the statements end with their pop).
    std::vector<uint32_t> at = Instructions(code);
    std::vector<uint32_t> table;
    int32_t line_start = 0;
    table.push_back(0);
    table.push_back(static_cast<uint32_t>(line_start));
    for (size_t k = 0; k + 1 < at.size(); k++) {
        if ((code->words[at[k] / 4] >> 24) != VM_OP_POP) continue;
        line_start = static_cast<int32_t>(compiled.text.find('\n', static_cast<size_t>(line_start)) + 1);
        table.push_back(at[k + 1]);
        table.push_back(static_cast<uint32_t>(line_start));
    }
    ASSERT_EQ(table.size(), 6u);
    VMBuffer lines(static_cast<uint32_t>(table.size() * 4), table.data(), true);
    ASSERT_EQ(Breakpoint_Add(VMCode_Handle(code), 0), 0);
    Breakpoint_ArmAll();
    stepLine = true;
    EXPECT_EQ(Execute(compiled, &lines), "");
    ASSERT_EQ(breaks.size(), 2u);
    EXPECT_EQ(breaks[1], static_cast<int32_t>(table[2]));
    EXPECT_EQ(breakLines, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(Global("c"), 3);
}

TEST_F(VmDebug, TheStateWithoutRunningCodeIsTheMarkThenGlobalsAndData) {
    Variable_GlobalList->Clear();
    ScriptValue three{};
    three.real = 3;
    Variable_GlobalList->Set(Var("g"), -1, &three);
    VMDebug_WriteState(Dump());
    DumpReader r(Dump());
    EXPECT_EQ(r.U32(), 0xFFFFFFFFu);
    EXPECT_EQ(r.U32(), 1u);  // one global
    EXPECT_EQ(r.U32(), static_cast<uint32_t>(Var("g")));
    EXPECT_EQ(r.Value(), "r3");
    r.Text();  // the captured console text
    for (int table = 0; table < 6; table++) EXPECT_EQ(r.U32(), 0u) << table;  // no data structures
}

// A game compiled to C++ keeps its globals in slots: they come first, by
// the ids of their names, then the global variable list.
TEST_F(VmDebug, TheStateListsTheNamedGlobalSlotsBeforeTheList) {
    NameSlots({}, {"level"});
    GlobalSlots[0].real = 0.5;
    Variable_GlobalList->Clear();
    ScriptValue three{};
    three.real = 3;
    Variable_GlobalList->Set(Var("g"), -1, &three);
    VMDebug_WriteState(Dump());
    DumpReader r(Dump());
    EXPECT_EQ(r.U32(), 0xFFFFFFFFu);
    EXPECT_EQ(r.U32(), 2u);
    EXPECT_EQ(r.U32(), static_cast<uint32_t>(Var("level")));
    EXPECT_EQ(r.Value(), "r0.5");
    EXPECT_EQ(r.U32(), static_cast<uint32_t>(Var("g")));
    EXPECT_EQ(r.Value(), "r3");
}

TEST_F(VmDebug, DataStructuresDumpInTheirOrders) {
    CompiledText compiled = Compile(
        "global.gone = ds_map_create(); global.m = ds_map_create(); ds_map_destroy(global.gone);"
        "ds_map_add(global.m, 'a', 1); ds_map_add(global.m, 'b', 'x'); ds_map_add(global.m, 'c', 3);"
        "global.g = ds_grid_create(2, 3); for (global.i = 0; global.i < 6; global.i += 1) "
        "ds_grid_set(global.g, global.i div 3, global.i mod 3, global.i * 10);"
        "global.s = ds_stack_create(); ds_stack_push(global.s, 1); ds_stack_push(global.s, 2);"
        "global.q = ds_queue_create(); ds_queue_enqueue(global.q, 5); ds_queue_enqueue(global.q, 6);"
        "ds_queue_dequeue(global.q); ds_queue_enqueue(global.q, 7);"
        "global.l = ds_list_create(); ds_list_add(global.l, 'p'); ds_list_add(global.l, 'q');"
        "global.p = ds_priority_create(); ds_priority_add(global.p, 'v', 2.5)");
    ASSERT_EQ(Execute(compiled), "");

    VMDebug_WriteMaps(Dump());
    {
        DumpReader r(Dump());
        EXPECT_EQ(r.U32(), 2u);
        EXPECT_EQ(r.U32(), 0xFFFFFFFFu);  // the destroyed map's slot
        ASSERT_EQ(r.U32(), 3u);
        std::vector<std::string> pairs;
        for (int k = 0; k < 3; k++) {
            std::string key = r.Value();
            pairs.push_back(key + "=" + r.Value());
        }
        std::sort(pairs.begin(), pairs.end());
        EXPECT_EQ(pairs, (std::vector<std::string>{"'a'=r1", "'b'='x'", "'c'=r3"}));
    }
    struct Case {
        void (*write)(IBuffer*);
        std::vector<std::string> expected;  // after the slot count and the first slot's count
    } cases[] = {
        {VMDebug_WriteGrids, {"r0", "r10", "r20", "r30", "r40", "r50"}},  // x outer, y inner
        {VMDebug_WriteStacks, {"r2", "r1"}},                               // top first
        {VMDebug_WriteQueues, {"r6", "r7"}},                               // head to tail
        {VMDebug_WriteLists, {"'p'", "'q'"}},
    };
    for (const Case& c : cases) {
        Buffer_Delete(bufferIndex);
        bufferIndex = Buffer_Create(256, BUFFER_GROW, 1);
        c.write(Dump());
        DumpReader r(Dump());
        EXPECT_EQ(r.U32(), 1u);
        uint32_t count = r.U32();
        if (c.write == VMDebug_WriteGrids) {
            EXPECT_EQ(count, 2u);
            EXPECT_EQ(r.U32(), 3u);
        } else {
            EXPECT_EQ(count, c.expected.size());
        }
        std::vector<std::string> items;
        for (size_t k = 0; k < c.expected.size(); k++) items.push_back(r.Value());
        EXPECT_EQ(items, c.expected);
    }
    Buffer_Delete(bufferIndex);
    bufferIndex = Buffer_Create(256, BUFFER_GROW, 1);
    VMDebug_WritePriorities(Dump());
    DumpReader r(Dump());
    EXPECT_EQ(r.U32(), 1u);
    EXPECT_EQ(r.U32(), 1u);
    EXPECT_EQ(r.Value(), "'v'");
    EXPECT_EQ(r.F64(), 2.5);
}

TEST_F(VmDebug, TheStateOfRunningCodeNamesItsBlockSelfAndLocals) {
    CompiledText compiled = Compile("var k; k = 'loc'; x = 12; alarm[2] = 5; global.a = 1");
    VMBuffer* code = compiled.code->vmCode;
    uint32_t handle = VMCode_Handle(code);
    std::vector<uint32_t> at = Instructions(code);
    uint32_t last = at.back();
    ASSERT_EQ(Breakpoint_Add(handle, last), 0);
    Breakpoint_ArmAll();
    static IBuffer* target;
    target = Dump();
    VM_BreakHandler = [](VMFrame*) { VMDebug_WriteState(target); };
    EXPECT_EQ(Execute(compiled), "");
    DumpReader r(Dump());
    EXPECT_EQ(r.U32(), handle);
    EXPECT_EQ(r.U32(), last);
    uint32_t self_id = r.U32();
    EXPECT_GE(self_id, 100000u);
    EXPECT_EQ(r.U32(), self_id);  // other
    EXPECT_EQ(r.U32(), 1u);       // one local
    EXPECT_EQ(r.U32(), static_cast<uint32_t>(Var("k")));
    EXPECT_EQ(r.Value(), "'loc'");
    // The instance: id, object, eleven reals from x, the sprite and image.
    EXPECT_EQ(r.U32(), self_id);
    EXPECT_EQ(r.U32(), static_cast<uint32_t>(OBJ_PLAYER));
    EXPECT_EQ(r.F32(), 12.0f);
    for (int k = 0; k < 10; k++) r.F32();
    r.U32();
    EXPECT_EQ(r.F32(), 1.0f);  // image_alpha
    r.F32();
    EXPECT_EQ(r.U32(), 0xFFFFFFu);  // image_blend
    r.F32();
    r.U32();
    for (int k = 0; k < 3; k++) r.F32();
    std::vector<uint32_t> alarms;
    for (int k = 0; k < 12; k++) alarms.push_back(r.U32());
    EXPECT_EQ(alarms[2], 5u);
    EXPECT_EQ(alarms[0], 0xFFFFFFFFu);
}

TEST(HashIter, AnEmptyTableEndsTheWalk) {
    HashBucket<int> buckets[4] = {};
    HashRecord<int> record{buckets, 3, 0};
    HashIter<int> iterator{0, nullptr};
    EXPECT_EQ(HashIter_NextBucket(&iterator, &record), nullptr);
    EXPECT_EQ(iterator.bucket, -1);
    EXPECT_EQ(iterator.node, nullptr);
}

}  // namespace
