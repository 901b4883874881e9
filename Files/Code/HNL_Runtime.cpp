/*
 * Gives game code written as C++ its values, variables, calls and with loops, on top of the
 * engine's ScriptValue functions. Var, Builtin and Resource declarations enter themselves in lists
 * as they are constructed; ResolveNames then fills in their slots, ids and indexes, so it has to
 * run before code that uses them. Indexing a Target with a Var yields a Ref, which notes where a
 * value lies and touches it only in Load and Store. Self, other and the arguments come from the
 * innermost Frame, on a stack shared through Current().
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Base/Error_Main.h"
#include "Files/Base/String_Main.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/HNL.h"
#include "Files/Function/Function_Table.h"
#include "Files/Graphics/Graphics_Surface.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Script/Script_Main.h"
#include "Files/Variable/Variable_Builtin.h"
#include "Files/Variable/Variable_Class.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"

namespace hnl {

namespace {

// Names declared by the game's code, collected as their declarations are
// constructed.
std::vector<Var*>& Variables() {
    // The list is a local static because declarations in different files are constructed in no
    // fixed order: the first one to register creates the list, whichever file it is in. Builtins()
    // and Resources() rely on the same thing.
    static std::vector<Var*> variables;
    return variables;
}
std::vector<Builtin*>& Builtins() {
    static std::vector<Builtin*> builtins;
    return builtins;
}
std::vector<Resource*>& Resources() {
    static std::vector<Resource*> resources;
    return resources;
}
ConstantResourceFinder FinderOf(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Object: return Constant_GetResourceFinder(CONSTANT_RESOURCE_OBJECT);
        case ResourceKind::Sprite: return Constant_GetResourceFinder(CONSTANT_RESOURCE_SPRITE);
        case ResourceKind::Sound:
            // Sounds may be registered under either of two constant kinds. The audio finder wins
            // when there is one, and the older kind is asked only when the first lookup gives
            // null.
            if (ConstantResourceFinder audio = Constant_GetResourceFinder(CONSTANT_RESOURCE_AUDIO)) return audio;
            return Constant_GetResourceFinder(CONSTANT_RESOURCE_SOUND);
        case ResourceKind::Background: return Constant_GetResourceFinder(CONSTANT_RESOURCE_BACKGROUND);
        case ResourceKind::Font: return Constant_GetResourceFinder(CONSTANT_RESOURCE_FONT);
        case ResourceKind::Room: return Constant_GetResourceFinder(CONSTANT_RESOURCE_ROOM);
        case ResourceKind::Path: return Constant_GetResourceFinder(CONSTANT_RESOURCE_PATH);
        case ResourceKind::Timeline: return Constant_GetResourceFinder(CONSTANT_RESOURCE_TIMELINE);
        case ResourceKind::Script: return Constant_GetResourceFinder(CONSTANT_RESOURCE_SCRIPT);
    }
    // Reached only by a kind outside the enumeration. ResolveNames takes a null finder as "not
    // found" and gives the resource index -1.
    return nullptr;
}
const char* KindName(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Object: return "object";
        case ResourceKind::Sprite: return "sprite";
        case ResourceKind::Sound: return "sound";
        case ResourceKind::Background: return "background";
        case ResourceKind::Font: return "font";
        case ResourceKind::Room: return "room";
        case ResourceKind::Path: return "path";
        case ResourceKind::Timeline: return "time line";
        case ResourceKind::Script: return "script";
    }
    return "resource";
}

Frame*& Current() {
    // Top of the frame stack. Frame's constructor and destructor are what move it, and it is null
    // until the first frame exists.
    static Frame* current = nullptr;
    return current;
}

int32_t SaturatingInt(double real) {
    // Converting a NaN or an out-of-range double to an integer is undefined in C++, so those cases
    // are settled before the cast. What remains is cut toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (std::isnan(real)) return 0;
    if (real >= 2147483647.0) return 2147483647;
    // The minimum is spelled as a subtraction because 2147483648 does not fit an int, so negating
    // that literal would give a wider type.
    if (real <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int32_t>(real);
}

int64_t SaturatingInt64(double real) {
    if (std::isnan(real)) return 0;
    // As a double this literal rounds up to 2 to the 63rd, one more than INT64_MAX. The test has
    // to be >= so that this first unrepresentable value is caught before the cast.
    if (real >= 9223372036854775807.0) return INT64_MAX;
    if (real <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<int64_t>(real);
}

// An element of an array value, with the compiled code's bounds checks and
// their messages.
Value ReadElement(const ScriptValue* value, int32_t index) {
    // A failed check reports a runtime error and yields a default Value, so the caller still gets
    // something it can use if the error call returns.
    if (!Value_IsArray(value) || !value->array) {
        Error_Runtime("trying to index variable that is not an array");
        return Value();
    }
    const ScriptArray* array = value->array;
    // A flat index holds row * ARRAY_ROW_STRIDE + column. Division cuts toward zero, so an index
    // from -(ARRAY_ROW_STRIDE - 1) to -1 lands in row 0 and passes the row test; its negative
    // column is then caught by the second check, which gives the message for the second index.
    int32_t i = index / ARRAY_ROW_STRIDE;
    if (index < -(ARRAY_ROW_STRIDE - 1) || i >= array->rowCount) {
        Error_Runtime("first index out of bounds request %d maximum size is %d", i, array->rowCount);
        return Value();
    }
    int32_t j = index - i * ARRAY_ROW_STRIDE;
    const ScriptArrayRow& row = array->rows[i];
    if (j < 0 || j >= row.length) {
        Error_Runtime("second index out of bounds request %d,%d maximum size is %d", i, j, row.length);
        return Value();
    }
    // The element is copied out, so the result stays valid when the array is later changed or
    // freed. Load depends on this, since it often picks from a temporary whole value.
    return Value::Of(&row.items[j]);
}

void WriteElement(ScriptValue* value, int32_t index, const Value& item) {
    // The slot belongs to the array inside value. Its old content is freed and the slot cleared
    // before the new item is copied in, so the old text or array is not leaked.
    ScriptValue* slot = Value_ElementForWrite(value, index);
    if (!slot) return;  // a negative row or column writes nothing
    Value_Free(slot);
    *slot = ScriptValue{};
    Value_Copy(slot, item.Raw());
}

// Reads a whole value, then the element asked for, if any.
Value Pick(const ScriptValue* whole, int8_t dimensions, int32_t index) {
    // With no index the whole value is copied, arrays included. With one or two, the index has
    // already been folded into a single flat number by Ref.
    if (dimensions == 0) return Value::Of(whole);
    return ReadElement(whole, index);
}

Ref RefOnInstance(CObjectInstance* instance, const Var& variable) {
    // The order of these tests matters: a built-in goes through the engine's accessors, then comes
    // the quick direct slot, then the instance's variable list by user id. The slot test also
    // covers names not yet resolved, whose slot is negative, and At() may still answer null, in
    // which case the list is tried.
    if (variable.builtinId >= 0) return Ref::Builtin(instance, variable.builtinId);
    if (instance && variable.IsInstance() && variable.slot >= 0 && variable.slot < Variable_InstanceSlotCount) {
        if (ScriptValue* value = instance->slots.At(variable.slot)) return Ref::Direct(value);
    }
    if (instance && instance->variables) return Ref::List(instance->variables, variable.userId);
    return Ref::TargetSlot(TARGET_NOONE, variable.slot);  // no instance: reads 0, writes nothing
}

}  // namespace

// ---------------------------------------------------------------- values

Value::Value(const char* text) : raw_{} {
    // A null text becomes an empty string, so a string value made here has a text to point to. The
    // value owns its duplicate, and the caller keeps its own pointer.
    raw_.kind = VALUE_STRING;
    raw_.text = String_Duplicate(text ? text : "");
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // The copy is made before the old content is freed, so the source may still lean on data
        // that this value holds. Freeing first would leave such a source dangling.
        ScriptValue copy{};
        Value_Copy(&copy, &other.raw_);
        Value_Free(&raw_);
        raw_ = copy;
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        Value_Free(&raw_);
        raw_ = other.raw_;
        // The source is reset to an empty ScriptValue because both would otherwise own the same
        // text or array and free it twice.
        other.raw_ = ScriptValue{};
    }
    return *this;
}

// Takes over the content without copying and empties the source. This is how results that engine
// calls write into a raw ScriptValue gain an owner; use Of when the source must keep its content.
Value Value::Adopt(ScriptValue* raw) {
    Value value;
    value.raw_ = *raw;
    *raw = ScriptValue{};
    return value;
}

Value Value::Of(const ScriptValue* raw) {
    Value value;
    Value_Copy(&value.raw_, raw);
    return value;
}

int32_t Value::Int() const { return SaturatingInt(raw_.real); }

std::string Value::ToText() const {
    GrowingText text{nullptr, 0, 0};
    Value_AppendText(&text, &raw_);
    // The base pointer stays null when nothing was appended, so that case is turned into an empty
    // string. The growing buffer is freed once its text has been copied into the result.
    std::string result = text.base ? text.base : "";
    Memory_Free(text.base);
    return result;
}

// On a value that can be changed, indexing gives a Ref pointing into this very value, so assigning
// through it writes the element in place. The Ref must not outlive the value. The const form below
// returns a copy of the element instead.
Ref Value::operator[](const Value& index) { return Ref::Direct(&raw_)[index]; }
Ref Value::operator()(const Value& i, const Value& j) { return Ref::Direct(&raw_)(i, j); }
Value Value::operator[](const Value& index) const { return ReadElement(&raw_, index.Int()); }

Value& Value::operator+=(const Value& right) { return *this = *this + right; }
Value& Value::operator-=(const Value& right) { return *this = *this - right; }
Value& Value::operator*=(const Value& right) { return *this = *this * right; }
Value& Value::operator/=(const Value& right) { return *this = *this / right; }

// Two texts append. Otherwise the value operators decide: the left operand
// is the value unless only the right one is a value and the left a real, so
// a text plus a number stays the text, a number plus a text adds nothing,
// and a text times a number is a type error.
namespace {
using ValueNumberOperator = void (*)(ScriptValue*, const ScriptValue*, double);
using NumberValueOperator = void (*)(ScriptValue*, double, const ScriptValue*);

Value Apply(const Value& left, const Value& right, ValueNumberOperator value_number,
            NumberValueOperator number_value) {
    ScriptValue raw{};
    // A real on the right always takes the first form, even when both are reals: 5 - 2 passes 5 as
    // the value and 2 as the number. Only a real on the left with a non-real on the right takes
    // the second form, which keeps the operands in order for subtraction and division.
    if (right.IsReal() || !left.IsReal()) {
        value_number(&raw, left.Raw(), right.Real());
    } else {
        number_value(&raw, left.Real(), right.Raw());
    }
    // The operator's output in raw is handed over rather than copied, so raw is left empty and
    // needs no freeing here.
    return Value::Adopt(&raw);
}
}  // namespace

Value operator+(const Value& left, const Value& right) {
    if (left.IsString() && right.IsString()) {
        ScriptValue raw{};
        raw.kind = VALUE_STRING;
        raw.text = String_Concat(left.Text(), right.Text());
        return Value::Adopt(&raw);
    }
    return Apply(left, right, Value_AddReal, Value_RealAdd);
}

Value operator-(const Value& left, const Value& right) { return Apply(left, right, Value_SubReal, Value_RealSub); }
Value operator*(const Value& left, const Value& right) { return Apply(left, right, Value_MulReal, Value_RealMul); }
Value operator/(const Value& left, const Value& right) { return Apply(left, right, Value_DivReal, Value_RealDiv); }

Value operator-(const Value& value) { return Value(-value.Real()); }

bool operator==(const Value& left, const Value& right) {
    // Two texts compare by content and a text never equals a number. Numbers count as equal when
    // they differ by less than Value_Epsilon, so small rounding differences do not matter.
    if (left.IsString() && right.IsString()) return std::strcmp(left.Text(), right.Text()) == 0;
    if (left.IsString() || right.IsString()) return false;
    return std::fabs(left.Real() - right.Real()) < Value_Epsilon;
}
bool operator!=(const Value& left, const Value& right) { return !(left == right); }

bool operator<(const Value& left, const Value& right) {
    if (left.IsString() && right.IsString()) return std::strcmp(left.Text(), right.Text()) < 0;
    // Equality is tested first so that < agrees with ==: numbers closer than Value_Epsilon are
    // equal and hence not less, though their bits may say so.
    if (left == right) return false;
    return left.Real() < right.Real();
}
bool operator<=(const Value& left, const Value& right) { return left < right || left == right; }
bool operator>(const Value& left, const Value& right) { return right < left; }
// Built from < and == rather than as the opposite of <, because with a NaN both are false and >=
// must then be false too. Negating < would make it true.
bool operator>=(const Value& left, const Value& right) { return right < left || left == right; }

// fmod keeps the sign of the left operand, so mod(-7, 3) is -1.
Value mod(const Value& left, const Value& right) { return Value(std::fmod(left.Real(), right.Real())); }
// The quotient is cut toward zero, not rounded down: div(-7, 2) computes -3.5 and gives -3.
Value div(const Value& left, const Value& right) { return Value(std::trunc(left.Real() / right.Real())); }
Value operator&(const Value& left, const Value& right) {
    // Bit operators work on 64-bit integers, so fractions are dropped first: 6.9 & 3 becomes 6 &
    // 3, which is 2. The result goes back to a double, which is exact only up to 2 to the 53rd.
    return Value(static_cast<double>(SaturatingInt64(left.Real()) & SaturatingInt64(right.Real())));
}
Value operator|(const Value& left, const Value& right) {
    return Value(static_cast<double>(SaturatingInt64(left.Real()) | SaturatingInt64(right.Real())));
}
Value operator^(const Value& left, const Value& right) {
    return Value(static_cast<double>(SaturatingInt64(left.Real()) ^ SaturatingInt64(right.Real())));
}
Value operator~(const Value& value) { return Value(static_cast<double>(~SaturatingInt64(value.Real()))); }
Value operator<<(const Value& left, const Value& right) {
    int64_t shift = SaturatingInt64(right.Real());
    // C++ leaves shifts by a negative count or by 64 and more undefined, so those give 0 here, as
    // they do in the right shift.
    if (shift < 0 || shift > 63) return Value(0);
    // The shift is done on an unsigned number because bits pushed out of a signed one are a
    // problem in older C++ rules. The cast back restores the sign, so -1 << 1 gives -2.
    return Value(static_cast<double>(static_cast<int64_t>(static_cast<uint64_t>(SaturatingInt64(left.Real())) << shift)));
}
Value operator>>(const Value& left, const Value& right) {
    int64_t shift = SaturatingInt64(right.Real());
    if (shift < 0 || shift > 63) return Value(0);
    return Value(static_cast<double>(SaturatingInt64(left.Real()) >> shift));
}

// ------------------------------------------------------------- the frame

Frame::Frame(CObjectInstance* self, CObjectInstance* other, int argc, ScriptValue** args)
    : self(self), other(other), argc(argc), args(args), outer(Current()) {
    // The member outer has already taken the previous top in the initializer list, so the order
    // here is what links the two frames.
    Current() = this;
}

// Puts the enclosing frame back on top. This holds only if frames end in the reverse order of
// their creation, as local objects do.
Frame::~Frame() { Current() = outer; }

Frame& CurrentFrame() {
    // The static frame below is constructed only when the stack is empty, and its constructor
    // makes it the current one, so later calls find it through this line.
    if (Frame* current = Current()) return *current;
    // Code outside any event or script runs in an outermost frame without
    // instances; made once, it stays at the bottom of the frame stack.
    static Frame outermost(nullptr, nullptr);
    return outermost;
}

Value argument(int index) {
    Frame& frame = CurrentFrame();
    // Reading an argument that was not passed gives a default Value without an error. The pointer
    // test covers frames made without an argument array.
    if (index < 0 || index >= frame.argc || !frame.args) return Value();
    return Value::Of(frame.args[index]);
}

int argument_count() { return CurrentFrame().argc; }

// -------------------------------------------------------------- variables

Var::Var(const char* name, Scope scope) : name(name), scope(scope) { Variables().push_back(this); }

Value Ref::Load() const {
    switch (where_) {
        case Where::Direct: return Pick(value_, dimensions_, index_);
        case Where::List: {
            ScriptValue whole{};
            list_->Get(id_, ARRAY_WHOLE_VALUE, &whole);
            // The list hands out the whole value, and held then owns it so that it is released on
            // return. Pick copies the wanted element before that happens.
            Value held = Value::Adopt(&whole);
            return Pick(held.Raw(), dimensions_, index_);
        }
        case Where::Builtin: {
            ScriptValue out{};
            Variable_GetOnInstance(instance_, id_, index_, &out);
            return Value::Adopt(&out);
        }
        case Where::TargetSlot: {
            ScriptValue whole{};
            if (!Slot_GetByTarget(target_, id_, ARRAY_WHOLE_VALUE, &whole)) return Value();
            Value held = Value::Adopt(&whole);
            return Pick(held.Raw(), dimensions_, index_);
        }
        case Where::TargetVariable: {
            ScriptValue out{};
            // Built-in ids lie below this limit, and their accessor takes the index itself. Other
            // variables are fetched whole and indexed by Pick, so that they get the same bounds
            // checks and messages as a direct read.
            if (id_ < BUILTIN_VARIABLE_ID_LIMIT) {
                Variable_GetByTarget(target_, id_, index_, &out);
                return Value::Adopt(&out);
            }
            if (!Variable_GetByTarget(target_, id_, ARRAY_WHOLE_VALUE, &out)) return Value();
            Value held = Value::Adopt(&out);
            return Pick(held.Raw(), dimensions_, index_);
        }
    }
    return Value();
}

void Ref::Store(const Value& value) const {
    switch (where_) {
        case Where::Direct:
            if (dimensions_ == 0) {
                // The new content is copied before the old is freed, since value may be the very
                // value being stored to. Freeing first would then destroy what is to be copied.
                ScriptValue copy{};
                Value_Copy(&copy, value.Raw());
                Value_Free(value_);
                *value_ = copy;
            } else {
                WriteElement(value_, index_, value);
            }
            return;
        case Where::List: list_->Set(id_, index_, value.Raw()); return;
        case Where::Builtin: Variable_SetOnInstance(instance_, id_, index_, value.Raw()); return;
        case Where::TargetSlot: Slot_SetByTarget(target_, id_, index_, value.Raw()); return;
        case Where::TargetVariable: Variable_SetByTarget(target_, id_, index_, value.Raw()); return;
    }
}

Ref Ref::operator[](const Value& index) && {
    Ref element = *this;
    int32_t at = index.Int();
    // The first index is kept as it is; a second one turns it into a row. For v[2][3] index_ goes
    // from 2 to 2 * ARRAY_ROW_STRIDE + 3, the same flat number that v(2, 3) produces at once.
    element.index_ = element.dimensions_ == 0 ? at : element.index_ * ARRAY_ROW_STRIDE + at;
    element.dimensions_++;
    return element;
}

Ref Ref::operator()(const Value& i, const Value& j) && {
    Ref element = *this;
    element.index_ = i.Int() * ARRAY_ROW_STRIDE + j.Int();
    element.dimensions_ = 2;
    return element;
}

// The compound forms read and write through the same Ref, whose index was folded in beforehand, so
// an index expression is evaluated once. The returned reference is to this Ref, commonly a
// temporary, and must not be kept past the full expression.
Ref&& Ref::operator+=(const Value& right) && { return std::move(*this) = Load() + right; }
Ref&& Ref::operator-=(const Value& right) && { return std::move(*this) = Load() - right; }
Ref&& Ref::operator*=(const Value& right) && { return std::move(*this) = Load() * right; }
Ref&& Ref::operator/=(const Value& right) && { return std::move(*this) = Load() / right; }
Ref&& Ref::operator++() && { return std::move(*this) = Load() + Value(1); }
Ref&& Ref::operator--() && { return std::move(*this) = Load() - Value(1); }

int32_t Target::Number() const {
    switch (kind_) {
        case Kind::Self: return TARGET_SELF;
        case Kind::Other: return TARGET_OTHER;
        case Kind::Number: return number_;
    }
    return TARGET_NOONE;
}

Ref Target::operator[](const Var& variable) const {
    switch (kind_) {
        case Kind::Self: return RefOnInstance(CurrentFrame().self, variable);
        case Kind::Other: return RefOnInstance(CurrentFrame().other, variable);
        case Kind::Number: break;
    }
    // A target given as a number can still mean self, other or global. Those are turned into the
    // frame's instances or the global lookup here, so that they reach the same storage as the
    // named targets.
    if (number_ == TARGET_SELF || number_ == TARGET_SELF_ALT) return RefOnInstance(CurrentFrame().self, variable);
    if (number_ == TARGET_OTHER) return RefOnInstance(CurrentFrame().other, variable);
    if (number_ == TARGET_GLOBAL) return global[variable];
    if (variable.builtinId >= 0) return Ref::TargetVariable(number_, variable.builtinId);
    // Slots are used once ResolveNames has reported some to the variable system. With a slot count
    // of 0 the variable is found by its user id instead.
    if (Variable_InstanceSlotCount > 0) return Ref::TargetSlot(number_, variable.slot);
    return Ref::TargetVariable(number_, variable.userId);
}

Ref GlobalTarget::operator[](const Var& variable) const {
    // global[score] is the game's score: a built-in's name never makes a
    // global of the game's own.
    if (variable.builtinId >= 0) return Ref::Builtin(CurrentFrame().self, variable.builtinId);
    // The direct slot needs an allocated table and a number inside it. Failing that, the global is
    // looked up by user id in the global list, which is created on first use.
    if (variable.IsGlobal() && GlobalSlots && variable.globalSlot >= 0 &&
        variable.globalSlot < Variable_GlobalSlotCount) {
        return Ref::Direct(&GlobalSlots[variable.globalSlot]);
    }
    if (!Variable_GlobalList) Variable_InitGlobals();
    return Ref::List(Variable_GlobalList, variable.userId);
}

Target of(const Value& target) { return Target(Target::Kind::Number, target.Int()); }

// ------------------------------------------------------------- resources

Resource::Resource(ResourceKind kind, const char* name) : kind(kind), name(name) { Resources().push_back(this); }

// ------------------------------------------------------- calls and loops

Builtin::Builtin(const char* name) : descriptor{name, -1} { Builtins().push_back(this); }

Value Builtin::Call(int argc, Value* values) const {
    int32_t id = descriptor.id;
    if (id < 0) return Value();  // unresolved: reported when the names were resolved
    Frame& frame = CurrentFrame();
    ScriptValue* pointers[64];
    // The pointer array holds 64 entries, so arguments beyond the 64th are dropped.
    if (argc > 64) argc = 64;
    for (int i = 0; i < argc; i++) pointers[i] = values[i].Raw();
    ScriptValue result{};
    // The id's range tells what is called: below the script base a built-in function, below the
    // extension base a script, whose index is the id less FUNCTION_ID_SCRIPT_BASE. Higher ids call
    // nothing here and give the empty result.
    if (id < FUNCTION_ID_SCRIPT_BASE) {
        Function_CallBuiltin(id, frame.self, frame.other, &result, argc, pointers);
    } else if (id < FUNCTION_ID_EXTENSION_BASE) {
        // A script gets a block of SCRIPT_ARGUMENT_COUNT values. Unused places stay zeroed, and
        // arguments that do not fit are left out.
        ScriptValue block[SCRIPT_ARGUMENT_COUNT] = {};
        int count = argc < SCRIPT_ARGUMENT_COUNT ? argc : SCRIPT_ARGUMENT_COUNT;
        for (int i = 0; i < count; i++) block[i] = *values[i].Raw();  // borrowed for the call
        ScriptArgumentBlock arguments{count, block};
        Script_Run(id - FUNCTION_ID_SCRIPT_BASE, frame.self, frame.other, count, &result, &arguments);
    }
    return Value::Adopt(&result);
}

Value CallScript(ScriptEntry script, int argc, Value* values) {
    // The script receives self and other from the caller's frame, so it runs for the same
    // instance. Its arguments are pointers to the caller's values, which must stay alive until it
    // returns.
    Frame& frame = CurrentFrame();
    ScriptValue* pointers[64];
    if (argc > 64) argc = 64;
    for (int i = 0; i < argc; i++) pointers[i] = values[i].Raw();
    ScriptValue result{};
    script(frame.self, frame.other, &result, argc, pointers);
    return Value::Adopt(&result);
}

ScriptValue* FinishScript(ScriptValue* result, Result&& body_result) {
    // A body that ended without a value leaves *result as the caller set it. Otherwise the content
    // is moved: the body's value is emptied afterwards so that its destructor does not free what
    // *result now owns.
    if (body_result.HasValue()) {
        Value_Free(result);
        *result = *body_result.Get().Raw();
        *body_result.Get().Raw() = ScriptValue{};
    }
    return result;
}

WithLoop::WithLoop(const Value& target) : frame_(CurrentFrame()) {
    // The iterator is given the addresses of the frame's own self and other, so whatever instance
    // it puts there is the one that targets and calls in the body see. The destructor passes the
    // same addresses, which also covers leaving the loop early.
    count_ = With_Begin(&iterator_, &frame_.self, &frame_.other, target.Int());
}

WithLoop::~WithLoop() { With_End(&iterator_, &frame_.self, &frame_.other); }

bool WithLoop::Next() {
    // With_Begin has already set up the first pass, so the first call only tells whether there is
    // one. Advancing here would skip the first instance.
    if (!started_) {
        started_ = true;
        return count_ > 0;
    }
    return With_Next(&iterator_, &frame_.self);
}

// ------------------------------------------------------------ resolving

void surface_limit_drawing(const Value& x1, const Value& y1, const Value& x2, const Value& y2) {
    // Whole pixels that hold the rectangle, within what an int holds.
    auto pixel = [](const Value& v, bool up) {
        // The clamp comes before the cast to keep it within int32_t. The low corner is rounded
        // down and the high one up, so an edge from 10.2 to 20.1 becomes 10 to 21 and no partly
        // covered pixel is lost.
        double d = std::clamp(v.Real(), -1e9, 1e9);
        return static_cast<int32_t>(up ? std::ceil(d) : std::floor(d));
    };
    Surface_LimitTarget(pixel(x1, false), pixel(y1, false), pixel(x2, true), pixel(y2, true));
}

// Links each declaration to the engine and returns how many functions and resources were not
// found. The count is by declaration, so one unknown function declared in three files adds three.
int32_t ResolveNames() {
    int32_t missing = 0;

    // The game's own variables get their slots in name order, so a build
    // with the same names always numbers them alike. A name that is a
    // built-in variable is the built-in one, whatever its declaration.
    std::vector<Var*> instance_names, global_names;
    for (Var* variable : Variables()) {
        // Numbers from an earlier run are cleared first, so a built-in, which skips the numbering,
        // is left without a slot.
        variable->slot = -1;
        variable->globalSlot = -1;
        variable->builtinId = BuiltinVariable_Find(variable->name);
        if (variable->builtinId >= 0) continue;
        // The two tests are independent: a variable that passes both is numbered in both lists and
        // gets a slot of each kind.
        if (variable->IsInstance()) instance_names.push_back(variable);
        if (variable->IsGlobal()) global_names.push_back(variable);
    }
    // Every file declares the variables it names, so a name has many: each
    // distinct name takes the next slot and its user id in name order.
    auto number = [](const std::vector<Var*>& names, int32_t Var::*field) {
        std::unordered_map<std::string_view, std::pair<int32_t, int32_t>> numbered;  // slot, user id
        std::vector<std::string_view> distinct;
        for (const Var* variable : names)
            if (numbered.try_emplace(variable->name).second) distinct.emplace_back(variable->name);
        // Sorting makes the numbers independent of construction order. Declarations hp, ammo, hp
        // give the distinct names ammo and hp, so ammo takes slot 0 and both hp declarations take
        // slot 1.
        std::sort(distinct.begin(), distinct.end());
        for (size_t slot = 0; slot < distinct.size(); slot++)
            numbered[distinct[slot]] = {static_cast<int32_t>(slot), Code_AddVariable(distinct[slot].data())};
        for (Var* variable : names) {
            // Each declaration of a name gets the same pair, which is how separate files come to
            // share one variable.
            const auto& [slot, id] = numbered[variable->name];
            variable->*field = slot;
            variable->userId = id;
        }
        return static_cast<int32_t>(distinct.size());
    };
    int32_t instance_slots = number(instance_names, &Var::slot);
    int32_t global_slots = number(global_names, &Var::globalSlot);
    for (Var* variable : Variables()) {
        if (variable->builtinId >= 0) variable->userId = variable->builtinId;
    }
    Variable_SetSlotCounts(instance_slots, global_slots);
    // Each slot's name, for the debugger and for the interpreter's code.
    std::vector<int32_t> instance_ids(static_cast<size_t>(instance_slots), -1);
    std::vector<int32_t> global_ids(static_cast<size_t>(global_slots), -1);
    for (const Var* variable : instance_names) instance_ids[static_cast<size_t>(variable->slot)] = variable->userId;
    for (const Var* variable : global_names) global_ids[static_cast<size_t>(variable->globalSlot)] = variable->userId;
    Variable_SetSlotNames(instance_ids, global_ids);

    // Functions and resources too are named by every file that uses them:
    // each distinct name is looked up once.
    std::unordered_map<std::string_view, std::pair<bool, int32_t>> functions;  // found, id
    for (Builtin* builtin : Builtins()) {
        const char* name = builtin->descriptor.name;
        auto [at, fresh] = functions.try_emplace(name ? name : "");
        // The engine is asked only for a name met for the first time; later declarations reuse the
        // stored answer, including a failed one.
        if (fresh) at->second.first = Code_FindFunction(name, &at->second.second);
        builtin->descriptor.id = at->second.second;
        if (!at->second.first) {
            Console_Debug->Output("Compiled code names an unknown function: %s\n", builtin->descriptor.name);
            missing++;
        }
    }
    // The kind is part of the key because a sprite and an object may share a name and still have
    // different indexes. An ordered map is used since std::pair has no standard hash.
    std::map<std::pair<int32_t, std::string_view>, int32_t> resources;
    for (Resource* resource : Resources()) {
        auto [at, fresh] =
            resources.try_emplace({static_cast<int32_t>(resource->kind), resource->name ? resource->name : ""});
        if (fresh) {
            ConstantResourceFinder finder = FinderOf(resource->kind);
            // A kind without a finder counts as not found, the same as a name the finder does not
            // know, and both are reported below.
            at->second = finder ? finder(resource->name) : -1;
        }
        resource->index = at->second;
        if (resource->index < 0) {
            Console_Debug->Output("Compiled code names an unknown %s: %s\n", KindName(resource->kind), resource->name);
            missing++;
        }
    }
    return missing;
}

}  // namespace hnl
