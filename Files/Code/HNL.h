// The interface in which the game's scripts and object events are written.
//
// A line of game code reads like the line of script it stands for:
//
//     HNL_EVENT(hnl_Object_guy_Step_0) {
//         self[hp] -= 1;
//         if (self[hp] <= 0) instance_destroy();
//         with (obj_spark) self[image_alpha] *= 0.5;
//         self[cooldown] = scr_weapon_cooldown(hud[weapon], 2);
//     }
//
// `self` and `other` are the running code's instances (a `with` moves them),
// `hud[weapon]` reads the first live instance of the object hud and writes
// every one, `of(id)[hp]` reaches an instance by id, `global[level]` a
// global (a built-in's name, `global[score]`, reaches the built-in).
// Variables, built-ins, scripts and resources are declared once by name and
// resolved when the game data is loaded, never looked up by name per call.
// The game's code takes every declaration from its generated names header
// (HNL_Names.h, see hollin-names), which also forbids the declaring macros
// below; tests of the runner declare their few names with them (HNL_VAR,
// HNL_GLOBAL, HNL_BUILTIN, HNL_SCRIPT, HNL_OBJECT, ...). Events and script
// bodies register their functions by name (Code_GameFunctions.h).
// Values follow the script language: reals compare within the epsilon, a
// value is true above 0.5, `+` on texts appends, arrays grow on write and
// are copied on first write when shared, and type errors raise the runtime's
// error report.
//
// Game code lives in namespace hnl, so its names (floor, round, random, ...)
// hide the C library's.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>

#include "Files/Code/Code_Class.h"
#include "Files/Code/Code_GameFunctions.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Variable/Value.h"

class CObjectInstance;
class CVariableList;

namespace hnl {

// ---------------------------------------------------------------- values

class Value {
public:
    Value() : raw_{} {}
    Value(double real) : raw_{} { raw_.real = real; }
    template <typename T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    Value(T real) : Value(static_cast<double>(real)) {}
    Value(const char* text);
    Value(const std::string& text) : Value(text.c_str()) {}
    Value(const Value& other) : raw_{} { Value_Copy(&raw_, &other.raw_); }
    Value(Value&& other) noexcept : raw_(other.raw_) { other.raw_ = ScriptValue{}; }
    ~Value() { Value_Free(&raw_); }
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;

    // Takes over a raw value (which is left as the real 0).
    static Value Adopt(ScriptValue* raw);
    // A copy of a raw value.
    static Value Of(const ScriptValue* raw);

    ScriptValue* Raw() { return &raw_; }
    const ScriptValue* Raw() const { return &raw_; }
    bool IsReal() const { return Value_IsReal(&raw_); }
    bool IsString() const { return Value_IsString(&raw_); }
    bool IsArray() const { return Value_IsArray(&raw_); }
    double Real() const { return raw_.real; }
    const char* Text() const { return Value_IsString(&raw_) ? Value_Text(&raw_) : ""; }
    // The value as a 32-bit integer, truncated toward zero (saturating).
    int32_t Int() const;
    // The text form, as the string built-in gives it.
    std::string ToText() const;

    // True when the real is above 0.5.
    explicit operator bool() const { return raw_.real > 0.5; }

    // Elements of an array held in a local.
    class Ref operator[](const Value& index);
    class Ref operator()(const Value& i, const Value& j);
    Value operator[](const Value& index) const;

    Value& operator+=(const Value& right);
    Value& operator-=(const Value& right);
    Value& operator*=(const Value& right);
    Value& operator/=(const Value& right);

private:
    ScriptValue raw_;
};

Value operator+(const Value& left, const Value& right);
Value operator-(const Value& left, const Value& right);
Value operator*(const Value& left, const Value& right);
Value operator/(const Value& left, const Value& right);
Value operator-(const Value& value);
bool operator==(const Value& left, const Value& right);
bool operator!=(const Value& left, const Value& right);
bool operator<(const Value& left, const Value& right);
bool operator<=(const Value& left, const Value& right);
bool operator>(const Value& left, const Value& right);
bool operator>=(const Value& left, const Value& right);
// The language's mod, div and bit operators work on the reals.
Value mod(const Value& left, const Value& right);
Value div(const Value& left, const Value& right);
Value operator&(const Value& left, const Value& right);
Value operator|(const Value& left, const Value& right);
Value operator^(const Value& left, const Value& right);
Value operator~(const Value& value);
Value operator<<(const Value& left, const Value& right);
Value operator>>(const Value& left, const Value& right);

// ------------------------------------------------------------- the frame

// The instances and arguments of the code that runs now. Every event and
// script opens one; a with loop moves its self and other.
struct Frame {
    Frame(CObjectInstance* self, CObjectInstance* other, int argc = 0, ScriptValue** args = nullptr);
    ~Frame();
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    CObjectInstance* self;
    CObjectInstance* other;
    int argc;
    ScriptValue** args;
    Frame* outer;
};

Frame& CurrentFrame();

// argument0 .. argument15 of the running script, and how many were given.
Value argument(int index);
int argument_count();

// -------------------------------------------------------------- variables

// A variable of the game, by name. An instance variable is a built-in
// variable (x, speed, alarm, ...) or one of the game's own, which lives in a
// slot of every instance; a global variable lives in a global slot. A name
// may be both (self[level] and global[level] are two variables). A built-in
// variable's name always reaches the built-in one, through self[...] and
// global[...] alike.
struct Var {
    enum class Scope : uint8_t { Instance = 1, Global = 2, Both = 3 };
    explicit Var(const char* name, Scope scope = Scope::Instance);
    bool IsInstance() const { return (static_cast<uint8_t>(scope) & 1) != 0; }
    bool IsGlobal() const { return (static_cast<uint8_t>(scope) & 2) != 0; }
    const char* name;
    Scope scope;
    int32_t builtinId = -1;   // set when the name is a built-in variable
    int32_t slot = -1;        // instance slot
    int32_t globalSlot = -1;  // global slot
    int32_t userId = -1;      // id of the name among the user variable names
};

// A reference to a variable (or an element of it) somewhere: read it, assign
// it, index it, or change it in place. A reference only lives within the
// expression that made it: every use needs the temporary (`self[hp] += 1`,
// `Value before = global[ammo];`), so `auto before = global[ammo];` cannot
// keep a live reference that changes with the variable; any use of such a
// copy fails to compile.
class Ref {
public:
    enum class Where : uint8_t { Direct, List, Builtin, TargetSlot, TargetVariable };

    static Ref Direct(ScriptValue* value) { return Ref(Where::Direct, value, nullptr, nullptr, 0, 0); }
    static Ref List(CVariableList* list, int32_t id) { return Ref(Where::List, nullptr, list, nullptr, 0, id); }
    static Ref Builtin(CObjectInstance* instance, int32_t id) {
        return Ref(Where::Builtin, nullptr, nullptr, instance, 0, id);
    }
    static Ref TargetSlot(int32_t target, int32_t slot) {
        return Ref(Where::TargetSlot, nullptr, nullptr, nullptr, target, slot);
    }
    static Ref TargetVariable(int32_t target, int32_t id) {
        return Ref(Where::TargetVariable, nullptr, nullptr, nullptr, target, id);
    }

    Value Get() && { return Load(); }
    void Set(const Value& value) && { Store(value); }

    operator Value() && { return Load(); }
    explicit operator bool() && { return static_cast<bool>(Load()); }
    double Real() && { return Load().Real(); }
    int32_t Int() && { return Load().Int(); }
    std::string ToText() && { return Load().ToText(); }
    Ref&& operator=(const Value& value) && {
        Store(value);
        return std::move(*this);
    }
    Ref&& operator=(Ref&& other) && {
        Store(other.Load());
        return std::move(*this);
    }
    Ref& operator=(const Ref&) = delete;
    // A reference moves only as a temporary (`cond ? self[x] : self[y]`); a
    // named one is of no use without std::move.
    Ref(Ref&&) = default;

    // One more index: a[i] (and a[i][j]), or both at once: a(i, j).
    Ref operator[](const Value& index) &&;
    Ref operator()(const Value& i, const Value& j) &&;

    Ref&& operator+=(const Value& right) &&;
    Ref&& operator-=(const Value& right) &&;
    Ref&& operator*=(const Value& right) &&;
    Ref&& operator/=(const Value& right) &&;
    Ref&& operator++() &&;
    Ref&& operator--() &&;

private:
    Ref(Where where, ScriptValue* value, CVariableList* list, CObjectInstance* instance, int32_t target, int32_t id)
        : where_(where), value_(value), list_(list), instance_(instance), target_(target), id_(id) {}
    Ref(const Ref&) = default;

    Value Load() const;
    void Store(const Value& value) const;

    Where where_;
    int8_t dimensions_ = 0;  // indexes applied so far
    ScriptValue* value_;
    CVariableList* list_;
    CObjectInstance* instance_;
    int32_t target_;
    int32_t id_;
    int32_t index_ = ARRAY_WHOLE_VALUE;
};

// Who a variable access goes to. `self` and `other` follow the running frame.
class Target {
public:
    enum class Kind : uint8_t { Self, Other, Number };
    constexpr explicit Target(Kind kind, int32_t number = 0) : kind_(kind), number_(number) {}

    Ref operator[](const Var& variable) const;
    // The target as a number (-1 self, -2 other, object index, instance id).
    int32_t Number() const;

private:
    Kind kind_;
    int32_t number_;
};

struct GlobalTarget {
    Ref operator[](const Var& variable) const;
};

inline constexpr Target self{Target::Kind::Self};
inline constexpr Target other{Target::Kind::Other};
inline constexpr Target all{Target::Kind::Number, -3};
inline constexpr Target noone{Target::Kind::Number, -4};
inline constexpr GlobalTarget global{};

// The instances a number names: an instance id, an object index, or one of
// the special targets.
Target of(const Value& target);

// ------------------------------------------------------------- resources

enum class ResourceKind : uint8_t { Object, Sprite, Sound, Background, Font, Room, Path, Timeline, Script };

// A resource of the game data by name; its index is resolved at load.
struct Resource {
    Resource(ResourceKind kind, const char* name);
    operator Value() const { return Value(index); }
    int32_t Index() const { return index; }

    ResourceKind kind;
    const char* name;
    int32_t index = -1;
};

// An object resource is also a target: hud[hp].
struct Object : Resource {
    explicit Object(const char* name) : Resource(ResourceKind::Object, name) {}
    Ref operator[](const Var& variable) const { return Target(Target::Kind::Number, index)[variable]; }
};

// ------------------------------------------------------- calls and loops

// A built-in function by name, called through the built-in table.
class Builtin {
public:
    explicit Builtin(const char* name);
    template <typename... Arguments>
    Value operator()(Arguments&&... arguments) const {
        Value values[sizeof...(Arguments) + 1] = {Value(std::forward<Arguments>(arguments))...};
        return Call(static_cast<int>(sizeof...(Arguments)), values);
    }
    Value Call(int argc, Value* values) const;

    NameDescriptor descriptor;
};

using ScriptEntry = ScriptValue* (*)(CObjectInstance*, CObjectInstance*, ScriptValue*, int, ScriptValue**);

// Calls a script of the game directly with the running frame's instances.
Value CallScript(ScriptEntry script, int argc, Value* values);

template <typename... Arguments>
Value CallScriptWith(ScriptEntry script, Arguments&&... arguments) {
    Value values[sizeof...(Arguments) + 1] = {Value(std::forward<Arguments>(arguments))...};
    return CallScript(script, static_cast<int>(sizeof...(Arguments)), values);
}

// What a script body returns: a value, or nothing (the caller's result stays
// as it was).
class Result {
public:
    Result() = default;
    Result(const Value& value) : value_(value), has_(true) {}
    Result(Value&& value) : value_(std::move(value)), has_(true) {}
    template <typename T, std::enable_if_t<!std::is_same_v<std::decay_t<T>, Result>, int> = 0>
    Result(T&& value) : value_(Value(std::forward<T>(value))), has_(true) {}
    bool HasValue() const { return has_; }
    Value& Get() { return value_; }

private:
    Value value_;
    bool has_ = false;
};
inline const Result nothing{};

// Writes a script body's result into the caller's result value.
ScriptValue* FinishScript(ScriptValue* result, Result&& body_result);

// The loop behind `with`: visits each instance of the target as self.
class WithLoop {
public:
    explicit WithLoop(const Value& target);
    explicit WithLoop(const Target& target) : WithLoop(Value(target.Number())) {}
    explicit WithLoop(const Object& object) : WithLoop(Value(object.index)) {}
    ~WithLoop();
    WithLoop(const WithLoop&) = delete;
    WithLoop& operator=(const WithLoop&) = delete;
    bool Next();

private:
    WithIterator iterator_;
    Frame& frame_;
    int32_t count_;
    bool started_ = false;
};

// Limits the clears and draws into the surface that is the drawing target
// to the rectangle (x1, y1)-(x2, y2) of its pixels, until the target is
// reset. For a surface painted anew every step of which only a part is ever
// shown: the pixels inside are as without the limit, the rest keep what
// they held (a software rasteriser pays for every pixel filled). Nothing
// happens without a surface target.
void surface_limit_drawing(const Value& x1, const Value& y1, const Value& x2, const Value& y2);

// Resolves every declared name (built-ins, variables, resources) against the
// runner's tables, assigns the variable slots in name order and sets the
// slot counts. Answers how many names found nothing; each is reported on
// the debug console.
int32_t ResolveNames();

// Resource names are looked up through the lookups each resource module
// installs for the named constants (Constant_SetResourceFinder).

}  // namespace hnl

#define HNL_VAR(name) inline ::hnl::Var name{#name}
#define HNL_GLOBAL(name) inline ::hnl::Var name{#name, ::hnl::Var::Scope::Global}
#define HNL_BUILTIN(name) inline const ::hnl::Builtin name{#name}
#define HNL_OBJECT(name) inline ::hnl::Object name{#name}
#define HNL_RESOURCE(kind, name) inline ::hnl::Resource name{::hnl::ResourceKind::kind, #name}

// Declares a script and the function through which game code calls it:
// scr_foo(a, b).
#define HNL_SCRIPT(name)                                                                                   \
    ScriptValue* hnl_Script_##name(CObjectInstance* self, CObjectInstance* other, ScriptValue* result,     \
                                   int argc, ScriptValue** args);                                          \
    template <typename... Arguments>                                                                       \
    inline ::hnl::Value name(Arguments&&... arguments) {                                                   \
        return ::hnl::CallScriptWith(hnl_Script_##name, std::forward<Arguments>(arguments)...);             \
    }

// Defines a script's body; it ends with `return value;` or `return nothing;`.
#define HNL_SCRIPT_BODY(name)                                                                              \
    static ::hnl::Result hnl_Script_##name##_Body();                                                       \
    ScriptValue* hnl_Script_##name(CObjectInstance* self, CObjectInstance* other, ScriptValue* result,     \
                                   int argc, ScriptValue** args) {                                         \
        ::hnl::Frame frame(self, other, argc, args);                                                       \
        return ::hnl::FinishScript(result, hnl_Script_##name##_Body());                                    \
    }                                                                                                      \
    static const ::GameFunctionRegistration hnl_Script_##name##_Registration{                              \
        "hnl_Script_" #name, static_cast<ScriptFunction>(hnl_Script_##name)};                             \
    static ::hnl::Result hnl_Script_##name##_Body()

// Defines an object event: HNL_EVENT(hnl_Object_guy_Step_0) { ... }. The
// event registers itself by its name with the game's functions, as a
// script body does.
#define HNL_EVENT(function)                                                                                \
    static void function##_Body();                                                                         \
    void function(CObjectInstance* self, CObjectInstance* other) {                                         \
        ::hnl::Frame frame(self, other);                                                                   \
        function##_Body();                                                                                 \
    }                                                                                                      \
    static const ::GameFunctionRegistration function##_Registration{#function,                             \
                                                                    static_cast<EventFunction>(function)}; \
    static void function##_Body()

// with (target) statement — visits each instance the target names as self,
// the old self becoming other; break leaves the loop.
#define with(target) for (::hnl::WithLoop hnl_with_loop_(target); hnl_with_loop_.Next();)
