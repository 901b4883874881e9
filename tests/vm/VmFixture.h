// The interpreter tests' fixture: script texts compiled and run for an
// instance, the fixture's two scripts replaced by texts, and the run of
// cases both ways (combined steps and word by word) compared.
#pragma once

#include <gtest/gtest.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include "Files/Base/Error_Main.h"
#include "Files/Code/Code_Class.h"
#include "Files/Code/Code_Game.h"
#include "Files/Code/Code_Interpreter.h"
#include "Files/Code/Code_Library.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/VM_Debug.h"
#include "Files/Code/VM_Instruction.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Script/Script_Class.h"
#include "Files/Script/Script_Main.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"
#include "tests/compiler/CompilerSupport.h"

class Vm : public CompilerFixture {
protected:
    void SetUp() override {
        CompilerFixture::SetUp();
        UseEmptyRoom();
    }
    void TearDown() override {
        Error_Trap = false;
        if (scriptsReplaced) Code_SetCompiledGame(savedGame);
        CompilerFixture::TearDown();
    }
    // The fixture's two scripts become the texts, compiled (the game's
    // compiled functions are put aside until the test ends).
    void LoadScripts(const char* first, const char* second) {
        if (!scriptsReplaced) savedGame = Code_GetCompiledGame();
        scriptsReplaced = true;
        Code_SetCompiledGame(nullptr);
        const ScriptRecord records[] = {{"scr_first", -1, first}, {"scr_second", -1, second}};
        Script_Load(records, 2);
        ASSERT_TRUE(Script_Prepare()) << first << "\n" << second;
    }
    bool scriptsReplaced = false;
    const CompiledGame* savedGame = nullptr;
    // Runs a program for self; answers the trapped error, "" when none.
    std::string Run(const std::string& text, CObjectInstance* self = nullptr) {
        CompiledText compiled = Compile(text);
        EXPECT_TRUE(compiled.ok) << text << "\n" << compiled.error;
        Code_ClearError();
        Error_Trap = true;
        ScriptValue result{};
        Code_Execute(self, self, compiled.code.get(), &result);
        Value_Free(&result);
        std::string error = Code_ErrorFlag && Code_ErrorText ? Code_ErrorText : "";
        Error_Trap = false;
        return error;
    }
    struct BothWaysCase {
        const char* text;
        const char* r;  // global.r afterwards; "" any, the same both ways; null when the case ends in an error
        bool eitherEnd = false;  // may end in an error or not: the error and global.r are compared
    };
    // Runs each case with the combined steps and then word by word (a
    // breakpoint armed in a block that never runs), and compares what the
    // two ways leave: global.r, the error and the globals named in
    // `compared` (exactly, whether the case ends in an error or not).
    void RunBothWays(const BothWaysCase* cases, size_t count, const std::vector<const char*>& compared = {}) {
        CObjectInstance* me = Instance_Create(OBJ_PLAYER, 0, 0);
        CompiledText idle = Compile("global.idle = 1");
        std::map<std::string, std::vector<std::string>> errors;  // each case's error, combined and word by word
        std::map<std::string, std::vector<std::string>> results;
        std::map<std::string, std::vector<std::string>> left;  // the compared globals, combined then word by word
        for (bool combined : {true, false}) {
            if (!combined) {
                ASSERT_GE(Breakpoint_Add(VMCode_Handle(idle.code->vmCode), 0), 0);
                Breakpoint_ArmAll();
            }
            for (size_t k = 0; k < count; k++) {
                const BothWaysCase& c = cases[k];
                for (const char* name : compared) {
                    ScriptValue unset{};
                    Variable_SetGlobal(Var(name), -1, &unset);
                }
                ScriptValue cleared{};
                Variable_SetGlobal(Var("r"), -1, &cleared);
                std::string error = Run(c.text, me);
                for (const char* name : compared) left[c.text].push_back(std::string(name) + " = " + Exact(name));
                if (c.eitherEnd) {
                    errors[c.text].push_back(error);
                    results[c.text].push_back(Shown("r"));
                } else if (c.r) {
                    EXPECT_EQ(error, "") << c.text << (combined ? " combined" : " word by word");
                    if (*c.r) EXPECT_EQ(Shown("r"), c.r) << c.text << (combined ? " combined" : " word by word");
                    else results[c.text].push_back(Shown("r"));
                } else {
                    EXPECT_NE(error, "") << c.text;
                    errors[c.text].push_back(error);
                }
            }
        }
        Breakpoint_ClearAll();
        for (const auto* seen_by_text : {&errors, &results}) {
            for (const auto& [text, seen] : *seen_by_text) {
                ASSERT_EQ(seen.size(), 2u) << text;
                EXPECT_EQ(seen[0], seen[1]) << text;
            }
        }
        for (const auto& [text, seen] : left) {
            ASSERT_EQ(seen.size(), 2 * compared.size()) << text;
            for (size_t k = 0; k < compared.size(); k++) EXPECT_EQ(seen[k], seen[k + compared.size()]) << text;
        }
    }
    static double Global(const char* name) {
        ScriptValue value{};
        Variable_GetGlobal(Var(name), -1, &value);
        double real = value.real;
        Value_Free(&value);
        return real;
    }
    // A global as a quoted text, a whole number or a real with six places.
    static std::string Shown(const char* name) {
        ScriptValue value{};
        Variable_GetGlobal(Var(name), -1, &value);
        std::string shown = Value_IsString(&value)                       ? Quoted(Value_Text(&value))
                            : value.real == static_cast<int>(value.real) ? std::to_string(static_cast<int>(value.real))
                                                                         : std::to_string(value.real);
        Value_Free(&value);
        return shown;
    }
    // A text in quotes, appended piece by piece (GCC 12 warns of the sums of
    // texts in the release build).
    static std::string Quoted(const char* text) { return std::string("\"").append(text).append("\""); }
    // A global as a quoted text or a real to its last digit.
    static std::string Exact(const char* name) {
        ScriptValue value{};
        Variable_GetGlobal(Var(name), -1, &value);
        char real[32];
        snprintf(real, sizeof real, "%.17g", value.real);
        std::string shown = Value_IsString(&value) ? Quoted(Value_Text(&value))
                            : Value_IsArray(&value) ? "an array"
                                                    : real;
        Value_Free(&value);
        return shown;
    }
    static std::string GlobalText(const char* name) {
        ScriptValue value{};
        Variable_GetGlobal(Var(name), -1, &value);
        std::string text = Value_IsString(&value) ? Value_Text(&value) : "<not a string>";
        Value_Free(&value);
        return text;
    }
};
