// The compile of a code object's text: the passes in their order.
#include "Files/Base/Error_Main.h"
#include "Files/Code/Code_Class.h"
#include "Files/Code/Code_Compiler.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/VM_CodeGen.h"

namespace {

constexpr uint32_t FIRST_BUFFER_BYTES = 16;

bool Generate(CCode* code) {
    CodeGen* generator = CodeGen_Init(code);
    CodeGen_CreateBuffers(generator, FIRST_BUFFER_BYTES, FIRST_BUFFER_BYTES);
    bool ok = code->kind == CODE_PROGRAM ? CodeGen_EmitProgram(generator, code->parseTree)
                                         : CodeGen_EmitExpression(generator, code->parseTree);
    VMBuffer* words = nullptr;
    VMBuffer* debug = nullptr;
    // The buffers are taken after a failure too; from here on this function either deletes them or
    // hands them to the code object.
    CodeGen_TakeBuffers(generator, &words, &debug);
    CodeGen_Free(generator);
    delete code->vmCode;
    delete code->debugInfo;
    code->vmCode = nullptr;
    code->debugInfo = debug;
    // A true result can therefore leave vmCode null, and users of the code must allow for that.
    if (!ok || words->size == 0) {
        delete words;  // an empty program has no code at all
    } else {
        code->vmCode = words;
    }
    return ok;
}

}  // namespace

bool Code_CompileText(CCode* code) {
    TokenList tokens{};
    SymbolList symbols{};
    // Each pass runs only if the one before it succeeded. Both lists start zeroed, so the frees
    // below receive empty lists, not stray values, when a pass was skipped.
    bool ok = Code_Tokenize(code, &tokens) && Code_ResolveTokens(code, &tokens, &symbols);
    if (ok) {
        if (!code->parseTree) code->parseTree = ParseNode_New(0);
        ok = code->kind == CODE_PROGRAM ? Code_ParseProgram(code, &symbols, code->parseTree)
                                        : Code_ParseExpression(code, &symbols, code->parseTree);
        ok = ok && Code_FoldConstants(code, code->parseTree);
    }
    Code_FreeTokens(&tokens);
    Code_FreeSymbols(&symbols);
    if (!ok) return false;
    // An expression such as 2 + 3 folds to a constant root and needs no bytecode. A program keeps
    // its kind whatever its root is.
    if (code->kind != CODE_PROGRAM && code->parseTree->kind == NODE_CONSTANT) {
        // A constant expression keeps only its value.
        code->kind = CODE_CONSTANT;
        Value_Free(&code->constant);
        Value_Copy(&code->constant, &code->parseTree->value);
        return true;
    }
    // Without the VM the folded parse tree is the finished result.
    if (!Code_UseVM) return true;
    return Generate(code);
}
