// The ds_grid_* built-ins.
#include "Files/Function/Function_Data_Structures_Builtins.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_Data_Structures_Grid.h"

namespace {

using Self = CObjectInstance*;

constexpr const char* MESSAGE_CREATE_SIZE = "Error: Can not create a grid with a dimension of 0 or less";
constexpr const char* MESSAGE_RESIZE_SIZE = "Error: Can not resize a grid with a dimension of 0\n";

// Rounds the argument to an index and looks it up. A bad index has already been reported when this
// gives null, so callers only test the pointer and return without a second report.
CDS_Grid* GridArg(ScriptValue* args, int i = 0) { return DS_CheckedContainer(DS_Grids, Arg_Round(args, i)); }

// Sizes are checked as they are passed, before rounding: 0.3 passes (and
// rounds to 0), 0, negative sizes and NaN do not.
bool SizesPositive(ScriptValue* args, int first) { return args[first].real > 0 && args[first + 1].real > 0; }

// The result is written on both paths: the new grid's index, or -1 after the report when a size is
// refused, so a script can tell failure from index 0.
void ds_grid_create(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    if (!SizesPositive(args, 0)) {
        Error_ShowReport(MESSAGE_CREATE_SIZE, false);
        Result_Real(result, -1);
        return;
    }
    Result_Real(result, DS_GridCreate(Arg_Round(args, 0), Arg_Round(args, 1)));
}

// The lookup serves only to report a bad index. Destruction goes through the table by index, not
// through the pointer, because the slot is involved as well as the grid.
void ds_grid_destroy(ScriptValue*, Self, Self, int, ScriptValue* args) {
    if (GridArg(args)) DS_GridDestroy(Arg_Round(args, 0));
}

void ds_grid_copy(ScriptValue*, Self, Self, int, ScriptValue* args) {
    // The source is looked up only once the destination is known to exist, so two bad indexes give
    // one report, and the destination stays as it was unless both grids exist.
    CDS_Grid* destination = GridArg(args, 0);
    CDS_Grid* source = destination ? GridArg(args, 1) : nullptr;
    if (source) destination->Assign(source);
}

void ds_grid_resize(ScriptValue*, Self, Self, int, ScriptValue* args) {
    CDS_Grid* grid = GridArg(args);
    if (!grid) return;
    // The index is checked before the sizes, so a bad index is the only thing reported even when
    // the sizes are bad too. On a refused size the grid keeps its cells and dimensions.
    if (!SizesPositive(args, 1)) {
        Error_ShowReport(MESSAGE_RESIZE_SIZE, true);
        return;
    }
    grid->Resize(Arg_Round(args, 1), Arg_Round(args, 2));
}

void ds_grid_width(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    // The result is set to 0 before the lookup, so a bad index answers 0 after its report.
    // ds_grid_height does the same, while ds_grid_get leaves the result untouched in that case.
    Result_Real(result, 0);
    if (CDS_Grid* grid = GridArg(args)) Result_Real(result, grid->Width());
}

void ds_grid_height(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    Result_Real(result, 0);
    if (CDS_Grid* grid = GridArg(args)) Result_Real(result, grid->Height());
}

void ds_grid_clear(ScriptValue*, Self, Self, int, ScriptValue* args) {
    if (CDS_Grid* grid = GridArg(args)) grid->Clear(&args[1]);
}

void ds_grid_set(ScriptValue*, Self, Self, int, ScriptValue* args) {
    // DS_GridSet takes the index, not the container, so GridArg is here just for the check and its
    // report. The value is passed by pointer as the script gave it, with no conversion to a
    // number.
    if (GridArg(args)) DS_GridSet(Arg_Round(args, 0), Arg_Round(args, 1), Arg_Round(args, 2), &args[3]);
}

// Shared body of ds_grid_add and ds_grid_multiply, which differ only in op. The arguments are
// (grid, x, y, value), and the grid's method is given its own index as well as the position. Plain
// setting of one cell does not come through here but through DS_GridSet.
void CombineCell(ScriptValue* args, int32_t op) {
    if (CDS_Grid* grid = GridArg(args))
        grid->CombineCell(Arg_Round(args, 0), op, Arg_Round(args, 1), Arg_Round(args, 2), &args[3]);
}
void ds_grid_add(ScriptValue*, Self, Self, int, ScriptValue* args) { CombineCell(args, DS_COMBINE_ADD); }
void ds_grid_multiply(ScriptValue*, Self, Self, int, ScriptValue* args) { CombineCell(args, DS_COMBINE_MULTIPLY); }

// Shared body of the three region built-ins, with arguments (grid, x1, y1, x2, y2, value). The
// value sits at args[5], so six arguments are read, and the count 6 in the table below is what
// keeps shorter calls out.
void CombineRegion(ScriptValue* args, int32_t op) {
    if (CDS_Grid* grid = GridArg(args))
        grid->CombineRegion(op, Arg_Round(args, 1), Arg_Round(args, 2), Arg_Round(args, 3), Arg_Round(args, 4),
                            &args[5]);
}
void ds_grid_set_region(ScriptValue*, Self, Self, int, ScriptValue* args) { CombineRegion(args, DS_COMBINE_SET); }
void ds_grid_add_region(ScriptValue*, Self, Self, int, ScriptValue* args) { CombineRegion(args, DS_COMBINE_ADD); }
void ds_grid_multiply_region(ScriptValue*, Self, Self, int, ScriptValue* args) {
    CombineRegion(args, DS_COMBINE_MULTIPLY);
}

// Shared body of the three disk built-ins, with arguments (grid, xm, ym, r, value). Centre and
// radius stay real, unlike the corners of a region: a centre of 2.5 reaches the grid as 2.5 and is
// not moved to a whole cell. The value is at args[4], one place earlier than for a region.
void CombineDisk(ScriptValue* args, int32_t op) {
    if (CDS_Grid* grid = GridArg(args))
        grid->CombineDisk(op, Arg_Real(args, 1), Arg_Real(args, 2), Arg_Real(args, 3), &args[4]);
}
void ds_grid_set_disk(ScriptValue*, Self, Self, int, ScriptValue* args) { CombineDisk(args, DS_COMBINE_SET); }
void ds_grid_add_disk(ScriptValue*, Self, Self, int, ScriptValue* args) { CombineDisk(args, DS_COMBINE_ADD); }
void ds_grid_multiply_disk(ScriptValue*, Self, Self, int, ScriptValue* args) {
    CombineDisk(args, DS_COMBINE_MULTIPLY);
}

// Shared body of the three built-ins that combine one grid into another. Argument 0 is the grid
// that changes and argument 1 the one read from; the six numbers after them are rounded and passed
// on in order. Both arguments may name the same grid, in which case the method receives itself as
// its source.
void CombineGridRegion(ScriptValue* args, int32_t op) {
    CDS_Grid* grid = GridArg(args, 0);
    CDS_Grid* source = grid ? GridArg(args, 1) : nullptr;
    // Null here means that one of the two lookups failed and was reported, so nothing is combined.
    if (!source) return;
    grid->CombineGridRegion(op, source, Arg_Round(args, 2), Arg_Round(args, 3), Arg_Round(args, 4),
                            Arg_Round(args, 5), Arg_Round(args, 6), Arg_Round(args, 7));
}
void ds_grid_set_grid_region(ScriptValue*, Self, Self, int, ScriptValue* args) {
    CombineGridRegion(args, DS_COMBINE_SET);
}
void ds_grid_add_grid_region(ScriptValue*, Self, Self, int, ScriptValue* args) {
    CombineGridRegion(args, DS_COMBINE_ADD);
}
void ds_grid_multiply_grid_region(ScriptValue*, Self, Self, int, ScriptValue* args) {
    CombineGridRegion(args, DS_COMBINE_MULTIPLY);
}

// Copies the cell with its kind word as stored, where the list and map built-ins clear the top
// byte. If GetCell gives null the result is the real 0, which a script cannot tell from a stored
// 0.
void ds_grid_get(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    if (CDS_Grid* grid = GridArg(args))
        DS_ResultEntry(result, grid->GetCell(Arg_Round(args, 0), Arg_Round(args, 1), Arg_Round(args, 2)));
}

using RegionStatistic = double (CDS_Grid::*)(int32_t, int32_t, int32_t, int32_t) const;
using DiskStatistic = double (CDS_Grid::*)(double, double, double) const;
using RegionSearch = double (CDS_Grid::*)(int32_t, int32_t, int32_t, int32_t, const ScriptValue*) const;
using DiskSearch = double (CDS_Grid::*)(double, double, double, const ScriptValue*) const;

// (grid, x1, y1, x2, y2)
void RegionQuery(ScriptValue* result, ScriptValue* args, RegionStatistic statistic) {
    // The statistic is a pointer to a CDS_Grid method, so the argument handling is written once
    // for sum, max, min and mean. A bad index writes no result.
    if (CDS_Grid* grid = GridArg(args))
        Result_Real(result, (grid->*statistic)(Arg_Round(args, 1), Arg_Round(args, 2), Arg_Round(args, 3),
                                               Arg_Round(args, 4)));
}

// (grid, xm, ym, r)
void DiskQuery(ScriptValue* result, ScriptValue* args, DiskStatistic statistic) {
    // Same scheme as RegionQuery, but the three numbers are passed unrounded to match the double
    // parameters of the disk methods.
    if (CDS_Grid* grid = GridArg(args))
        Result_Real(result, (grid->*statistic)(Arg_Real(args, 1), Arg_Real(args, 2), Arg_Real(args, 3)));
}

// (grid, x1, y1, x2, y2, value)
void RegionFind(ScriptValue* result, ScriptValue* args, RegionSearch search) {
    // The searched value follows the four corners, so it is at args[5] and the table must ask for
    // six arguments. It is passed by pointer so that text can be searched for as well as numbers.
    if (CDS_Grid* grid = GridArg(args))
        Result_Real(result, (grid->*search)(Arg_Round(args, 1), Arg_Round(args, 2), Arg_Round(args, 3),
                                            Arg_Round(args, 4), &args[5]));
}

// (grid, xm, ym, r, value)
void DiskFind(ScriptValue* result, ScriptValue* args, DiskSearch search) {
    // With only three numbers in front of it, the searched value is at args[4] here, and five
    // arguments are enough.
    if (CDS_Grid* grid = GridArg(args))
        Result_Real(result, (grid->*search)(Arg_Real(args, 1), Arg_Real(args, 2), Arg_Real(args, 3), &args[4]));
}

void ds_grid_get_sum(ScriptValue* r, Self, Self, int, ScriptValue* a) { RegionQuery(r, a, &CDS_Grid::RegionSum); }
void ds_grid_get_max(ScriptValue* r, Self, Self, int, ScriptValue* a) { RegionQuery(r, a, &CDS_Grid::RegionMax); }
void ds_grid_get_min(ScriptValue* r, Self, Self, int, ScriptValue* a) { RegionQuery(r, a, &CDS_Grid::RegionMin); }
void ds_grid_get_mean(ScriptValue* r, Self, Self, int, ScriptValue* a) { RegionQuery(r, a, &CDS_Grid::RegionMean); }
void ds_grid_get_disk_sum(ScriptValue* r, Self, Self, int, ScriptValue* a) { DiskQuery(r, a, &CDS_Grid::DiskSum); }
void ds_grid_get_disk_max(ScriptValue* r, Self, Self, int, ScriptValue* a) { DiskQuery(r, a, &CDS_Grid::DiskMax); }
void ds_grid_get_disk_min(ScriptValue* r, Self, Self, int, ScriptValue* a) { DiskQuery(r, a, &CDS_Grid::DiskMin); }
void ds_grid_get_disk_mean(ScriptValue* r, Self, Self, int, ScriptValue* a) { DiskQuery(r, a, &CDS_Grid::DiskMean); }

// The existence test shares the signature of the x and y searches, so its answer is a double too
// and goes into the result without conversion.
void ds_grid_value_exists(ScriptValue* r, Self, Self, int, ScriptValue* a) {
    RegionFind(r, a, &CDS_Grid::RegionValueExists);
}
void ds_grid_value_x(ScriptValue* r, Self, Self, int, ScriptValue* a) { RegionFind(r, a, &CDS_Grid::RegionValueX); }
void ds_grid_value_y(ScriptValue* r, Self, Self, int, ScriptValue* a) { RegionFind(r, a, &CDS_Grid::RegionValueY); }
void ds_grid_value_disk_exists(ScriptValue* r, Self, Self, int, ScriptValue* a) {
    DiskFind(r, a, &CDS_Grid::DiskValueExists);
}
void ds_grid_value_disk_x(ScriptValue* r, Self, Self, int, ScriptValue* a) { DiskFind(r, a, &CDS_Grid::DiskValueX); }
void ds_grid_value_disk_y(ScriptValue* r, Self, Self, int, ScriptValue* a) { DiskFind(r, a, &CDS_Grid::DiskValueY); }

void ds_grid_shuffle(ScriptValue*, Self, Self, int, ScriptValue* args) {
    if (CDS_Grid* grid = GridArg(args)) grid->Shuffle();
}

void ds_grid_write(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    // The text goes straight from the grid into the result, and nothing is released here.
    if (CDS_Grid* grid = GridArg(args)) Result_TakeText(result, grid->WriteToString());
}

void ds_grid_read(ScriptValue*, Self, Self, int, ScriptValue* args) {
    // Reading fills a grid that already exists; none is created, so the script must call
    // ds_grid_create first. On a bad index the text argument is not looked at.
    if (CDS_Grid* grid = GridArg(args)) grid->ReadFromString(Arg_Text(args, 1));
}

// Acts only on exactly three real arguments; anything else is ignored
// without a report. The index and the column are truncated.
void ds_grid_sort(ScriptValue*, Self, Self, int argc, ScriptValue* args) {
    // The registered guard stops only calls with fewer than three arguments, so a call with four
    // gets this far and is turned away here.
    if (argc != 3) return;
    for (int i = 0; i < 3; i++) {
        // The kinds are tested before the index is read, so a text argument ends the call before
        // any lookup or report.
        if (args[i].kind != VALUE_REAL) return;
    }
    CDS_Grid* grid = DS_CheckedContainer(DS_Grids, Arg_Trunc(args, 0));
    // The third argument becomes a direction: 1 gives 1, while 0 and 0.5 give -1, since the
    // comparison is strict.
    if (grid) grid->SortByColumn(Arg_Trunc(args, 1), args[2].real > 0.5 ? 1 : -1);
}

}  // namespace

// Each count is used twice: it is registered with the built-in and it is the minimum DS_Guarded
// demands. It must therefore cover the highest args index the function reads;
// ds_grid_set_grid_region reads up to args[7], so its count is 8. Keep the order of the entries,
// which is the order of registration.
void DS_RegisterGridBuiltins() {
    const DSBuiltinEntry entries[] = {
        DS_BUILTIN(ds_grid_create, 2),
        DS_BUILTIN(ds_grid_destroy, 1),
        DS_BUILTIN(ds_grid_copy, 2),
        DS_BUILTIN(ds_grid_resize, 3),
        DS_BUILTIN(ds_grid_width, 1),
        DS_BUILTIN(ds_grid_height, 1),
        DS_BUILTIN(ds_grid_clear, 2),
        DS_BUILTIN(ds_grid_set, 4),
        DS_BUILTIN(ds_grid_add, 4),
        DS_BUILTIN(ds_grid_multiply, 4),
        DS_BUILTIN(ds_grid_set_region, 6),
        DS_BUILTIN(ds_grid_add_region, 6),
        DS_BUILTIN(ds_grid_multiply_region, 6),
        DS_BUILTIN(ds_grid_set_disk, 5),
        DS_BUILTIN(ds_grid_add_disk, 5),
        DS_BUILTIN(ds_grid_multiply_disk, 5),
        DS_BUILTIN(ds_grid_set_grid_region, 8),
        DS_BUILTIN(ds_grid_add_grid_region, 8),
        DS_BUILTIN(ds_grid_multiply_grid_region, 8),
        DS_BUILTIN(ds_grid_get, 3),
        DS_BUILTIN(ds_grid_get_sum, 5),
        DS_BUILTIN(ds_grid_get_max, 5),
        DS_BUILTIN(ds_grid_get_min, 5),
        DS_BUILTIN(ds_grid_get_mean, 5),
        DS_BUILTIN(ds_grid_get_disk_sum, 4),
        DS_BUILTIN(ds_grid_get_disk_max, 4),
        DS_BUILTIN(ds_grid_get_disk_min, 4),
        DS_BUILTIN(ds_grid_get_disk_mean, 4),
        DS_BUILTIN(ds_grid_value_exists, 6),
        DS_BUILTIN(ds_grid_value_x, 6),
        DS_BUILTIN(ds_grid_value_y, 6),
        DS_BUILTIN(ds_grid_value_disk_exists, 5),
        DS_BUILTIN(ds_grid_value_disk_x, 5),
        DS_BUILTIN(ds_grid_value_disk_y, 5),
        DS_BUILTIN(ds_grid_shuffle, 1),
        DS_BUILTIN(ds_grid_write, 1),
        DS_BUILTIN(ds_grid_read, 2),
        DS_BUILTIN(ds_grid_sort, 3),
    };
    // The array overload supplies the length, so adding an entry needs no other change.
    DS_AddBuiltins(entries);
}
