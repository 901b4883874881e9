/*
 * Runs the added texts in the order they were added, each compiled into a temporary code object
 * and executed with a temporary instance as both self and other. A text that fails to compile is
 * reported and the loop goes on to the next.
 */
#include "Files/Code/Code_Library.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Code/Code_Class.h"
#include "Files/Code/Code_Main.h"
#include "Files/Object/Instance_Main.h"

namespace {
std::vector<std::string> init_texts;
}

void Library_AddInitCode(const char* text) { init_texts.emplace_back(text ? text : ""); }

int32_t Library_InitCodeCount() { return static_cast<int32_t>(init_texts.size()); }

bool Library_RunInitCode() {
    if (init_texts.empty()) return false;
    for (size_t i = 0; i < init_texts.size(); i++) {
        // An empty text still uses up its index: if the second of three is empty, the names are
        // Library.0 and Library.2.
        if (init_texts[i].empty()) continue;
        CCode* code = CCode_FromText(init_texts[i].c_str(), false);
        char name[32];
        std::snprintf(name, sizeof name, "Library.%zu", i);
        if (!code->Compile(name)) {
            std::string message = "COMPILATION ERROR in library initialization code\n";
            message += Code_ErrorText ? Code_ErrorText : "";
            if (message.size() > 1024) message.resize(1024);
            // The message already holds its own copy of the error text, so the code can go before
            // the report.
            delete code;
            Error_Log(message.c_str(), true);
            continue;
        }
        CObjectInstance* instance = Instance_New(0, 0, 0, 0, false);
        ScriptValue result{};
        Code_ExecuteShowError(instance, instance, code, &result);
        Value_Free(&result);
        Instance_Free(instance);
        delete code;
    }
    return true;
}

void Library_FreeInitCode() { init_texts.clear(); }
