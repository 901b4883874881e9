/*
 * Prepares a loaded game for the compiler tests, turns source text into compiled code or a parse
 * tree, and prints trees as text that tests can compare. Both ways of compiling go through one
 * helper, which either runs the whole compiler or stops after the parser, and returns the code
 * together with its success flag and error text. The error text, the VM switch and the tables of
 * functions, constants and variables are global, so the fixture resets them around each test. The
 * printer walks the tree recursively and writes each operator or keyword before its operands.
 */
#include "tests/compiler/CompilerSupport.h"

#include <cstdio>

#include "Files/Base/Error_Main.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_ParseTree.h"
#include "Files/Function/Function_Table.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Script/Script_Main.h"
#include "Files/Variable/Variable_BuiltinInit.h"
#include "Files/Variable/Variable_Main.h"

std::vector<uint32_t> CompiledText::Words() const {
    if (!code->vmCode) return {};
    // The size is in bytes, four to a word. The words are copied, so the vector stays valid after
    // the code is freed.
    return std::vector<uint32_t>(code->vmCode->words, code->vmCode->words + code->vmCode->size / 4);
}

void CompilerFixture::SetUp() {
    ASSERT_TRUE(LoadGame(ReadFileBytes(COMPILER_CONTAINER), COMPILER_FUNCTIONS, {}));
    // LoadGame was given a list of functions of its own; the table is emptied so that the full set
    // of built-ins can be registered in its place.
    BuiltinFunction_Free();
    // Whatever registration prints is captured and thrown away. gtest allows one capture at a
    // time, so the matching GetCapturedStdout has to follow.
    testing::internal::CaptureStdout();
    Startup_RegisterBuiltins();
    testing::internal::GetCapturedStdout();
    Constant_Free();
    Constant_RegisterBuiltins();
    BuiltinVariable_Init();
    // Set for every test, since one of them may have switched it off.
    Code_UseVM = true;
    Code_ClearError();
}

void CompilerFixture::TearDown() {
    Code_ClearError();
    Constant_Free();
    GameFixture::TearDown();
}

namespace {

CompiledText CompileWith(const std::string& text, bool expression, bool full) {
    CompiledText out;
    out.text = text;
    out.code.reset(CCode_FromText(nullptr, expression));
    out.code->text = out.text.c_str();
    // An error left by earlier work would otherwise be reported as this text's own.
    Code_ClearError();
    if (full) {
        out.ok = out.code->Compile("test");
    } else {
        // Both lists start zeroed because the && chain below can stop before the symbols are
        // filled, yet both are freed on every path.
        TokenList tokens{};
        SymbolList symbols{};
        out.ok = Code_Tokenize(out.code.get(), &tokens) && Code_ResolveTokens(out.code.get(), &tokens, &symbols);
        if (out.ok) {
            // The root is made once the tokens have resolved; the parser then fills it in place.
            out.code->parseTree = ParseNode_New(0);
            out.ok = expression ? Code_ParseExpression(out.code.get(), &symbols, out.code->parseTree)
                                : Code_ParseProgram(out.code.get(), &symbols, out.code->parseTree);
        }
        Code_FreeTokens(&tokens);
        Code_FreeSymbols(&symbols);
    }
    // The message is copied before the clear below, and a missing one becomes the empty string.
    out.error = Code_ErrorText ? Code_ErrorText : "";
    Code_ClearError();
    return out;
}

// Serves unary, binary and assignment nodes alike. A single = in a printed tree is an assignment
// and == a comparison, whichever way the source spelled it.
const char* OperatorText(int32_t op) {
    switch (op) {
        case TOKEN_ASSIGN: return "=";
        case TOKEN_ADD_ASSIGN: return "+=";
        case TOKEN_SUB_ASSIGN: return "-=";
        case TOKEN_MUL_ASSIGN: return "*=";
        case TOKEN_DIV_ASSIGN: return "/=";
        case TOKEN_OR_ASSIGN: return "|=";
        case TOKEN_AND_ASSIGN: return "&=";
        case TOKEN_XOR_ASSIGN: return "^=";
        case TOKEN_LOGICAL_AND: return "&&";
        case TOKEN_LOGICAL_OR: return "||";
        case TOKEN_NOT: return "!";
        case TOKEN_LESS: return "<";
        case TOKEN_LESS_EQUAL: return "<=";
        case TOKEN_EQUAL: return "==";
        case TOKEN_NOT_EQUAL: return "!=";
        case TOKEN_GREATER_EQUAL: return ">=";
        case TOKEN_GREATER: return ">";
        case TOKEN_PLUS: return "+";
        case TOKEN_MINUS: return "-";
        case TOKEN_TIMES: return "*";
        case TOKEN_SLASH: return "/";
        case TOKEN_DIV: return "div";
        case TOKEN_MOD: return "mod";
        case TOKEN_LOGICAL_XOR: return "^^";
        case TOKEN_BIT_OR: return "|";
        case TOKEN_BIT_AND: return "&";
        case TOKEN_BIT_XOR: return "^";
        case TOKEN_BIT_NOT: return "~";
        case TOKEN_SHIFT_LEFT: return "<<";
        case TOKEN_SHIFT_RIGHT: return ">>";
        default: return "?";
    }
}

// Null means the kind is no statement with a keyword, which Show uses to fall back to the bare
// kind number.
const char* StatementText(int32_t kind) {
    switch (kind) {
        case NODE_EMPTY_PROGRAM: return "empty-program";
        case NODE_EMPTY: return ";";
        case NODE_IF: return "if";
        case NODE_WHILE: return "while";
        case NODE_DO: return "do";
        case NODE_FOR: return "for";
        case NODE_REPEAT: return "repeat";
        case NODE_EXIT: return "exit";
        case NODE_BREAK: return "break";
        case NODE_CONTINUE: return "continue";
        case NODE_WITH: return "with";
        case NODE_RETURN: return "return";
        case NODE_SWITCH: return "switch";
        case NODE_CASE: return "case";
        case NODE_CONSTANT_CASE: return "case=";
        case NODE_DEFAULT: return "default";
        case NODE_VAR: return "var";
        case NODE_GLOBALVAR: return "globalvar";
        default: return nullptr;
    }
}

std::string Number(double real) {
    char text[64];
    // Ten significant digits without trailing zeros: 5 prints as 5 and 2.5 as 2.5, but 12345678901
    // becomes 1.23456789e+10, so larger values can look alike.
    std::snprintf(text, sizeof text, "%.10g", real);
    return text;
}

std::string FunctionName(int32_t id) {
    // Scripts and built-ins share one range of ids, with scripts from the base upwards, so the
    // base comes off before the script lookup.
    if (id >= FUNCTION_ID_SCRIPT_BASE) return Script_GetName(id - FUNCTION_ID_SCRIPT_BASE);
    const BuiltinFunctionEntry* entry = BuiltinFunction_Get(id);
    return entry ? entry->name : "?";
}

}  // namespace

CompiledText CompilerFixture::Compile(const std::string& text, bool expression) { return CompileWith(text, expression, true); }

CompiledText CompilerFixture::Parse(const std::string& text, bool expression) { return CompileWith(text, expression, false); }

int32_t CompilerFixture::Var(const char* name) { return Code_VariableId(name); }

// The ids keep the order of the names given, and the counts are the list lengths: {x, y} and {g}
// give 2 and 1. Counts are set before names.
void CompilerFixture::NameSlots(const std::vector<std::string>& instance, const std::vector<std::string>& global) {
    std::vector<int32_t> instance_ids, global_ids;
    for (const std::string& name : instance) instance_ids.push_back(Code_AddVariable(name.c_str()));
    for (const std::string& name : global) global_ids.push_back(Code_AddVariable(name.c_str()));
    Variable_SetSlotCounts(static_cast<int32_t>(instance.size()), static_cast<int32_t>(global.size()));
    Variable_SetSlotNames(instance_ids, global_ids);
}

std::string CompilerFixture::Show(const ParseNode* node) {
    // Puts a space before each child, so the result can be appended directly to a name and is
    // empty when there are no children.
    auto children = [&](int32_t from) {
        std::string out;
        for (int32_t i = from; i < node->childCount; i++) out += " " + Show(&node->children[i]);
        return out;
    };
    switch (node->kind) {
        case NODE_CONSTANT:
            // The quotes keep the text "5" apart from the number 5.
            if (node->value.kind == VALUE_STRING) return "\"" + std::string(Value_Text(&node->value)) + "\"";
            return Number(node->value.real);
        case NODE_VARIABLE: {
            // A variable of the default target shows as its name alone.
            const ParseNode& target = node->children[0];
            bool plain = target.kind == NODE_CONSTANT && target.value.kind == VALUE_REAL && target.value.real == -6;
            // Child 0 is the target and later children are indexes, so an indexed variable is
            // written in full, as in (var a -6 2).
            if (plain && node->childCount == 1) return Code_VariableName(node->id);
            std::string out = std::string("(var ") + Code_VariableName(node->id) + " " + Show(&target);
            return out + children(1) + ")";
        }
        case NODE_SLOT:
            return std::string("(slot ") + Code_VariableName(node->id) + " " + std::to_string(node->slotTarget) + ")";
        case NODE_CALL: return "(" + FunctionName(node->id) + children(0) + ")";
        // Drops the space before the first child. An empty block has none, and substr(1) on an
        // empty string would throw.
        case NODE_BLOCK: return "{" + children(0).substr(node->childCount ? 1 : 0) + "}";
        case NODE_UNARY:
        case NODE_BINARY:
        case NODE_ASSIGN: return std::string("(") + OperatorText(node->id) + children(0) + ")";
        case NODE_VAR:
        case NODE_GLOBALVAR: {
            std::string out = StatementText(node->kind);
            // Declared names are read from the children's ids, without going through Show.
            for (int32_t i = 0; i < node->childCount; i++) out += std::string(" ") + Code_VariableName(node->children[i].id);
            return "(" + out + ")";
        }
        default:
            if (const char* keyword = StatementText(node->kind)) {
                std::string out = std::string("(") + keyword;
                // This kind holds its value in the node itself, not in a child, so it is printed
                // here, as in (case= 1).
                if (node->kind == NODE_CONSTANT_CASE) out += " " + Number(node->value.real);
                return out + children(0) + ")";
            }
            // An unnamed kind still prints its number and children, so a failed comparison shows
            // which node it met.
            return "(kind" + std::to_string(node->kind) + children(0) + ")";
    }
}
