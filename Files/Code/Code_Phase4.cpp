// Constant folding and checks: a post-order walk that folds operations on
// constants, marks constant case labels, makes variables declared with var
// local, and turns variables of constant targets into slots.
#include <unordered_set>

#include "Files/Base/Error_Main.h"
#include "Files/Code/Code_Compiler.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_Operator.h"
#include "Files/Variable/Variable_Globals.h"

namespace {

// The ids declared with var so far in the code being folded: one table for
// the whole code, however many names it declares.
std::unordered_set<int32_t> local_declarations;

bool IsDeclaredLocal(int32_t id) { return local_declarations.count(id) != 0; }

// The node takes over the constant of its only remaining part and loses its
// children.
void BecomeConstant(ParseNode* node, ScriptValue* value) {
    ScriptValue taken = *value;
    *value = ScriptValue{};
    ParseNode_FreeChildren(node);
    Value_Free(&node->value);
    node->kind = NODE_CONSTANT;
    node->value = taken;
}

void FoldNode(CCode* code, ParseNode* node) {
    for (int32_t i = 0; i < node->childCount; i++) {
        FoldNode(code, &node->children[i]);
        if (Code_ErrorFlag) return;
    }
    switch (node->kind) {
        case NODE_VAR:
            for (int32_t i = 0; i < node->childCount; i++) local_declarations.insert(node->children[i].id);
            break;
        case NODE_VARIABLE: {
            if (node->childCount < 1) break;
            ParseNode* target = &node->children[0];
            if (target->kind != NODE_CONSTANT) break;
            if (target->value.kind == VALUE_REAL && target->value.real == TARGET_SELF_ALT && IsDeclaredLocal(node->id)) {
                target->value.real = TARGET_LOCAL;
            }
            if (node->childCount != 1) break;
            if (target->value.kind != VALUE_REAL) {
                Error_Compile(code, target->position, "Left hand side must be a real value.");
                return;
            }
            node->kind = NODE_SLOT;
            node->slotTarget = Code_WholeNumber(target->value.real);
            break;
        }
        case NODE_UNARY: {
            if (node->childCount != 1 || node->children[0].kind != NODE_CONSTANT) break;
            int32_t position = node->children[0].position;
            BecomeConstant(node, &node->children[0].value);
            Code_UnaryOperator(code, position, node->id, &node->value);
            break;
        }
        case NODE_BINARY: {
            if (node->childCount != 2) break;
            ParseNode* left = &node->children[0];
            ParseNode* right = &node->children[1];
            if (left->kind != NODE_CONSTANT || right->kind != NODE_CONSTANT) break;
            if (!Code_BinaryOperator(code, right->position, node->id, &left->value, &right->value)) return;
            BecomeConstant(node, &left->value);
            break;
        }
        case NODE_CASE:
            if (node->childCount == 1 && node->children[0].kind == NODE_CONSTANT) {
                node->kind = NODE_CONSTANT_CASE;
                Value_Copy(&node->value, &node->children[0].value);
            }
            break;
        default:
            break;
    }
}

}  // namespace

bool Code_FoldConstants(CCode* code, ParseNode* root) {
    local_declarations.clear();
    Code_ErrorFlag = false;
    FoldNode(code, root);
    return !Code_ErrorFlag;
}

void Code_FoldingFree() {}
