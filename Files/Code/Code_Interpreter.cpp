// The tree interpreter ("-oldexec"): runs a code's parse tree directly, with
// the value operators of Code_Operator.h. Errors go through Error_Compile.
#include "Files/Code/Code_Interpreter.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Code/Code_Class.h"
#include "Files/Code/Code_Compiler.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_Operator.h"
#include "Files/Code/Code_ParseTree.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Code/Code_Stack.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Function/Function_Table.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Option/Options_Main.h"
#include "Files/Script/Script_Main.h"
#include "Files/Variable/Variable_Class.h"
#include "Files/Variable/Variable_Main.h"

namespace {

// Run answers 0 to go on with the next statement, or one of these to unwind. Loops and With over
// several instances take up break and continue, Switch takes up break only, and exit and error
// pass through them all up to Interp_Run.
constexpr int32_t STATUS_ERROR = -1, STATUS_EXIT = -2, STATUS_BREAK = -3, STATUS_CONTINUE = -4;

// Tree runs in progress, each counted while it lasts (the bytecode machine
// counts its own).
int32_t tree_run_depth = 0;
// Counts the run for as long as the object lives, so leaving Interp_Run by any return counts it
// back. A copy would count down twice for one count up, hence no copying.
struct DepthCount {
    DepthCount() { tree_run_depth++; }
    ~DepthCount() { tree_run_depth--; }
    DepthCount(const DepthCount&) = delete;
    DepthCount& operator=(const DepthCount&) = delete;
};

// What one run carries with it. With swaps `self` and `other` for the length of its body; `locals`
// stays null until the first write to a local variable, and Interp_Run deletes it.
struct Context {
    CObjectInstance* self;
    CObjectInstance* other;
    CVariableList* locals;
    CCode* code;
};

// `out` must hold a valid value on entry, zeroed or in use, because the old one is freed before a
// new one is written. The answer is 0 or STATUS_ERROR, never one of the other statuses.
int32_t Eval(Context& c, const ParseNode* node, ScriptValue* out);
int32_t Run(Context& c, const ParseNode* node, ScriptValue* result);

// Answers STATUS_ERROR so that a caller can report and return in one step.
int32_t Fail(Context& c, const ParseNode* node, const char* message) {
    Error_Compile(c.code, node->position, message);
    return STATUS_ERROR;
}

// The real's whole number, or an error for a non-real.
bool Whole(Context& c, const ParseNode* node, const char* message, int32_t* out) {
    ScriptValue v{};
    if (Eval(c, node, &v) != 0) return false;
    bool real = Value_IsReal(&v);
    double d = v.real;
    Value_Free(&v);
    if (!real) {
        Fail(c, node, message);
        return false;
    }
    *out = Code_WholeNumber(d);
    return true;
}

// Finds which target and element a variable node means. The index is -1 for a plain variable; one
// index is used as it is, and two are packed as first * 32000 + second, so [2, 5] becomes 64005.
bool Address(Context& c, const ParseNode* node, int32_t* target, int32_t* index) {
    *index = 0;
    if (node->kind == NODE_SLOT) {
        *target = node->slotTarget;
        *index = -1;
        return true;
    }
    if (!Whole(c, &node->children[0], "Wrong type of variable index", target)) return false;
    *index = -1;
    for (int32_t k = 1; k < node->childCount && k < 3; k++) {
        int32_t i;
        if (!Whole(c, &node->children[k], "Wrong type of array index", &i)) return false;
        if (i < 0) return Fail(c, &node->children[k], "Negative array index"), false;
        // The limit keeps each packed pair distinct, and the largest, [31999, 31999], gives
        // 1023999999, which fits an int32_t.
        if (i >= 32000) return Fail(c, &node->children[k], "Array index >= 32000"), false;
        *index = k == 1 ? i : *index * 32000 + i;
    }
    return true;
}

// False means that nothing was read; the caller decides by Options.unsetVariableIsError whether
// that is an error. For TARGET_SELF_ALT a name declared global wins over the instance's own, here
// and in Write.
bool Read(Context& c, int32_t target, int32_t id, int32_t index, ScriptValue* out) {
    switch (target) {
        case TARGET_LOCAL: return c.locals && c.locals->Get(id, index, out);
        case TARGET_SELF_ALT:
            return Variable_IsGlobal(id) ? Variable_GetGlobal(id, index, out)
                                         : Variable_GetOnInstance(c.self, id, index, out);
        case TARGET_GLOBAL: return Variable_GetGlobal(id, index, out);
        case TARGET_SELF: return Variable_GetOnInstance(c.self, id, index, out);
        case TARGET_OTHER: return Variable_GetOnInstance(c.other, id, index, out);
        case TARGET_NOONE: return false;
        default: return Variable_GetByTarget(target, id, index, out);
    }
}

bool Write(Context& c, int32_t target, int32_t id, int32_t index, const ScriptValue* value) {
    switch (target) {
        case TARGET_LOCAL:
            if (!c.locals) c.locals = new CVariableList();
            c.locals->Set(id, index, value);
            return true;
        case TARGET_SELF_ALT:
            if (Variable_IsGlobal(id)) {
                Variable_SetGlobal(id, index, value);
                return true;
            }
            return Variable_SetOnInstance(c.self, id, index, value);
        case TARGET_GLOBAL: Variable_SetGlobal(id, index, value); return true;
        case TARGET_SELF: return Variable_SetOnInstance(c.self, id, index, value);
        case TARGET_OTHER: return Variable_SetOnInstance(c.other, id, index, value);
        case TARGET_NOONE: return false;
        default: return Variable_SetByTarget(target, id, index, value);
    }
}

int32_t UnknownVariable(Context& c, const ParseNode* node, int32_t index) {
    std::string message = std::string("Unknown variable ") + Code_VariableName(node->id);
    if (index > 0) message += " or array index out of bounds";
    return Fail(c, node, message.c_str());
}

int32_t ReadNode(Context& c, const ParseNode* node, ScriptValue* out) {
    int32_t target, index;
    if (!Address(c, node, &target, &index)) return STATUS_ERROR;
    Value_Free(out);
    if (!Read(c, target, node->id, index, out)) {
        // A failed read gives a zeroed value and still counts as a success, unless the option
        // makes unset variables an error.
        Value_Free(out);
        *out = ScriptValue{};
        if (Options.unsetVariableIsError) return UnknownVariable(c, node, index);
    }
    return 0;
}

int32_t Call(Context& c, const ParseNode* node, ScriptValue* out) {
    ScriptValue arguments[SCRIPT_ARGUMENT_COUNT]{};
    // Arguments beyond the fixed block are not evaluated at all, so their side effects do not
    // happen either.
    int32_t n = node->childCount < SCRIPT_ARGUMENT_COUNT ? node->childCount : SCRIPT_ARGUMENT_COUNT;
    int32_t status = 0;
    for (int32_t k = 0; k < n && status == 0; k++) status = Eval(c, &node->children[k], &arguments[k]);
    if (status == 0) {
        Value_Free(out);
        *out = ScriptValue{};
        // The ranges are tested from the top down, because an extension id would also pass the
        // script test. A script's index is its id less the script base.
        if (node->id >= FUNCTION_ID_EXTENSION_BASE) {
            if (!Extension_Call(node->id, c.self, c.other, n, arguments, out)) status = STATUS_ERROR;
        } else if (node->id >= FUNCTION_ID_SCRIPT_BASE) {
            ScriptArgumentBlock block{n, arguments};
            if (!Script_Run(node->id - FUNCTION_ID_SCRIPT_BASE, c.self, c.other, n, out, &block)) status = STATUS_ERROR;
        } else if (const BuiltinFunctionEntry* entry = BuiltinFunction_Get(node->id)) {
            if (entry->function) entry->function(out, c.self, c.other, n, arguments);
        }
    }
    // After a failed argument the ones behind it are still zeroed, so all `n` can be freed alike.
    for (int32_t k = 0; k < n; k++) Value_Free(&arguments[k]);
    return status;
}

int32_t Eval(Context& c, const ParseNode* node, ScriptValue* out) {
    switch (node->kind) {
        case NODE_CONSTANT:
            Value_Free(out);
            Value_Copy(out, &node->value);
            return 0;
        case NODE_CALL: return Call(c, node, out);
        case NODE_VARIABLE:
        case NODE_SLOT: return ReadNode(c, node, out);
        case NODE_UNARY:
            if (Eval(c, &node->children[0], out) != 0) return STATUS_ERROR;
            return Code_UnaryOperator(c.code, node->children[0].position, node->id, out) ? 0 : STATUS_ERROR;
        case NODE_BINARY: {
            // The left operand is built in `out`, where the operator then leaves its result. Both
            // sides are evaluated before the operator is applied, so no operator skips its right
            // side.
            if (Eval(c, &node->children[0], out) != 0) return STATUS_ERROR;
            ScriptValue right{};
            int32_t status = Eval(c, &node->children[1], &right);
            if (status == 0 && !Code_BinaryOperator(c.code, node->children[1].position, node->id, out, &right)) {
                status = STATUS_ERROR;
            }
            Value_Free(&right);
            return status;
        }
        default: return Fail(c, node, "(Sub-)expression expected.");
    }
}

// Evaluates a loop or branch condition into a real.
bool Condition(Context& c, const ParseNode* node, const char* message, double* out) {
    ScriptValue v{};
    if (Eval(c, node, &v) != 0) return false;
    bool real = Value_IsReal(&v);
    *out = v.real;
    Value_Free(&v);
    if (!real) Fail(c, node, message);
    return real;
}

// The address is worked out first and only once, so in a[f()] += 1 the call runs a single time and
// before the right side. A compound assignment reads the current value after the right side ran,
// and so sees changes made by it.
int32_t Assign(Context& c, const ParseNode* node) {
    const ParseNode* variable = &node->children[0];
    int32_t target, index;
    if (!Address(c, variable, &target, &index)) return STATUS_ERROR;
    ScriptValue value{};
    if (Eval(c, &node->children[1], &value) != 0) {
        Value_Free(&value);
        return STATUS_ERROR;
    }
    if (node->id != TOKEN_ASSIGN) {
        int32_t op = 0;
        switch (node->id) {
            case TOKEN_ADD_ASSIGN: op = TOKEN_PLUS; break;
            case TOKEN_SUB_ASSIGN: op = TOKEN_MINUS; break;
            case TOKEN_MUL_ASSIGN: op = TOKEN_TIMES; break;
            case TOKEN_DIV_ASSIGN: op = TOKEN_SLASH; break;
            case TOKEN_OR_ASSIGN: op = TOKEN_BIT_OR; break;
            case TOKEN_AND_ASSIGN: op = TOKEN_BIT_AND; break;
            default: op = TOKEN_BIT_XOR; break;
        }
        ScriptValue current{};
        // A compound assignment to an unset variable stores nothing: it is an error or, with the
        // option off, passed over.
        if (!Read(c, target, variable->id, index, &current)) {
            Value_Free(&current);
            Value_Free(&value);
            if (Options.unsetVariableIsError) return UnknownVariable(c, variable, index);
            return 0;
        }
        bool ok = Code_BinaryOperator(c.code, node->position, op, &current, &value);
        Value_Free(&value);
        if (!ok) {
            Value_Free(&current);
            return STATUS_ERROR;
        }
        // Hands over the result without a copy. The old `value` is already freed and `current` is
        // not freed after this, so the contents have one owner.
        value = current;
    }
    bool stored = Write(c, target, variable->id, index, &value);
    Value_Free(&value);
    return stored ? 0 : Fail(c, node, "Cannot assign to the variable");
}

// A loop body's status: break ends the loop (1), continue goes on (0).
int32_t LoopBody(Context& c, const ParseNode* body, ScriptValue* result, bool* leave) {
    int32_t status = Run(c, body, result);
    *leave = false;
    if (status == STATUS_BREAK) {
        *leave = true;
        return 0;
    }
    if (status == STATUS_CONTINUE) return 0;
    // Exit and error also end the loop but keep their status, so that the statements around the
    // loop unwind too.
    if (status != 0) *leave = true;
    return status;
}

// The instances a with statement over all (-3) or an object visits, in the
// order of the room's list or the object's list.
std::vector<CObjectInstance*> WithTargets(int32_t target) {
    // The instances are gathered before the body runs, so the body can create, destroy or
    // deactivate some without upsetting the walk through the lists. Instances created by the body
    // are not visited.
    std::vector<CObjectInstance*> found;
    if (target == TARGET_ALL) {
        if (Run_Room) {
            for (CObjectInstance* i = Run_Room->active.head; i; i = i->next) {
                if (i->IsLive()) found.push_back(i);
            }
        }
    } else if (CObjectDef* object = Object_Get(target)) {
        for (auto* n = object->instancesRecursive.head; n; n = n->next) {
            if (n->item->IsLive()) found.push_back(n->item);
        }
    }
    return found;
}

int32_t With(Context& c, const ParseNode* node, ScriptValue* result) {
    int32_t target;
    if (!Whole(c, &node->children[0], "Object id expected", &target)) return STATUS_ERROR;
    if (target == TARGET_LOCAL) return Fail(c, node, "Cannot use local in with statement.");
    if (target == TARGET_GLOBAL) return Fail(c, node, "Cannot use global in with statement.");
    std::vector<CObjectInstance*> visit;
    // True for a target that stands for one instance. The live check before the visit is then left
    // out, and a break is not absorbed but handed up, where it can end an enclosing loop.
    bool single = true;
    if (target == TARGET_SELF || target == TARGET_SELF_ALT) {
        visit.push_back(c.self);
    } else if (target == TARGET_OTHER) {
        visit.push_back(c.other);
    } else if (target >= INSTANCE_ID_FIRST) {
        CObjectInstance* instance = Instance_Get(target);
        if (instance && instance->IsLive()) visit.push_back(instance);
    } else if (target == TARGET_ALL || target >= 0) {
        single = false;
        visit = WithTargets(target);
    }
    CObjectInstance* saved_self = c.self;
    CObjectInstance* saved_other = c.other;
    int32_t status = 0;
    for (CObjectInstance* instance : visit) {
        // One destroyed or deactivated by an earlier visit is skipped.
        if (!single && !instance->IsLive()) continue;
        c.self = instance;
        // Inside the body `other` is the instance that ran the with statement, on every visit.
        c.other = saved_self;
        status = Run(c, &node->children[1], result);
        if (status == STATUS_CONTINUE) status = 0;
        if (status == STATUS_BREAK && !single) {
            status = 0;
            break;
        }
        if (status != 0) break;
    }
    // Each way out of the loop passes here, so the code around the statement gets back its own
    // pair even after an error.
    c.self = saved_self;
    c.other = saved_other;
    return status;
}

// Says whether a label takes the switch value. Kinds must agree, so the real 1 does not match the
// string "1", and reals must be exactly equal. Default matches as soon as it is reached.
bool CaseMatches(Context& c, const ParseNode* label, const ScriptValue* value, bool* error) {
    *error = false;
    if (label->kind == NODE_DEFAULT) return true;
    ScriptValue v{};
    if (label->kind == NODE_CONSTANT_CASE) {
        Value_Copy(&v, &label->value);
    } else if (Eval(c, &label->children[0], &v) != 0) {
        Value_Free(&v);
        *error = true;
        return false;
    }
    bool match = false;
    if (Value_Kind(&v) == Value_Kind(value)) {
        if (Value_IsReal(&v)) {
            match = v.real == value->real;
        } else if (Value_IsString(&v)) {
            match = v.text == value->text ||
                    (v.text && value->text && std::strcmp(v.text, value->text) == 0);
        }
    }
    Value_Free(&v);
    return match;
}

bool IsLabel(const ParseNode& node) {
    return node.kind == NODE_CASE || node.kind == NODE_CONSTANT_CASE || node.kind == NODE_DEFAULT;
}

// Finds the first matching label and runs the statements after it, falling through later labels
// until a break. With the children value, case 1, A, case 2, B and the value 1, `start` is 1, A
// runs, the label at 3 is skipped and B runs.
int32_t Switch(Context& c, const ParseNode* node, ScriptValue* result) {
    ScriptValue value{};
    if (Eval(c, &node->children[0], &value) != 0) {
        Value_Free(&value);
        return STATUS_ERROR;
    }
    int32_t start = -1;
    for (int32_t k = 1; k < node->childCount && start < 0; k++) {
        if (!IsLabel(node->children[k])) continue;
        bool error;
        if (CaseMatches(c, &node->children[k], &value, &error)) start = k;
        if (error) {
            Value_Free(&value);
            return STATUS_ERROR;
        }
    }
    Value_Free(&value);
    if (start < 0) return 0;
    for (int32_t k = start + 1; k < node->childCount; k++) {
        if (IsLabel(node->children[k])) continue;
        Value_Free(result);
        int32_t status = Run(c, &node->children[k], result);
        // Only break is absorbed; a continue goes up to the loop around the switch.
        if (status == STATUS_BREAK) return 0;
        if (status != 0) return status;
    }
    return 0;
}

// A block drops the previous result before each statement, so at its end only what the last one
// left remains. A return puts its value in `result` and unwinds with STATUS_EXIT, and nothing on
// the way up frees it.
int32_t Run(Context& c, const ParseNode* node, ScriptValue* result) {
    switch (node->kind) {
        case NODE_BLOCK:
            for (int32_t k = 0; k < node->childCount; k++) {
                Value_Free(result);
                int32_t status = Run(c, &node->children[k], result);
                if (status != 0) return status;
            }
            return 0;
        case NODE_CALL: return Call(c, node, result);
        case NODE_IF: {
            double d;
            if (!Condition(c, &node->children[0], "Expression expected", &d)) return STATUS_ERROR;
            // An if needs more than 0.5, while the loops go on from 0.5 up: the value 0.5 skips an
            // if but keeps a while running.
            if (d > 0.5) return Run(c, &node->children[1], result);
            return node->childCount > 2 ? Run(c, &node->children[2], result) : 0;
        }
        case NODE_WHILE:
            for (;;) {
                double d;
                if (!Condition(c, &node->children[0], "bool expression expected", &d)) return STATUS_ERROR;
                // The loops compare in single precision, so 0.4999999999 rounds to 0.5 and counts
                // as true.
                if (static_cast<float>(d) < 0.5f) return 0;
                Value_Free(result);
                bool leave;
                int32_t status = LoopBody(c, &node->children[1], result, &leave);
                if (leave) return status;
            }
        case NODE_DO:
            for (;;) {
                bool leave;
                int32_t status = LoopBody(c, &node->children[0], result, &leave);
                if (leave) return status;
                double d;
                if (!Condition(c, &node->children[1], "bool expression expected", &d)) return STATUS_ERROR;
                if (static_cast<float>(d) >= 0.5f) return 0;
            }
        case NODE_FOR: {
            // The children are start, condition, step and body, so child 3 runs before child 2. A
            // continue still reaches the step, without which the loop might not advance.
            int32_t status = Run(c, &node->children[0], result);
            if (status != 0) return status;
            for (;;) {
                double d;
                if (!Condition(c, &node->children[1], "Expression expected", &d)) return STATUS_ERROR;
                if (static_cast<float>(d) < 0.5f) return 0;
                bool leave;
                status = LoopBody(c, &node->children[3], result, &leave);
                if (leave) return status;
                status = Run(c, &node->children[2], result);
                if (status != 0) return status;
            }
        }
        case NODE_REPEAT: {
            double d;
            if (!Condition(c, &node->children[0], "Repeat count must be a number", &d)) return STATUS_ERROR;
            // The count is fixed before the first round; zero or less runs nothing.
            int32_t count = Code_WholeNumber(d);
            for (int32_t k = 0; k < count; k++) {
                bool leave;
                int32_t status = LoopBody(c, &node->children[1], result, &leave);
                if (leave) return status;
            }
            return 0;
        }
        case NODE_EXIT: return STATUS_EXIT;
        case NODE_BREAK: return STATUS_BREAK;
        case NODE_CONTINUE: return STATUS_CONTINUE;
        case NODE_WITH: return With(c, node, result);
        case NODE_RETURN: return Eval(c, &node->children[0], result) != 0 ? STATUS_ERROR : STATUS_EXIT;
        case NODE_SWITCH: return Switch(c, node, result);
        case NODE_CASE:
        case NODE_CONSTANT_CASE: return Fail(c, node, "Case statement only allowed inside switch statement.");
        case NODE_DEFAULT: return Fail(c, node, "Default statement only allowed inside switch statement.");
        case NODE_VAR: return 0;
        case NODE_GLOBALVAR:
            // Under -oldexec nothing declared these while compiling.
            for (int32_t k = 0; k < node->childCount; k++) Variable_DeclareGlobal(node->children[k].id);
            return 0;
        case NODE_ASSIGN: return Assign(c, node);
        default: return Fail(c, node, "Statement expected.");
    }
}

}  // namespace

// Runs one code from its tree. Answers 0 at the normal end, -1 after an error and -2 when an exit
// or return statement ended it. A run refused for its depth is reported and answers 0 with
// `result` untouched.
int32_t Interp_Run(CCode* code, CObjectInstance* self, CObjectInstance* other, ScriptValue* result) {
    // A script that calls itself nests runs on the machine stack.
    if (tree_run_depth >= VM_DepthLimit || Code_StackExhausted()) {
        Code_ReportStackOverflow(code->Name());
        return 0;
    }
    DepthCount counted;
    Context c{self, other, nullptr, code};
    // Takes the value when the caller wants none, so the helpers can write through `out` without a
    // null test.
    ScriptValue ignored{};
    ScriptValue* out = result ? result : &ignored;
    const ParseNode* root = code->parseTree;
    int32_t status;
    if (!root) {
        status = 0;
    } else if (code->kind == CODE_EXPRESSION) {
        status = Eval(c, root, out);
    } else if (root->kind == NODE_EMPTY_PROGRAM) {
        status = 0;
    } else if (root->kind == NODE_BLOCK) {
        status = Run(c, root, out);
    } else {
        status = Fail(c, root, "This is not a program.");
    }
    Value_Free(&ignored);
    // The locals belong to this run alone; when none was written the pointer is null and the
    // delete does nothing.
    delete c.locals;
    return status == STATUS_ERROR ? -1 : status;
}
