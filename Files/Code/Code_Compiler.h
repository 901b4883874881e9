// The run-time compiler: the passes that turn the source text of a code
// object into its parse tree and bytecode, in the order CCode::Compile runs
// them: Code_Tokenize, Code_ResolveTokens, Code_ParseProgram or
// Code_ParseExpression, Code_FoldConstants, then the code generator
// (VM_CodeGen.h). Each pass clears Code_ErrorFlag when it starts and reports
// through Error_Compile, which keeps the first error only.
#pragma once

#include <cstdint>

#include "Files/Code/Code_ParseTree.h"
#include "Files/Variable/Value.h"

class CCode;

// One lexical unit.
struct Token {
    int32_t kind;      // CodeKind_Token
    char* text;        // owned; identifiers, numbers (with '$'), strings; else null
    int32_t position;  // byte offset of its start (a string: after the quote)
};

struct TokenList {
    int32_t count;
    int32_t capacity;
    Token* tokens;
};

// One resolved token.
struct Symbol {
    int32_t kind;       // CodeKind_Symbol or the token kind
    int32_t id;         // function id (kind 6) or variable id (kind 7)
    ScriptValue value;  // of a constant (kind 5)
    int32_t position;
};

struct SymbolList {
    int32_t count;
    Symbol* symbols;
};

// Compiles the code's text: every pass, the constant of a constant
// expression (kind 3) and, unless the tree interpreter is chosen, the
// bytecode. False with the first error in Code_ErrorText.
bool Code_CompileText(CCode* code);

// Lexer. The list is emptied first; a successful list ends with TOKEN_END.
bool Code_Tokenize(CCode* code, TokenList* tokens);
void Code_FreeTokens(TokenList* tokens);

// Symbol resolution: one symbol per token.
bool Code_ResolveTokens(CCode* code, const TokenList* tokens, SymbolList* symbols);
void Code_FreeSymbols(SymbolList* symbols);

// The number of arguments a call of the function id must pass: -1 any number
// (scripts, and built-ins registered so), -100 for an id that names nothing.
int32_t BuiltinFunction_ArgCount(int32_t function_id);

// Variables declared with globalvar: true for a user variable whose flag is
// set.
bool Variable_IsGlobal(int32_t variable_id);
// Sets the flag of a user variable (growing the flags 1,000 at a time) and
// makes sure the global variable list holds it. Built-in ids are ignored.
void Variable_DeclareGlobal(int32_t variable_id);

// Parser: the program or expression tree in `root`.
bool Code_ParseProgram(CCode* code, const SymbolList* symbols, ParseNode* root);
bool Code_ParseExpression(CCode* code, const SymbolList* symbols, ParseNode* root);

// Folds constant operations, marks constant case labels and local variables
// and turns variables of constant targets into NODE_SLOT.
bool Code_FoldConstants(CCode* code, ParseNode* root);
// The folder's shutdown hook; there is nothing to free.
void Code_FoldingFree();
