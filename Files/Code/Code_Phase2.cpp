// Symbol resolution: tokens into functions, constants and variables; the
// argument counts of function ids; the variables declared global.
#include <cstring>
#include <string>

#include "Files/Base/Error_Main.h"
#include "Files/Base/String_Main.h"
#include "Files/Code/Code_Compiler.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Code/Code_Main.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Function/Function_Table.h"
#include "Files/Variable/Variable_Class.h"
#include "Files/Variable/Variable_Globals.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr int32_t DECLARED_GLOBALS_STEP = 1000;
// Negative, so the parser, which enforces only counts of zero or more, does not compare arguments
// against it.
constexpr int32_t NO_SUCH_FUNCTION = -100;

// The value a number token spells: decimal with an optional fraction, or
// hexadecimal after '$'.
double NumberValue(const char* text) {
    // "$1F" goes 0, 1, then 1 * 16 + 10 + 5 = 31. "12.5" reaches 12 and then adds 5 * 0.1. The
    // characters are not checked here, since the lexer lets only digits, one point or a leading
    // '$' into a number token.
    double value = 0;
    double factor = 1;
    bool hexadecimal = false, fraction = false;
    for (const char* c = text ? text : ""; *c; c++) {
        if (*c == '$') {
            hexadecimal = true;
        } else if (*c == '.') {
            fraction = true;
        } else if (hexadecimal) {
            if (*c >= 'A' && *c <= 'F') {
                value = value * 16 + 10 + (*c - 'A');
            } else if (*c >= 'a' && *c <= 'f') {
                value = value * 16 + 10 + (*c - 'a');
            } else {
                value = value * 16 + (*c - '0');
            }
        } else if (fraction) {
            // Each further digit weighs a tenth of the one before it.
            factor /= 10;
            value += (*c - '0') * factor;
        } else {
            value = value * 10 + (*c - '0');
        }
    }
    return value;
}

}  // namespace

// Writes one symbol per token at the same index, so the final TOKEN_END and the text positions
// carry over to the parser. It stops at the first error, leaving the partly filled list for
// Code_FreeSymbols.
bool Code_ResolveTokens(CCode* code, const TokenList* tokens, SymbolList* symbols) {
    Code_ErrorFlag = false;
    Code_FreeSymbols(symbols);
    symbols->count = tokens->count;
    // An empty token list still gets room for one symbol.
    symbols->symbols =
        static_cast<Symbol*>(MEMORY_ALLOC(sizeof(Symbol) * static_cast<size_t>(tokens->count > 0 ? tokens->count : 1)));
    for (int32_t i = 0; i < tokens->count; i++) {
        const Token& token = tokens->tokens[i];
        Symbol& symbol = symbols->symbols[i];
        symbol.position = token.position;
        switch (token.kind) {
            case TOKEN_IDENTIFIER:
                // The next token decides: a name before "(" is looked up only as a function, other
                // names first as a constant and then as a variable. A constant therefore hides a
                // variable of the same name.
                if (i + 1 < tokens->count && tokens->tokens[i + 1].kind == TOKEN_OPEN) {
                    int32_t id;
                    if (Code_FindFunction(token.text, &id)) {
                        symbol.kind = SYMBOL_FUNCTION;
                        symbol.id = id;
                    } else {
                        symbol.kind = SYMBOL_UNKNOWN_FUNCTION;
                        std::string message = std::string("Unknown function or script: ") + (token.text ? token.text : "");
                        Error_Compile(code, token.position, message.c_str());
                    }
                } else if (Constant_Resolve(token.text, &symbol.value)) {
                    symbol.kind = SYMBOL_CONSTANT;
                } else {
                    symbol.kind = SYMBOL_VARIABLE;
                    symbol.id = Code_VariableId(token.text ? token.text : "");
                }
                break;
            case TOKEN_NUMBER:
                symbol.kind = SYMBOL_CONSTANT;
                symbol.value.real = NumberValue(token.text);
                break;
            case TOKEN_STRING:
                symbol.kind = SYMBOL_CONSTANT;
                symbol.value.kind = VALUE_STRING;
                // The symbol list frees its values itself, so the string must not be the token's
                // own text.
                symbol.value.text = String_Duplicate(token.text ? token.text : "");
                break;
            default:
                // Keywords, operators and the end marker pass through with their number unchanged.
                symbol.kind = token.kind;
                break;
        }
        // One test per token catches an error raised in any branch above.
        if (Code_ErrorFlag) return false;
    }
    return true;
}

void Code_FreeSymbols(SymbolList* symbols) {
    for (int32_t i = 0; i < symbols->count && symbols->symbols; i++) Value_Free(&symbols->symbols[i].value);
    Memory_Free(symbols->symbols);
    *symbols = SymbolList{0, nullptr};
}

// The id ranges are tested from the highest base down; swapping the first two tests would take
// extension functions for scripts.
int32_t BuiltinFunction_ArgCount(int32_t function_id) {
    if (function_id >= FUNCTION_ID_EXTENSION_BASE) return Extension_GetArgCount(function_id - FUNCTION_ID_EXTENSION_BASE);
    // Scripts have no fixed count.
    if (function_id >= FUNCTION_ID_SCRIPT_BASE) return BUILTIN_ANY_ARGUMENTS;
    const BuiltinFunctionEntry* entry = BuiltinFunction_Get(function_id);
    return entry ? entry->argumentCount : NO_SUCH_FUNCTION;
}

// An id beyond the end of the array was never declared, and builtin variables are not tracked
// here.
bool Variable_IsGlobal(int32_t variable_id) {
    if (variable_id < VARIABLE_ID_USER_BASE) return false;
    int32_t index = variable_id - VARIABLE_ID_USER_BASE;
    return index < Variable_DeclaredGlobals.length && Variable_DeclaredGlobals.bytes[index] != 0;
}

void Variable_DeclareGlobal(int32_t variable_id) {
    if (variable_id < VARIABLE_ID_USER_BASE) return;
    // The list must exist before Ensure is called on it below.
    if (!Variable_GlobalList) Variable_InitGlobals();
    int32_t index = variable_id - VARIABLE_ID_USER_BASE;
    if (index >= Variable_DeclaredGlobals.length) {
        // Grows in whole steps: index 2500 on an empty array gives a length of 3000.
        int32_t length = Variable_DeclaredGlobals.length;
        while (index >= length) length += DECLARED_GLOBALS_STEP;
        ByteArray_SetLength(&Variable_DeclaredGlobals, length);
    }
    Variable_DeclaredGlobals.bytes[index] = 1;
    // Ensure takes the variable id itself, not the index reduced by the base.
    Variable_GlobalList->Ensure(variable_id);
}
