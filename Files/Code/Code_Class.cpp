/*
 * Creates code objects from source text or from an index, compiles their text on request and frees
 * what they own. Objects with an index of 0 or more join the list at code_list, newest first, and
 * their destructor takes them out again, which keeps code_list_count in step. Compile settles the
 * name first, so it is in place when an error is recorded, and then hands the object to
 * Code_CompileText.
 */
#include "Files/Code/Code_Class.h"

#include <cctype>
#include <cstring>

#include "Files/Code/Code_Compiler.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_ParseTree.h"
#include "Files/Code/VM_Debug.h"
#include "Files/Code/VM_Fused.h"
#include "Files/Script/Script_Main.h"
#include "Platform/MemoryManager.h"

namespace {
CCode* code_list = nullptr;
int32_t code_list_count = 0;
}  // namespace

VMBuffer::~VMBuffer() {
    Script_CodeChanged();
    // VMCode_Forget gets the block while its words and tables still exist, so it must come before
    // the frees.
    VMCode_Forget(this);
    delete[] instructionMap;
    VM_FreeFusedTable(this);
    if (!borrowed) Memory_Free(words);
}

CCode::~CCode() {
    Script_CodeChanged();
    if (codeIndex >= 0) {
        // Following the links instead of the objects lets the head be removed like any later
        // entry.
        for (CCode** link = &code_list; *link; link = &(*link)->next) {
            if (*link == this) {
                *link = next;
                code_list_count--;
                break;
            }
        }
    }
    Value_Free(&constant);
    ParseTree_Free(parseTree, true);
    delete vmCode;
    delete debugInfo;
    Memory_Free(ownedName);
}

CCode* CCode_FromText(const char* text, bool is_expression) {
    auto* code = new CCode();
    code->kind = is_expression ? CODE_EXPRESSION : CODE_PROGRAM;
    // The text is not duplicated, so the caller must keep it alive as long as the object.
    code->text = text ? text : "";
    code->sourceText = code->text;
    code->madeFromText = true;
    return code;
}

CCode* CCode_FromIndex(int32_t code_index, bool is_expression) {
    auto* code = new CCode();
    code->kind = is_expression ? CODE_EXPRESSION : CODE_PROGRAM;
    code->compiled = true;
    code->codeIndex = code_index;
    const CompiledFunctionEntry* entry = Code_CompiledFunction(code_index);
    const char* source = Code_SourceText(code_index);
    if (entry) code->name = entry->name;
    // A table entry with a function wins over the text; an entry with neither function supplies
    // just the name.
    if (source && !(entry && (entry->event || entry->script))) {
        // No compiled function, but the game data gives the text.
        code->text = source;
        code->compiled = false;
        code->pendingCompile = true;
    } else if (entry) {
        code->compiledFunction = entry;
    }
    code->sourceText = code->text;
    if (code_index >= 0) {
        code->next = code_list;
        code_list = code;
        code_list_count++;
    }
    return code;
}

int32_t CCode_ListCount() { return code_list_count; }
CCode* CCode_ListFirst() { return code_list; }

bool CCode::Compile(const char* new_name) {
    if (new_name) {
        size_t length = std::strlen(new_name);
        if (Memory_Size(ownedName) < length + 1) {
            Memory_Free(ownedName);
            ownedName = static_cast<char*>(MEMORY_ALLOC(length + 1));
        }
        for (size_t i = 0; i <= length; i++) {
            char c = new_name[i];
            // The cast is needed because std::isspace does not accept negative char values. The
            // loop includes the terminator, so "my code" is stored complete as "my_code".
            ownedName[i] = c && std::isspace(static_cast<unsigned char>(c)) ? '_' : c;
        }
    } else {
        Memory_Free(ownedName);
        ownedName = nullptr;
    }
    if (compiled) {
        Error_Compile(this, 0, "Internal Error: Recompiling compiled code.");
        return false;
    }
    if (!Code_CompileText(this)) return false;
    compiled = true;
    return true;
}
