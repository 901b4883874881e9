// The parser: symbols into the parse tree, by recursive descent.
#include <algorithm>

#include "Files/Base/Error_Main.h"
#include "Files/Code/Code_Compiler.h"
#include "Files/Code/Code_Main.h"
#include "Files/Variable/Variable_Globals.h"

namespace {

// Holds for all calls, including functions that accept any number of arguments.
constexpr int32_t MAX_ARGUMENTS = 16;
// Nested statements and operands (brackets included) the parser follows
// before it gives up; each costs a few frames of the program's own stack.
constexpr int32_t NESTING_LIMIT = 200;
constexpr const char* TOO_DEEP = "Code is nested too deeply.";

// Used after the target of an assignment has been read. Inside an expression TOKEN_ASSIGN is a
// comparison instead, as level 2 below shows.
bool IsAssignment(int32_t kind) {
    switch (kind) {
        case TOKEN_ASSIGN:
        case TOKEN_ADD_ASSIGN:
        case TOKEN_SUB_ASSIGN:
        case TOKEN_MUL_ASSIGN:
        case TOKEN_DIV_ASSIGN:
        case TOKEN_OR_ASSIGN:
        case TOKEN_AND_ASSIGN:
        case TOKEN_XOR_ASSIGN:
            return true;
        default:
            return false;
    }
}

// Binary levels from the loosest (1) to the tightest (6).
bool IsOperatorOfLevel(int level, int32_t kind) {
    // And, or and xor share one level, so "a || b && c" groups as (a || b) && c. Bitwise operators
    // bind tighter than comparisons, so "a & 1 == 0" groups as (a & 1) == 0.
    switch (level) {
        case 1: return kind == TOKEN_LOGICAL_AND || kind == TOKEN_LOGICAL_OR || kind == TOKEN_LOGICAL_XOR;
        case 2:
            return kind == TOKEN_LESS || kind == TOKEN_LESS_EQUAL || kind == TOKEN_EQUAL || kind == TOKEN_ASSIGN ||
                   kind == TOKEN_NOT_EQUAL || kind == TOKEN_GREATER_EQUAL || kind == TOKEN_GREATER;
        case 3: return kind == TOKEN_BIT_OR || kind == TOKEN_BIT_AND || kind == TOKEN_BIT_XOR;
        case 4: return kind == TOKEN_SHIFT_LEFT || kind == TOKEN_SHIFT_RIGHT;
        case 5: return kind == TOKEN_PLUS || kind == TOKEN_MINUS;
        case 6: return kind == TOKEN_TIMES || kind == TOKEN_SLASH || kind == TOKEN_DIV || kind == TOKEN_MOD;
        default: return false;
    }
}
constexpr int TIGHTEST_BINARY_LEVEL = 6;

// Each routine parses from symbol i into `node` and answers the index after
// what it read; `height_` is then the height of the subtree it built.
class Parser {
public:
    // Keeps both pointers without owning them, so they must outlive the parser.
    Parser(CCode* code, const SymbolList* symbols) : code_(code), symbols_(symbols) {}

    // Code that opens with a brace must be one block up to its end: "{ a = 1 } b = 2" is an error.
    // Other code becomes a block node without braces of its own.
    void Program(ParseNode* root) {
        if (Kind(0) == TOKEN_END) {
            root->kind = NODE_EMPTY_PROGRAM;
            return;
        }
        if (Kind(0) == TOKEN_BEGIN) {
            int32_t i = Block(0, root);
            if (!Failed() && Kind(i) != TOKEN_END) Error(i, "Program ends before end of the code.");
            return;
        }
        root->kind = NODE_BLOCK;
        int32_t i = 0;
        int32_t h = 0;
        // Each statement consumes at least one symbol or fails, so the loop ends.
        while (Kind(i) != TOKEN_END) {
            i = Statement(i, ParseNode_AddChild(root, Position(i)));
            if (Failed()) return;
            h = std::max(h, height_);
        }
        SetHeight(h + 1, i);
    }

    void Expression(ParseNode* root) {
        // An empty text is a valid expression and yields a default constant.
        if (Kind(0) == TOKEN_END) {
            root->kind = NODE_CONSTANT;
            root->value = ScriptValue{};
            return;
        }
        Expression(0, root);
    }

private:
    // An index past the end answers the last symbol, so looking ahead by one or two needs no
    // check. The list must not be empty.
    const Symbol& At(int32_t i) const {
        return symbols_->symbols[std::min(i, symbols_->count - 1)];  // the list ends with TOKEN_END
    }
    int32_t Kind(int32_t i) const { return At(i).kind; }
    int32_t Position(int32_t i) const { return At(i).position; }
    bool Failed() const { return Code_ErrorFlag; }
    // Answers an index only so that callers can report and return in one step. The index means
    // nothing then; callers test Failed() before going on.
    int32_t Error(int32_t i, const char* message) {
        Error_Compile(code_, Position(i), message);
        return i;
    }
    // Records the height of the subtree just built; too high is an error.
    void SetHeight(int32_t height, int32_t i) {
        height_ = height;
        // The nesting limit alone would not bound the tree: a long chain such as a + a + a adds
        // one level per operator in the loop of Binary, without nesting. The bound matters to code
        // that recurses over the tree, ParseTree_Free among it.
        if (height > PARSE_TREE_HEIGHT_LIMIT) Error(i, TOO_DEEP);
    }

    // Lowers the count again on each way out of the routine, early error returns included.
    struct NestingGuard {
        explicit NestingGuard(int32_t& depth) : depth(depth) { depth++; }
        ~NestingGuard() { depth--; }
        int32_t& depth;
    };

    int32_t Expression(int32_t i, ParseNode* node) { return Binary(1, i, node); }

    // Reads an operand of the next tighter level, then folds in operators of its own level. For "1
    // + 2 * 3" level 5 reads 1, sees the plus and lets level 6 read 2 * 3 as the right operand.
    // Past level 6 come the operands themselves.
    int32_t Binary(int level, int32_t i, ParseNode* node) {
        if (level > TIGHTEST_BINARY_LEVEL) return Member(i, node);
        // The node of an operator is placed where its left operand starts, not at the operator.
        int32_t start = Position(i);
        i = Binary(level + 1, i, node);
        if (Failed()) return i;
        int32_t h = height_;
        while (IsOperatorOfLevel(level, Kind(i))) {
            // What was read so far becomes the left operand of a new node.
            ParseNode left = *node;
            *node = ParseNode{};
            // The old operand was moved out as plain bytes and the node cleared by assignment.
            // Freeing the node at that point, as ParseNode_Init does, would destroy the children
            // that `left` now holds.
            node->kind = NODE_BINARY;
            node->id = Kind(i);
            node->position = start;
            *ParseNode_AddChild(node, left.position) = left;
            // Reading the right operand one level tighter leaves the next operator of this level
            // to the loop, so "1 - 2 - 3" becomes (1 - 2) - 3.
            i = Binary(level + 1, i + 1, ParseNode_AddChild(node, Position(i + 1)));
            if (Failed()) return i;
            SetHeight(std::max(h, height_) + 1, i);
            if (Failed()) return i;
            h = height_;
        }
        height_ = h;
        return i;
    }

    // Reads an operand and the ".name" parts after it. The last name ends up on top: in "a.b.c"
    // the node is c, its target is b, and the target of b is a.
    int32_t Member(int32_t i, ParseNode* node) {
        i = Operand(i, node);
        if (Failed()) return i;
        int32_t h = height_;
        while (Kind(i) == TOKEN_DOT) {
            i++;
            // Built outside the tree, because `node` still holds the target. Until it is stored in
            // `node`, this routine has to free it on failure.
            ParseNode variable{};
            variable.kind = -1;
            variable.position = Position(i);
            i = Variable(i, &variable);
            if (Failed()) {
                ParseTree_Free(&variable, false);
                return i;
            }
            // The expression read so far is the variable's target.
            ParseTree_Free(&variable.children[0], false);
            // Takes the place of the default target that Variable put there; indices stay behind
            // it from child 1 on. Both moves hand over the child arrays, so neither source may be
            // freed afterwards.
            variable.children[0] = *node;
            *node = variable;
            // The target lies one level below the variable, while `height_` already covers the
            // variable with its indices. For "a.b" both are 2, so the result is 3.
            SetHeight(std::max(h + 1, height_), i);
            if (Failed()) return i;
            h = height_;
        }
        height_ = h;
        return i;
    }

    // Child 0 is the target, and the indices, if there are any, follow from child 1.
    int32_t Variable(int32_t i, ParseNode* node) {
        if (Kind(i) != SYMBOL_VARIABLE) return Error(i, "Variable name expected.");
        node->kind = NODE_VARIABLE;
        node->id = At(i).id;
        node->position = Position(i);
        ParseNode* target = ParseNode_AddChild(node, Position(i));
        target->kind = NODE_CONSTANT;
        // The target of a name with nothing before it; Member replaces it when a "." came first.
        target->value.real = TARGET_SELF_ALT;
        i++;
        int32_t h = 1;
        if (Kind(i) == TOKEN_OPEN_INDEX) {
            i++;
            int32_t indices = 0;
            while (Kind(i) != TOKEN_CLOSE_INDEX) {
                // Tested here so that text ending inside the brackets is reported as a missing
                // bracket and not as a bad expression.
                if (Kind(i) == TOKEN_END) return Error(i, "Symbol ] expected.");
                i = Expression(i, ParseNode_AddChild(node, Position(i)));
                if (Failed()) return i;
                h = std::max(h, height_);
                indices++;
                if (Kind(i) == TOKEN_COMMA) {
                    i++;
                } else if (Kind(i) != TOKEN_CLOSE_INDEX) {
                    return Error(i, "Symbol , or ] expected.");
                }
            }
            i++;
            // Counted only after the closing bracket, so a list of any length is read before it is
            // refused.
            if (indices >= 3) return Error(i, "Only 1- and 2-dimensional arrays are supported.");
        }
        SetHeight(h + 1, i);
        return i;
    }

    int32_t Call(int32_t i, ParseNode* node) {
        node->kind = NODE_CALL;
        node->id = At(i).id;
        node->position = Position(i);
        i++;
        // The resolver makes a function symbol only when "(" follows, so the test guards symbol
        // lists built otherwise.
        if (Kind(i) != TOKEN_OPEN) return Error(i, "Symbol ( expected.");
        i++;
        int32_t h = 0;
        for (;;) {
            if (Kind(i) == TOKEN_CLOSE) break;
            if (Kind(i) == TOKEN_END) return Error(i, "Symbol ) expected.");
            i = Expression(i, ParseNode_AddChild(node, Position(i)));
            if (Failed()) return i;
            h = std::max(h, height_);
            if (Kind(i) == TOKEN_COMMA) {
                i++;
            } else if (Kind(i) != TOKEN_CLOSE) {
                return Error(i, "Symbol , or ) expected.");
            }
        }
        int32_t registered = BuiltinFunction_ArgCount(node->id);
        // A negative registered count is not enforced, but the limit of 16 still is. A function
        // registered with 2 arguments is refused with 1 or 3.
        if (node->childCount > MAX_ARGUMENTS || (registered >= 0 && node->childCount != registered)) {
            return Error(i, "Wrong number of arguments to function or script.");
        }
        SetHeight(h + 1, i);
        return i + 1;
    }

    // Reads a constant, call, variable, bracketed expression or unary operator. The recursion of
    // nested expressions passes through here, which is why the nesting is counted at this point.
    int32_t Operand(int32_t i, ParseNode* node) {
        NestingGuard guard(nesting_);
        if (nesting_ > NESTING_LIMIT) return Error(i, TOO_DEEP);
        const Symbol& symbol = At(i);
        node->position = symbol.position;
        switch (symbol.kind) {
            case SYMBOL_CONSTANT:
                node->kind = NODE_CONSTANT;
                // The tree gets its own value, since the symbol list frees its values separately.
                Value_Copy(&node->value, &symbol.value);
                height_ = 1;
                return i + 1;
            case SYMBOL_FUNCTION:
                return Call(i, node);
            case SYMBOL_VARIABLE:
                return Variable(i, node);
            case TOKEN_OPEN:
                // Brackets leave no node: the inner expression is built straight into `node`, so
                // they cost nesting but no height.
                i = Expression(i + 1, node);
                if (Failed()) return i;
                if (Kind(i) != TOKEN_CLOSE) return Error(i, "Symbol ) expected.");
                return i + 1;
            case TOKEN_NOT:
            case TOKEN_PLUS:
            case TOKEN_MINUS:
            case TOKEN_BIT_NOT:
                node->kind = NODE_UNARY;
                node->id = symbol.kind;
                // The operand is a Member, so "-a.b" negates a.b, while in "-a * b" only a is
                // negated. Operators may stack, as in "!!a".
                i = Member(i + 1, ParseNode_AddChild(node, Position(i + 1)));
                if (Failed()) return i;
                SetHeight(height_ + 1, i);
                return i;
            default:
                return Error(i, "Unexpected symbol in expression.");
        }
    }

    // Expects the opening symbol at i and places the node just after it.
    int32_t Block(int32_t i, ParseNode* node) {
        node->kind = NODE_BLOCK;
        node->position = Position(i + 1);
        i++;
        int32_t h = 0;
        while (Kind(i) != TOKEN_END_BLOCK && Kind(i) != TOKEN_END) {
            i = Statement(i, ParseNode_AddChild(node, Position(i)));
            if (Failed()) return i;
            h = std::max(h, height_);
        }
        if (Kind(i) != TOKEN_END_BLOCK) return Error(i, "Symbol  } expected.");
        SetHeight(h + 1, i);
        return i + 1;
    }

    int32_t Statement(int32_t i, ParseNode* node) {
        // Statements and operands share one counter, so blocks and the brackets inside them add up
        // towards the same limit.
        NestingGuard guard(nesting_);
        if (nesting_ > NESTING_LIMIT) return Error(i, TOO_DEEP);
        i = StatementBody(i, node);
        if (Failed()) return i;
        while (Kind(i) == TOKEN_SEMICOLON) i++;
        return i;
    }

    // Parses an expression or statement child; the height seen so far grows.
    int32_t ChildExpression(int32_t i, ParseNode* node, int32_t* h) {
        // The height is merged before the caller tests Failed(); after an error it no longer
        // matters.
        i = Expression(i, ParseNode_AddChild(node, Position(i)));
        *h = std::max(*h, height_);
        return i;
    }
    int32_t ChildStatement(int32_t i, ParseNode* node, int32_t* h) {
        i = Statement(i, ParseNode_AddChild(node, Position(i)));
        *h = std::max(*h, height_);
        return i;
    }

    int32_t StatementBody(int32_t i, ParseNode* node) {
        const int32_t kind = Kind(i);
        node->position = Position(i);
        // The greatest height among the children, from which the end of the routine sets the
        // node's own. Cases that return early leave `height_` set themselves.
        int32_t h = 0;
        switch (kind) {
            case TOKEN_END:
                return Error(i, "Unexpected end of code reached.");
            case SYMBOL_FUNCTION:
                return Call(i, node);
            case TOKEN_BEGIN:
                return Block(i, node);
            case TOKEN_IF:
            case TOKEN_WHILE:
            case TOKEN_WITH:
            case TOKEN_REPEAT:
                // The four keywords have the same numbers as their node kinds.
                node->kind = kind;
                node->position = Position(i + 1);
                // Child 0 is the condition, target or count, and child 1 the body; an if may have
                // its else branch as child 2.
                i = ChildExpression(i + 1, node, &h);
                if (Failed()) return i;
                // The words then and do are optional, and repeat takes neither.
                if ((kind == TOKEN_IF && Kind(i) == TOKEN_THEN) ||
                    ((kind == TOKEN_WHILE || kind == TOKEN_WITH) && Kind(i) == TOKEN_DO)) {
                    i++;
                }
                i = ChildStatement(i, node, &h);
                if (Failed()) return i;
                // The body has already consumed its semicolons, so an else is found after "a = 1;"
                // too. In nested ifs the inner one sees the else first and takes it.
                if (kind == TOKEN_IF && Kind(i) == TOKEN_ELSE) {
                    i = ChildStatement(i + 1, node, &h);
                    if (Failed()) return i;
                }
                break;
            case TOKEN_DO:
                node->kind = NODE_DO;
                node->position = Position(i + 1);
                // The body is child 0 and the condition child 1, the reverse of while.
                i = ChildStatement(i + 1, node, &h);
                if (Failed()) return i;
                if (Kind(i) != TOKEN_UNTIL) return Error(i, "Keyword until expected.");
                i = ChildExpression(i + 1, node, &h);
                if (Failed()) return i;
                break;
            case TOKEN_FOR:
                node->kind = NODE_FOR;
                node->position = Position(i + 1);
                if (Kind(i + 1) != TOKEN_OPEN) return Error(i + 1, "Symbol ( expected.");
                // The children are start, condition, step and body, in that order. The start is a
                // full statement and consumes its own semicolon.
                i = ChildStatement(i + 2, node, &h);
                if (Failed()) return i;
                if (Kind(i) == TOKEN_SEMICOLON) i++;
                i = ChildExpression(i, node, &h);
                if (Failed()) return i;
                // The condition is an expression, which does not consume a semicolon.
                if (Kind(i) == TOKEN_SEMICOLON) i++;
                i = ChildStatement(i, node, &h);
                if (Failed()) return i;
                if (Kind(i) != TOKEN_CLOSE) return Error(i, "Symbol ) expected.");
                i = ChildStatement(i + 1, node, &h);
                if (Failed()) return i;
                break;
            case TOKEN_EXIT:
            case TOKEN_BREAK:
            case TOKEN_CONTINUE:
                node->kind = kind;
                // A statement without children returns here, so it has to set the height itself.
                height_ = 1;
                return i + 1;
            case TOKEN_RETURN:
                node->kind = NODE_RETURN;
                node->position = Position(i + 1);
                // A value is required: a bare "return;" fails in Operand, which finds the
                // semicolon.
                i = ChildExpression(i + 1, node, &h);
                if (Failed()) return i;
                break;
            case TOKEN_SWITCH:
                node->kind = NODE_SWITCH;
                node->position = Position(i + 1);
                i = ChildExpression(i + 1, node, &h);
                if (Failed()) return i;
                if (Kind(i) != TOKEN_BEGIN) return Error(i, "Symbol {  expected.");
                i++;
                // Labels and statements become siblings after child 0, the switched value; a
                // statement is not placed below its label.
                while (Kind(i) != TOKEN_END_BLOCK && Kind(i) != TOKEN_END) {
                    i = ChildStatement(i, node, &h);
                    if (Failed()) return i;
                }
                if (Kind(i) != TOKEN_END_BLOCK) return Error(i, "Symbol  } expected.");
                i++;
                break;
            case TOKEN_CASE:
                node->kind = NODE_CASE;
                node->position = Position(i + 1);
                // The node holds only the label's expression. The statements after the colon are
                // read by the loop of the switch.
                i = ChildExpression(i + 1, node, &h);
                if (Failed()) return i;
                if (Kind(i) != TOKEN_COLON) return Error(i, "Symbol : expected.");
                i++;
                break;
            case TOKEN_DEFAULT:
                node->kind = NODE_DEFAULT;
                node->position = Position(i + 1);
                if (Kind(i + 1) != TOKEN_COLON) return Error(i + 1, "Symbol : expected.");
                height_ = 1;
                return i + 2;
            case TOKEN_VAR:
            case TOKEN_GLOBALVAR:
                node->kind = kind;
                node->position = Position(i + 1);
                i++;
                // Commas between the names are optional. A name that resolved to a constant or a
                // function is no variable symbol and ends the list.
                while (Kind(i) == SYMBOL_VARIABLE) {
                    if (At(i).id < VARIABLE_ID_USER_BASE) return Error(i, "Cannot redeclare a builtin variable.");
                    ParseNode* name = ParseNode_AddChild(node, Position(i));
                    name->kind = NODE_CONSTANT;
                    // The variable is carried in `id`; the node's value stays unset although its
                    // kind is that of a constant.
                    name->id = At(i).id;
                    h = 1;
                    i++;
                    if (Kind(i) == TOKEN_COMMA) i++;
                }
                break;
            case TOKEN_SEMICOLON:
                node->kind = NODE_EMPTY;
                height_ = 1;
                return i + 1;
            default: {
                node->kind = NODE_ASSIGN;
                // The pointer is good only until the value is added as the second child, so the
                // checks on the target come before that.
                ParseNode* target = ParseNode_AddChild(node, Position(i));
                // Member and not Expression: an expression would read the "=" as a comparison and
                // swallow the whole assignment.
                i = Member(i, target);
                if (Failed()) return i;
                h = height_;
                // Rejects targets such as "5 = a" or a call followed by "=".
                if (target->kind != NODE_VARIABLE) return Error(i, "Variable name expected.");
                if (!IsAssignment(Kind(i))) return Error(i, "Assignment operator expected.");
                // Keeps which assignment it is, so "+=" and "=" share a node kind and differ only
                // here.
                node->id = Kind(i);
                // A further "=" on this side compares: "a = b = c" stores the result of b == c in
                // a.
                i = ChildExpression(i + 1, node, &h);
                if (Failed()) return i;
                break;
            }
        }
        SetHeight(h + 1, i);
        return i;
    }

    CCode* code_;
    const SymbolList* symbols_;
    // Each routine overwrites it, so a caller must save the height of one child before it parses
    // the next.
    int32_t height_ = 0;
    int32_t nesting_ = 0;
};

}  // namespace

// The root must already be zeroed or hold a valid tree, because its old content is freed first.
// After a failure it holds the part built so far, which the caller still has to free.
bool Code_ParseProgram(CCode* code, const SymbolList* symbols, ParseNode* root) {
    Code_ErrorFlag = false;
    // The parser reads the last symbol for an index past the end, so it must not be started on an
    // empty list.
    if (symbols->count <= 0) {
        ParseNode_Init(root, 0);
        root->kind = NODE_EMPTY_PROGRAM;
        return true;
    }
    ParseNode_Init(root, symbols->symbols[0].position);
    Parser(code, symbols).Program(root);
    return !Code_ErrorFlag;
}

// Takes the same root and leaves the same partial tree on failure as Code_ParseProgram, but reads
// a single expression and no statements.
bool Code_ParseExpression(CCode* code, const SymbolList* symbols, ParseNode* root) {
    Code_ErrorFlag = false;
    if (symbols->count <= 0) {
        ParseNode_Init(root, 0);
        root->kind = NODE_CONSTANT;
        return true;
    }
    ParseNode_Init(root, symbols->symbols[0].position);
    Parser(code, symbols).Expression(root);
    return !Code_ErrorFlag;
}
