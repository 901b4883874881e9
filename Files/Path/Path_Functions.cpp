/*
 * Exposes the path table to scripts by index. Each table row wraps a body in Padded, which adapts
 * it to the runtime's calling form; the body typically rounds its first argument to an index,
 * looks the path up through First or the Path_ functions and passes the other arguments on.
 * Getters of numbers store their failure answer before the lookup and overwrite it on success.
 * Edits of a path's points or settings ignore an unknown index, while duplicating, assigning,
 * appending and deleting report it.
 */
#include "Files/Path/Path_Functions.h"

#include <algorithm>

#include "Files/Base/Error_Main.h"
#include "Files/Function/Function_Args.h"
#include "Files/Function/Function_Table.h"
#include "Files/Graphics/Graphics_Float.h"
#include "Files/Path/Path_Main.h"

namespace {

// Matches the longest argument list in the table, 5 for path_insert_point and path_change_point. A
// longer built-in must raise it, or its body would read past `padded`.
constexpr int MAX_ARGS = 5;

// The body of a built-in over its arguments, missing ones read as 0.
using PathBody = void (*)(ScriptValue* result, const ScriptValue* args);

// The body is a template argument, so each one gets a plain function of its own that the table can
// point to. path_get_x called with a path alone reads its position as 0, the start of the path;
// arguments past the fifth are dropped.
template <PathBody Body>
void Padded(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    ScriptValue padded[MAX_ARGS] = {};
    for (int i = 0; i < std::min(argc, MAX_ARGS); i++) padded[i] = args[i];  // borrowed for the call
    Body(result, padded);
}

float F(const ScriptValue* args, int i) { return GR_Float(args[i].real); }
int32_t Index(const ScriptValue* args, int i) { return Arg_Round(args, i); }
// The path named by the first argument, or null.
CPath* First(const ScriptValue* args) { return Path_Exists(Index(args, 0)) ? Path_Get(Index(args, 0)) : nullptr; }

// ---- Queries -------------------------------------------------------------------------

void Exists(ScriptValue* result, const ScriptValue* args) { Result_Real(result, Path_Exists(Index(args, 0)) ? 1 : 0); }
void GetName(ScriptValue* result, const ScriptValue* args) { Result_Text(result, Path_GetName(Index(args, 0))); }

template <double (*Field)(const CPath&)>
void Getter(ScriptValue* result, const ScriptValue* args) {
    Result_Real(result, -1);
    if (const CPath* path = First(args)) Result_Real(result, Field(*path));
}
// These readers return double so that float, int32_t and uint8_t members fit the one Getter
// template.
double Length(const CPath& p) { return p.GetLength(); }
double Kind(const CPath& p) { return p.GetKind(); }
double Closed(const CPath& p) { return p.GetClosed(); }
double Precision(const CPath& p) { return p.GetPrecision(); }
double Number(const CPath& p) { return p.GetNumber(); }

enum Component { COMPONENT_X, COMPONENT_Y, COMPONENT_SPEED };

// Two failures answer differently: an unknown path gives -1, while a point index outside an
// existing path gives 0 through GetPoint's all-zero point.
template <Component C>
void PointGetter(ScriptValue* result, const ScriptValue* args) {
    Result_Real(result, -1);
    const CPath* path = First(args);
    if (!path) return;
    PathPoint point = path->GetPoint(Index(args, 1));
    Result_Real(result, C == COMPONENT_X ? point.x : C == COMPONENT_Y ? point.y : point.speed);
}

// An existing path without points answers 0 for x and y and 100 for speed, not -1. The three
// components are computed on each call, so asking for x and then y searches the curve twice.
template <Component C>
void PositionGetter(ScriptValue* result, const ScriptValue* args) {
    Result_Real(result, -1);
    const CPath* path = First(args);
    if (!path) return;
    float x, y, speed;
    path->GetPosition(F(args, 1), &x, &y, &speed);
    Result_Real(result, C == COMPONENT_X ? x : C == COMPONENT_Y ? y : speed);
}

// ---- Settings and edits --------------------------------------------------------------

void SetKind(ScriptValue*, const ScriptValue* args) {
    if (CPath* path = First(args)) path->SetKind(Index(args, 1));
}
void SetClosed(ScriptValue*, const ScriptValue* args) {
    // Reduced to 0 or 1 here because CPath::SetClosed stores the byte it is given.
    if (CPath* path = First(args)) path->SetClosed(Arg_Flag(args, 1) ? 1 : 0);
}
void SetPrecision(ScriptValue*, const ScriptValue* args) {
    if (CPath* path = First(args)) path->SetPrecision(Index(args, 1));
}

void Add(ScriptValue* result, const ScriptValue*) { Result_Real(result, Path_Add()); }

void Duplicate(ScriptValue* result, const ScriptValue* args) {
    // Can only mean failure: a copy is appended behind the path it came from, so its index is at
    // least 1.
    Result_Real(result, 0);
    if (!Path_Exists(Index(args, 0))) {
        Error_ShowReport("Trying to duplicate non-existing path.", false);
        return;
    }
    Result_Real(result, Path_Duplicate(Index(args, 0)));
}

void Assign(ScriptValue*, const ScriptValue* args) {
    // The first argument is the target, the second the source. Naming one existing path twice
    // brings two reports, as Path_Assign adds its own.
    if (!Path_Assign(Index(args, 0), Index(args, 1))) Error_ShowReport("Error assigning a path.", false);
}

void Append(ScriptValue*, const ScriptValue* args) {
    CPath* path = First(args);
    if (!path) {
        Error_ShowReport("Appending to non-existing path.", false);
        return;
    }
    if (!Path_Exists(Index(args, 1))) {
        Error_ShowReport("Appending a non-existing path.", false);
        return;
    }
    // Both arguments may name the same path; CPath::Append then doubles it.
    path->Append(Path_Get(Index(args, 1)));
}

void Delete(ScriptValue* result, const ScriptValue* args) {
    Result_Real(result, 0);
    if (!Path_Delete(Index(args, 0))) {
        Error_ShowReport("Trying to delete non-existing path.", false);
        return;
    }
    Result_Real(result, 1);
}

void AddPoint(ScriptValue*, const ScriptValue* args) {
    // The script gets no result; the index that CPath::AddPoint returns is dropped.
    if (CPath* path = First(args)) path->AddPoint(F(args, 1), F(args, 2), F(args, 3));
}
void InsertPoint(ScriptValue*, const ScriptValue* args) {
    if (CPath* path = First(args)) path->InsertPoint(Index(args, 1), F(args, 2), F(args, 3), F(args, 4));
}
void ChangePoint(ScriptValue*, const ScriptValue* args) {
    if (CPath* path = First(args)) path->ChangePoint(Index(args, 1), F(args, 2), F(args, 3), F(args, 4));
}
void DeletePoint(ScriptValue*, const ScriptValue* args) {
    if (CPath* path = First(args)) path->DeletePoint(Index(args, 1));
}
void ClearPoints(ScriptValue*, const ScriptValue* args) {
    if (CPath* path = First(args)) path->Clear();
}
void Reverse(ScriptValue*, const ScriptValue* args) {
    if (CPath* path = First(args)) path->Reverse();
}
void Mirror(ScriptValue*, const ScriptValue* args) {
    if (CPath* path = First(args)) path->Mirror();
}
void Flip(ScriptValue*, const ScriptValue* args) {
    if (CPath* path = First(args)) path->Flip();
}
void Rotate(ScriptValue*, const ScriptValue* args) {
    if (CPath* path = First(args)) path->Rotate(F(args, 1));
}
void Rescale(ScriptValue*, const ScriptValue* args) {
    if (CPath* path = First(args)) path->Scale(F(args, 1), F(args, 2));
}
void Shift(ScriptValue*, const ScriptValue* args) {
    if (CPath* path = First(args)) path->Shift(F(args, 1), F(args, 2));
}

struct PathBuiltin {
    const char* name;
    BuiltinFunction function;
    int32_t arguments;
};

// path_name and path_get_name share one body. The number in each row is what gets registered;
// Padded does not check it, and the bodies rely on the zero padding instead.
const PathBuiltin PATH_BUILTINS[] = {
    {"path_name", Padded<GetName>, 1},
    {"path_exists", Padded<Exists>, 1},
    {"path_get_name", Padded<GetName>, 1},
    {"path_get_length", Padded<Getter<Length>>, 1},
    {"path_get_kind", Padded<Getter<Kind>>, 1},
    {"path_get_closed", Padded<Getter<Closed>>, 1},
    {"path_get_precision", Padded<Getter<Precision>>, 1},
    {"path_get_number", Padded<Getter<Number>>, 1},
    {"path_get_point_x", Padded<PointGetter<COMPONENT_X>>, 2},
    {"path_get_point_y", Padded<PointGetter<COMPONENT_Y>>, 2},
    {"path_get_point_speed", Padded<PointGetter<COMPONENT_SPEED>>, 2},
    {"path_get_x", Padded<PositionGetter<COMPONENT_X>>, 2},
    {"path_get_y", Padded<PositionGetter<COMPONENT_Y>>, 2},
    {"path_get_speed", Padded<PositionGetter<COMPONENT_SPEED>>, 2},
    {"path_set_kind", Padded<SetKind>, 2},
    {"path_set_closed", Padded<SetClosed>, 2},
    {"path_set_precision", Padded<SetPrecision>, 2},
    {"path_add", Padded<Add>, 0},
    {"path_duplicate", Padded<Duplicate>, 1},
    {"path_assign", Padded<Assign>, 2},
    {"path_append", Padded<Append>, 2},
    {"path_delete", Padded<Delete>, 1},
    {"path_add_point", Padded<AddPoint>, 4},
    {"path_insert_point", Padded<InsertPoint>, 5},
    {"path_change_point", Padded<ChangePoint>, 5},
    {"path_delete_point", Padded<DeletePoint>, 2},
    {"path_clear_points", Padded<ClearPoints>, 1},
    {"path_reverse", Padded<Reverse>, 1},
    {"path_mirror", Padded<Mirror>, 1},
    {"path_flip", Padded<Flip>, 1},
    {"path_rotate", Padded<Rotate>, 2},
    {"path_rescale", Padded<Rescale>, 3},
    {"path_shift", Padded<Shift>, 3},
};

}  // namespace

void Path_RegisterBuiltins() {
    for (const PathBuiltin& b : PATH_BUILTINS) BuiltinFunction_Add(b.name, b.function, b.arguments);
}
