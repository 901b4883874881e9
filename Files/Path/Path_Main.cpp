/*
 * Keeps the paths and their names in two parallel vectors and hands them out by index. Loading
 * sizes both vectors from the chunk and fills the slots record by record; adding and duplicating
 * append, deleting nulls a slot. Lookups by index go through Live, which turns away negative, too
 * large and emptied indices alike. Path_Init and Path_RegisterChunkReader pass functions of this
 * table to the drawing, form and constant code, which can then reach it through them.
 */
#include "Files/Path/Path_Main.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Base/String_Main.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Graphics/Graphics_DrawBuiltins.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Runner/Runner_Container.h"
#include "Platform/MemoryManager.h"

namespace {

// Both vectors have the same length, and slot i of one belongs to slot i of the other, so they
// must grow and clear together. Neither frees what it points to; Path_Delete and Path_FreeAll do.
struct PathTable {
    std::vector<CPath*> paths;  // owned; null for an empty slot
    std::vector<char*> names;   // tracked copies; null where none
};

PathTable& Table() {
    static PathTable table;
    return table;
}

// Five 4-byte fields at offsets 0 to 16, then three floats per point, so point 2 starts at 20 + 12
// * 2 = 44.
constexpr uint32_t PATH_RECORD_HEADER = 20;
constexpr uint32_t PATH_POINT_SIZE = 12;

char* NewPathName(int32_t index) {
    // The longest text takes 21 bytes: 9 characters of prefix, 11 of number and the terminator.
    char name[32];
    std::snprintf(name, sizeof name, "__newpath%d", index);
    return String_Duplicate(name);
}

bool Live(int32_t index) {
    const PathTable& table = Table();
    return index >= 0 && size_t(index) < table.paths.size() && table.paths[size_t(index)] != nullptr;
}

// One path record into a new path and its name; false (recorded in the
// reader) when it does not fit the chunk.
bool LoadRecord(const FormReader& chunk, uint32_t offset, CPath** path, char** name) {
    FormReader record = chunk.From(offset, "path record");
    FormText text = record.Text(0);
    int32_t kind = record.I32(4);
    uint32_t closed = record.U32(8);
    int32_t precision = record.I32(12);
    uint32_t count = record.U32(16);
    if (!record.Ok()) return false;
    // Runs before the vector is sized, so a corrupt count cannot ask for a huge allocation. The
    // first test also keeps the count within int32_t and the 32-bit offsets below from wrapping;
    // the product is taken in 64 bits.
    if (count > uint32_t(INT32_MAX) / PATH_POINT_SIZE || !record.Has(PATH_RECORD_HEADER, uint64_t(count) * PATH_POINT_SIZE))
        return record.Fail("the %u points of a path do not fit the chunk", count);
    std::vector<PathPoint> points(count);
    for (uint32_t i = 0; i < count; i++) {
        uint32_t at = PATH_RECORD_HEADER + PATH_POINT_SIZE * i;
        points[i] = PathPoint{record.F32(at), record.F32(at + 4), record.F32(at + 8)};
    }
    // Nothing has been allocated for the slot yet, so a failed record leaves its path and name
    // null.
    if (!record.Ok()) return false;
    *path = new CPath();
    (*path)->SetAll(kind, closed != 0, precision, points.data(), static_cast<int32_t>(count));
    *name = text.Present() ? String_Duplicate(text.chars) : nullptr;
    return true;
}

bool ExistsForDrawing(int32_t index) { return Path_Exists(index); }

}  // namespace

void Path_Init() {
    Path_FreeAll();
    DrawPath_SetPathOperations(ExistsForDrawing, Path_Draw);
}

void Path_FreeAll() {
    PathTable& table = Table();
    for (CPath* path : table.paths) delete path;
    for (char* name : table.names) Memory_Free(name);
    table.paths.clear();
    table.names.clear();
}

bool Path_Load(const FormReader& chunk) {
    // The old table goes first, so it is lost even when the new chunk is refused.
    Path_FreeAll();
    FormList list = chunk.List(0, "PATH list");
    if (!chunk.Ok()) return false;
    PathTable& table = Table();
    // Null slots come first, so a list position is the path's index even where entries are
    // skipped, and Path_FreeAll can run halfway through the loop.
    table.paths.assign(list.count, nullptr);
    table.names.assign(list.count, nullptr);
    for (uint32_t i = 0; i < list.count; i++) {
        uint32_t offset = list.Offset(i);
        if (offset == 0) continue;
        if (!LoadRecord(chunk, offset, &table.paths[i], &table.names[i])) {
            Path_FreeAll();
            return false;
        }
    }
    return true;
}

void Path_RegisterChunkReader() {
    Form_RegisterChunkReader(Form_Tag("PATH"), Path_Load, Path_FreeAll);
    Constant_SetResourceFinder(CONSTANT_RESOURCE_PATH, Path_Find);
}

// Counts emptied slots too, so it bounds an index but does not promise a path.
int32_t Path_Count() { return static_cast<int32_t>(Table().paths.size()); }

bool Path_Exists(int32_t index) { return Live(index); }

CPath* Path_Get(int32_t index) { return Live(index) ? Table().paths[size_t(index)] : nullptr; }

const char* Path_GetName(int32_t index) {
    if (!Live(index)) return "<undefined>";
    const char* name = Table().names[size_t(index)];
    return name ? name : "";
}

int32_t Path_Find(const char* name) {
    if (!name) return -1;
    const PathTable& table = Table();
    for (size_t i = 0; i < table.paths.size(); i++) {
        if (table.paths[i] && table.names[i] && std::strcmp(table.names[i], name) == 0) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t Path_Add() {
    PathTable& table = Table();
    int32_t index = static_cast<int32_t>(table.paths.size());
    table.paths.push_back(new CPath());
    table.names.push_back(NewPathName(index));
    return index;
}

int32_t Path_Duplicate(int32_t index) {
    if (!Live(index)) return -1;
    // May reallocate both vectors, so the source is looked up by index again afterwards.
    int32_t copy = Path_Add();
    PathTable& table = Table();
    table.paths[size_t(copy)]->Assign(*table.paths[size_t(index)]);
    return copy;
}

bool Path_Delete(int32_t index) {
    if (!Live(index)) return false;
    PathTable& table = Table();
    delete table.paths[size_t(index)];
    Memory_Free(table.names[size_t(index)]);
    table.paths[size_t(index)] = nullptr;
    table.names[size_t(index)] = nullptr;
    return true;
}

bool Path_Assign(int32_t target, int32_t source) {
    PathTable& table = Table();
    // The source must be a path, the target only a slot inside the table.
    if (!Live(source) || target < 0 || size_t(target) >= table.paths.size()) return false;
    if (target == source) {
        Error_ShowReport("ERROR: Can not assign a path to itself!", false);
        return false;
    }
    if (!table.paths[size_t(target)]) {
        table.paths[size_t(target)] = new CPath();
        // A deleted slot lost its name; the path made in it is named as a
        // new one would be, so it can be found by name again.
        Memory_Free(table.names[size_t(target)]);
        table.names[size_t(target)] = NewPathName(target);
    }
    table.paths[size_t(target)]->Assign(*table.paths[size_t(source)]);
    return true;
}

void Path_Draw(int32_t index, float x, float y, bool absolute) {
    if (const CPath* path = Path_Get(index)) path->Draw(x, y, absolute);
}
