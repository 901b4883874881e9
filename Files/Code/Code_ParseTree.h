// The parse tree of a code object, and the kinds that its tokens, symbols
// and nodes share. The parser and the folder build the tree; the code
// generator and the tree interpreter walk it.
#pragma once

#include <cstdint>

#include "Files/Variable/Value.h"

// Token kinds. Keywords, operators and punctuation keep their numbers as
// symbol kinds, node kinds and operator ids.
enum CodeKind_Token : int32_t {
    TOKEN_END = -2,         // end of text
    TOKEN_ERROR = -1,       // a character that starts no token
    TOKEN_IDENTIFIER = 0,
    TOKEN_NUMBER = 1,
    TOKEN_STRING = 2,
    TOKEN_BEGIN = 11,       // { begin
    TOKEN_END_BLOCK = 12,   // } end
    TOKEN_IF = 13,
    TOKEN_THEN = 14,
    TOKEN_ELSE = 15,
    TOKEN_WHILE = 16,
    TOKEN_DO = 17,
    TOKEN_FOR = 18,
    TOKEN_UNTIL = 19,
    TOKEN_REPEAT = 20,
    TOKEN_EXIT = 21,
    TOKEN_BREAK = 22,
    TOKEN_CONTINUE = 23,
    TOKEN_WITH = 24,
    TOKEN_RETURN = 25,
    TOKEN_SWITCH = 26,
    TOKEN_CASE = 27,
    TOKEN_DEFAULT = 28,
    TOKEN_VAR = 29,
    TOKEN_GLOBALVAR = 30,
    TOKEN_ASSIGN = 101,     // = := (equality inside an expression)
    TOKEN_ADD_ASSIGN = 102,
    TOKEN_SUB_ASSIGN = 103,
    TOKEN_MUL_ASSIGN = 104,
    TOKEN_DIV_ASSIGN = 105,
    TOKEN_OPEN = 106,       // (
    TOKEN_CLOSE = 107,      // )
    TOKEN_SEMICOLON = 108,
    TOKEN_COMMA = 109,
    TOKEN_OPEN_INDEX = 110,   // [
    TOKEN_CLOSE_INDEX = 111,  // ]
    TOKEN_DOT = 112,
    TOKEN_COLON = 113,
    TOKEN_OR_ASSIGN = 114,
    TOKEN_AND_ASSIGN = 115,
    TOKEN_XOR_ASSIGN = 116,
    TOKEN_LOGICAL_AND = 201,  // && and
    TOKEN_LOGICAL_OR = 202,   // || or
    TOKEN_NOT = 203,          // ! not
    TOKEN_LESS = 204,
    TOKEN_LESS_EQUAL = 205,
    TOKEN_EQUAL = 206,        // ==
    TOKEN_NOT_EQUAL = 207,    // != <>
    TOKEN_GREATER_EQUAL = 208,
    TOKEN_GREATER = 209,
    TOKEN_PLUS = 210,
    TOKEN_MINUS = 211,
    TOKEN_TIMES = 212,
    TOKEN_SLASH = 213,
    TOKEN_DIV = 214,          // div
    TOKEN_MOD = 215,          // % mod
    TOKEN_LOGICAL_XOR = 216,  // ^^ xor
    TOKEN_BIT_OR = 217,
    TOKEN_BIT_AND = 218,
    TOKEN_BIT_XOR = 219,
    TOKEN_BIT_NOT = 220,
    TOKEN_SHIFT_LEFT = 221,
    TOKEN_SHIFT_RIGHT = 222,
};

// Symbol kinds beyond the token kinds.
enum CodeKind_Symbol : int32_t {
    SYMBOL_UNKNOWN_FUNCTION = -1,
    SYMBOL_CONSTANT = 5,
    SYMBOL_FUNCTION = 6,
    SYMBOL_VARIABLE = 7,
};

// Node kinds; statement nodes take their keyword's token kind.
enum CodeKind_Node : int32_t {
    NODE_EMPTY_PROGRAM = -2,
    NODE_EMPTY = -1,
    NODE_CONSTANT = 5,
    NODE_CALL = 6,
    NODE_VARIABLE = 7,
    NODE_SLOT = 8,  // a variable with a constant target and no index
    NODE_IF = 13,
    NODE_WHILE = 16,
    NODE_DO = 17,
    NODE_FOR = 18,
    NODE_REPEAT = 20,
    NODE_EXIT = 21,
    NODE_BREAK = 22,
    NODE_CONTINUE = 23,
    NODE_WITH = 24,
    NODE_RETURN = 25,
    NODE_SWITCH = 26,
    NODE_CASE = 27,
    NODE_DEFAULT = 28,
    NODE_VAR = 29,
    NODE_GLOBALVAR = 30,
    NODE_CONSTANT_CASE = 31,
    NODE_ASSIGN = 101,
    NODE_BLOCK = 1000,
    NODE_UNARY = 1010,
    NODE_BINARY = 1011,
};

// One node. Children are held by value in an owned array.
struct ParseNode {
    int32_t kind;
    int32_t id;          // function id, variable id, or operator token kind
    int32_t slotTarget;  // the constant target of a NODE_SLOT
    ScriptValue value;   // of a constant and of a constant case label
    int32_t childCount;
    int32_t childCapacity;
    ParseNode* children;
    int32_t position;    // byte offset in the code's text
};

// The deepest tree the parser builds and the walks take: deeper code is a
// compile error.
constexpr int32_t PARSE_TREE_HEIGHT_LIMIT = 4000;

// Frees the node's subtree and value and makes it an empty node (kind -1) at
// the position.
void ParseNode_Init(ParseNode* node, int32_t position);
// A deep copy of `source` into `destination`, whose old subtree is freed
// first (unless it is the source itself).
void ParseNode_Copy(ParseNode* destination, const ParseNode* source);
// Appends a zeroed child (kind -1 at the position) and answers it. The
// answer stays valid until the next child is added to the same node.
ParseNode* ParseNode_AddChild(ParseNode* node, int32_t position);
// Frees the children of the node (and their subtrees) and leaves none.
void ParseNode_FreeChildren(ParseNode* node);
// Frees the values and child arrays of a tree, deepest first; with
// `free_node` the node's own block (made by ParseNode_New) too.
void ParseTree_Free(ParseNode* node, bool free_node);
// A new empty node (kind -1) in a tracked block.
ParseNode* ParseNode_New(int32_t position);
