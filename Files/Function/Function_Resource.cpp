// The resource family's registrar, and its script, time-line, object, room
// and asset parts.
#include "Files/Function/Function_Resource.h"

#include "Files/Background/Background_Main.h"
#include "Files/Base/Console_Class.h"
#include "Files/Base/Error_Main.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Code/Code_Main.h"
#include "Files/Font/Font_Main.h"
#include "Files/Function/Function_ResourceInternal.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Events.h"
#include "Files/Object/Object_Main.h"
#include "Files/Path/Path_Functions.h"
#include "Files/Path/Path_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Script/Script_Class.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Timeline/Timeline_Main.h"
#include "Platform/MemoryManager.h"

namespace {

using Args = ScriptValue*;

// Rounds the argument, while some handlers below use Arg_Trunc instead: 2.7 names entry 3 here and
// entry 2 there. Keep the two apart when changing a handler.
int32_t Index(const ScriptValue* args, int i) { return Arg_Round(args, i); }
void Report(const char* message) { Error_ShowReport(message, false); }

// ---- Scripts ------------------------------------------------------------------------

// The index and at most 15 script arguments.
constexpr int SCRIPT_EXECUTE_VALUES = 16;

void ScriptExists(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    Result_Real(result, Script_Exists(Index(args, 0)) ? 1 : 0);
}
void ScriptName(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    Result_Text(result, Script_GetName(Index(args, 0)));
}
// Existence is tested before the script is fetched. The text from GetText is handed over to
// result, which then owns it; a missing script or a script without text answers "".
void ScriptText(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    const CScript* script = Script_Exists(Index(args, 0)) ? Script_Get(Index(args, 0)) : nullptr;
    char* text = script ? script->GetText() : nullptr;
    if (text) Result_TakeText(result, text);
    else Result_Text(result, "");
}

// Runs a script by index with the remaining values as its arguments. The arguments are copied, the
// script runs into a local result, an error it raised is reported, and only then is result
// replaced.
void ScriptExecute(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc, Args args) {
    // The argument count is open for this built-in, so argc is tested before args[0] is touched.
    // The index must be a real; a string such as "3" is refused.
    if (argc < 1 || !Value_IsReal(&args[0]) || !Script_Exists(Index(args, 0))) {
        Report("Trying to execute non-existing script.");
        return;
    }
    // Values beyond the limit are dropped without a report: argc 20 passes 15 arguments, argc 1
    // passes none.
    int count = (argc < SCRIPT_EXECUTE_VALUES ? argc : SCRIPT_EXECUTE_VALUES) - 1;
    ScriptValue arguments[SCRIPT_EXECUTE_VALUES - 1] = {};
    // The script works on these copies, which are freed at the end of this function; the array
    // starts zeroed, so the unused places hold nothing to free.
    for (int i = 0; i < count; i++) Value_Copy(&arguments[i], &args[1 + i]);
    ScriptArgumentBlock block{count, arguments};
    ScriptValue local{};
    // The count is a global, and a script may itself call script_execute. Saving it here and
    // restoring it after the run gives the outer script its own count back.
    int32_t saved_count = ScriptArguments_Count;
    ScriptArguments_Count = count;
    Script_Run(Index(args, 0), self, other, count, &local, &block);
    ScriptArguments_Count = saved_count;
    // The flag is cleared before the report, so this error is not still pending once the function
    // returns. The code then carries on: the result is still delivered and the copies are still
    // freed.
    if (Code_ErrorFlag) {
        Code_ErrorFlag = false;
        Report(Code_ErrorText ? Code_ErrorText : "");
    }
    // The old contents of result are released before the copy, and the local value after it, so
    // neither is leaked.
    Value_Free(result);
    Value_Copy(result, &local);
    Value_Free(&local);
    for (int i = 0; i < count; i++) Value_Free(&arguments[i]);
}

// ---- Time lines ---------------------------------------------------------------------

void TimeLineExists(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    Result_Real(result, TimeLine_Exists(Index(args, 0)) ? 1 : 0);
}
void TimeLineName(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    Result_Text(result, TimeLine_GetName(Index(args, 0)));
}
void TimeLineAdd(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args) {
    Result_Real(result, TimeLine_Add());
}
void TimeLineDelete(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    // The 0 set here is the answer for a missing time line, which is also reported. ObjectDelete
    // follows the same pattern: 1 only when the deletion itself succeeds.
    Result_Real(result, 0);
    if (!TimeLine_Exists(Index(args, 0))) {
        Report("Trying to delete non-existing timeline.");
        return;
    }
    Result_Real(result, TimeLine_Delete(Index(args, 0)) ? 1 : 0);
}
// The second argument names the moment to remove. A missing time line is passed over without a
// report, unlike in TimeLineDelete.
void TimeLineMomentClear(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    if (TimeLine_Exists(Index(args, 0))) TimeLine_DeleteMoment(Index(args, 0), Index(args, 1));
}
// Still registered so that scripts naming it find a function, but it only writes a line to the
// debug console; no moment is added and no result is set.
void TimeLineMomentAdd(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args) {
    Console_Debug->Output("timeline_moment_add :: deprecated function\n");
}

// ---- Objects ------------------------------------------------------------------------

CObjectDef* NamedObject(const ScriptValue* args, int i) { return Object_Get(Index(args, i)); }

void ObjectExists(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    Result_Real(result, Object_Exists(Index(args, 0)) ? 1 : 0);
}
void ObjectName(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    Result_Text(result, Object_GetName(Index(args, 0)));
}

// One handler serves all the object_get_ built-ins; Field picks the value out of the definition
// and is fixed at compile time. A missing object answers -1 without a report, and sprite, mask and
// parent can hold -1 themselves, so that answer alone does not prove the object is missing.
template <double (*Field)(const CObjectDef&)>
void ObjectGetter(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    Result_Real(result, -1);
    if (const CObjectDef* object = NamedObject(args, 0)) Result_Real(result, Field(*object));
}
double Sprite(const CObjectDef& o) { return o.spriteIndex; }
// Flag bits are turned into exactly 1 or 0; the masked value itself would depend on the position
// of the bit.
double Solid(const CObjectDef& o) { return (o.flags & OBJECT_FLAG_SOLID) ? 1 : 0; }
double Visible(const CObjectDef& o) { return (o.flags & OBJECT_FLAG_VISIBLE) ? 1 : 0; }
double Depth(const CObjectDef& o) { return o.depth; }
double Persistent(const CObjectDef& o) { return (o.flags & OBJECT_FLAG_PERSISTENT) ? 1 : 0; }
double Mask(const CObjectDef& o) { return o.maskIndex; }
double Parent(const CObjectDef& o) { return o.parentIndex; }
double Physics(const CObjectDef& o) { return o.usesPhysics ? 1 : 0; }

// Answers -1 for a missing object, else 1 or 0. The walk starts at the parent, so an object does
// not count as its own ancestor. If object 5 has parent 3 and 3 has parent 1, asking for 1
// compares 3, moves up, compares 1 and answers 1.
void ObjectIsAncestor(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    const CObjectDef* object = NamedObject(args, 0);
    if (!object) {
        Result_Real(result, -1);
        return;
    }
    int32_t ancestor = Index(args, 1);
    bool found = false;
    // Chains never loop; the bound only keeps a damaged table from hanging.
    int32_t steps = 0;
    for (int32_t parent = object->parentIndex; !found && steps <= Object_Count; steps++) {
        if (parent == ancestor) found = true;
        const CObjectDef* next = Object_Get(parent);
        // A parent index that names no object ends the chain; this is the normal way out at the
        // top, where the index is -1.
        if (!next) break;
        parent = next->parentIndex;
    }
    Result_Real(result, found ? 1 : 0);
}

// Sets or clears one bit of the object's definition, chosen by the template argument, and leaves
// the other flags alone. A missing object is ignored.
template <uint32_t Bit>
void ObjectSetFlag(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    CObjectDef* object = NamedObject(args, 0);
    if (!object) return;
    if (Arg_Flag(args, 1)) object->flags |= Bit;
    else object->flags &= ~Bit;
}
void ObjectSetSprite(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    if (CObjectDef* object = NamedObject(args, 0)) object->spriteIndex = Index(args, 1);
}
void ObjectSetMask(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    if (CObjectDef* object = NamedObject(args, 0)) object->maskIndex = Index(args, 1);
}
void ObjectSetDepth(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    if (!NamedObject(args, 0)) return;
    if (CObjectDef* object = Object_Get(Arg_Trunc(args, 0))) object->depth = Arg_Trunc(args, 1);
}

// The instances of an object and its descendants also stand in the lists of
// the object's ancestors; a new parent moves them to the new ancestors.
void LeaveAncestors(CObjectDef* object) {
    // Follows the parent chain once for every instance in the object's recursive list. It reads
    // the current parentIndex, so it must run before the parent changes; afterwards the old
    // ancestors could no longer be reached and would keep the instances. The object's own list is
    // only read, which keeps the node walk valid while the ancestors' lists shrink.
    for (auto* node = object->instancesRecursive.head; node; node = node->next) {
        for (int32_t index = object->parentIndex, steps = 0; index >= 0 && steps <= Object_Count; steps++) {
            CObjectDef* ancestor = Object_Get(index);
            if (!ancestor) break;
            ancestor->instancesRecursive.Remove(node->item);
            index = ancestor->parentIndex;
        }
    }
}
// The mirror of LeaveAncestors, to be run after the new parent is stored. Each instance is added
// once to every object on the new chain; with parent -1 the inner loop ends at once and nothing is
// added.
void JoinAncestors(CObjectDef* object) {
    for (auto* node = object->instancesRecursive.head; node; node = node->next) {
        for (int32_t index = object->parentIndex, steps = 0; index >= 0 && steps <= Object_Count; steps++) {
            CObjectDef* ancestor = Object_Get(index);
            if (!ancestor) break;
            ancestor->instancesRecursive.Add(node->item);
            index = ancestor->parentIndex;
        }
    }
}

// All checks come before the first change, so a refused parent leaves both the relation and the
// instance lists as they were. A missing object is ignored, while a missing parent is reported.
void ObjectSetParent(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    int32_t index = Arg_Trunc(args, 0), parent = Arg_Trunc(args, 1);
    CObjectDef* object = Object_Get(index);
    if (!object) return;
    // A negative parent means none. It skips these checks and is stored as -1 whatever its value,
    // so -4 and -1 do the same.
    if (parent >= 0) {
        const CObjectDef* parent_object = Object_Get(parent);
        if (!parent_object) {
            Report("Setting a non-existing parent.");
            return;
        }
        // If 7 is a child of 4, giving 4 the parent 7 would close a loop, so it is refused; so is
        // an object as its own parent. The upward walks in this code rely on chains that end.
        if (parent == index || Object_IsChildOf(parent_object, index)) {
            Report("Creating a cycle in the parent relation.");
            return;
        }
    }
    // The order matters: the old ancestors are left while parentIndex still names the old parent,
    // then the parent is switched, then the new ancestors are joined.
    LeaveAncestors(object);
    Object_SetParent(index, parent < 0 ? -1 : parent);
    JoinAncestors(object);
    // The object lists are built again after a change of parent, as they are after an event is
    // cleared in ObjectEventClear.
    ObjectLists_Build();
}

void ObjectAdd(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args) { Result_Real(result, Object_Add()); }
void ObjectDelete(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    Result_Real(result, 0);
    if (!NamedObject(args, 0)) {
        Report("Trying to delete non-existing object.");
        return;
    }
    Result_Real(result, Object_Delete(Index(args, 0)) ? 1 : 0);
}
void ObjectEventClear(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    const CObjectDef* object = NamedObject(args, 0);
    // Without such an object or event there is nothing to clear, and the rebuild of the object
    // lists is saved.
    if (!object || !Object_GetEvent(object, Index(args, 1), Index(args, 2))) return;
    Event_Clear(Index(args, 0), Index(args, 1), Index(args, 2));
    ObjectLists_Build();
}
void ObjectEventAdd(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args) {
    Console_Debug->Output("object_event_add :: deprecated function\n");
}

// ---- Rooms --------------------------------------------------------------------------

CRoom* NamedRoom(const ScriptValue* args, int i) { return Room_Get(Index(args, i)); }
// Bounds the layer index of room_set_background as well as the view index of room_set_view: 0 to 7
// are accepted.
constexpr int32_t ROOM_LAYERS = 8;

void RoomExists(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    Result_Real(result, Room_Exists(Index(args, 0)) ? 1 : 0);
}
void RoomName(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    Result_Text(result, Room_GetName(Index(args, 0)));
}
// This and the other room setters write to the CRoom found by index and ignore a room that does
// not exist, without a report.
void RoomSetWidth(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    if (CRoom* room = NamedRoom(args, 0)) room->width = Index(args, 1);
}
void RoomSetHeight(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    if (CRoom* room = NamedRoom(args, 0)) room->height = Index(args, 1);
}
// Gives null for a value that is not a string. The text still belongs to the argument, so whoever
// keeps it must make a copy, as RoomSetCode does.
const char* TextOrNull(const ScriptValue* args, int i) { return Value_IsString(&args[i]) ? args[i].text : nullptr; }
void RoomSetCaption(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    if (CRoom* room = NamedRoom(args, 0)) CRoom_SetCaption(room, TextOrNull(args, 1));
}
void RoomSetPersistent(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    if (CRoom* room = NamedRoom(args, 0)) room->persistent = Arg_Flag(args, 1);
}
void RoomSetCode(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    CRoom* room = NamedRoom(args, 0);
    if (!room) return;
    const char* text = TextOrNull(args, 1);
    // The room owns its code text, so the old block is freed before the pointer is replaced. A
    // value without text leaves the room with null, which removes the code.
    Memory_Free(room->creationCodeText);
    room->creationCodeText = text ? String_Duplicate(text) : nullptr;
}
void RoomSetBackgroundColour(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    CRoom* room = NamedRoom(args, 0);
    if (!room) return;
    // The rounded number is kept as a bit pattern, so -1 becomes 0xFFFFFFFF.
    room->colour = static_cast<uint32_t>(Index(args, 1));
    room->showColour = Arg_Flag(args, 2);
}
void RoomSetBackground(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    CRoom* room = NamedRoom(args, 0);
    int32_t layer = Index(args, 1);
    // The range check has to precede the array access below; a layer such as 8 or -1 is ignored
    // without a report.
    if (!room || layer < 0 || layer >= ROOM_LAYERS) return;
    RoomBackground& b = room->backgrounds[layer];
    b.visible = Arg_Flag(args, 2);
    b.foreground = Arg_Flag(args, 3);
    b.backgroundIndex = Index(args, 4);
    b.x = static_cast<float>(Arg_Real(args, 5));
    b.y = static_cast<float>(Arg_Real(args, 6));
    b.tileHorizontal = Arg_Flag(args, 7);
    b.tileVertical = Arg_Flag(args, 8);
    // This built-in has no scale arguments, so both scales are set back to 1, replacing any the
    // layer had before.
    b.xScale = b.yScale = 1.0f;
    b.hspeed = static_cast<float>(Arg_Real(args, 9));
    b.vspeed = static_cast<float>(Arg_Real(args, 10));
    b.alpha = static_cast<float>(Arg_Real(args, 11));
}
// Replaces the settings of one view from the fourteen values after the room and the view number.
// Positions, sizes, borders and speeds are all rounded to whole numbers here, whereas
// room_set_background keeps its positions and speeds fractional.
void RoomSetView(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    CRoom* room = NamedRoom(args, 0);
    int32_t view = Index(args, 1);
    if (!room || view < 0 || view >= ROOM_LAYERS) return;
    RoomView& v = room->views[view];
    v.visible = Arg_Flag(args, 2);
    v.viewX = Index(args, 3);
    v.viewY = Index(args, 4);
    v.viewWidth = Index(args, 5);
    v.viewHeight = Index(args, 6);
    v.portX = Index(args, 7);
    v.portY = Index(args, 8);
    v.portWidth = Index(args, 9);
    v.portHeight = Index(args, 10);
    v.hborder = Index(args, 11);
    v.vborder = Index(args, 12);
    v.hspeed = Index(args, 13);
    v.vspeed = Index(args, 14);
    v.followedObject = Index(args, 15);
}
void RoomSetViewEnabled(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    if (CRoom* room = NamedRoom(args, 0)) room->viewsEnabled = Arg_Flag(args, 1);
}
void RoomAdd(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args) { Result_Real(result, Room_Add()); }
void RoomDuplicate(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    // Stays the answer when the source room does not exist; that case is also reported.
    Result_Real(result, 0);
    if (!Room_Exists(Index(args, 0))) {
        Report("Trying to duplicate non-existing room.");
        return;
    }
    Result_Real(result, Room_Duplicate(Index(args, 0)));
}
// Room_Assign judges both indices itself; its failure is only reported, and no result is set.
void RoomAssign(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    if (!Room_Assign(Index(args, 0), Index(args, 1))) Report("Error assigning a room.");
}
// Adds an instance to the room's template. The room and object indices are truncated, the position
// keeps its fraction. A missing room answers -1 without a report.
void RoomInstanceAdd(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    Result_Real(result, -1);
    int32_t room = Arg_Trunc(args, 0);
    if (!Room_Exists(room)) return;
    Result_Real(result, Room_AddTemplateInstance(room, static_cast<float>(Arg_Real(args, 1)),
                                                 static_cast<float>(Arg_Real(args, 2)), Arg_Trunc(args, 3)));
}
void RoomInstanceClear(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    if (Room_Exists(Index(args, 0))) Room_ClearTemplateInstances(Index(args, 0));
}
void RoomTileAdd(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    Result_Real(result, -1);
    // The background is checked before the room: a missing background is reported, a missing room
    // is not, and both answer -1.
    if (!Background_Exists(Index(args, 1))) {
        Report("Background does not exist.");
        return;
    }
    if (!Room_Exists(Index(args, 0))) return;
    // The seven numbers after the background are rounded to whole ones, and the last three
    // parameters are constants, since this form has no arguments for them. RoomTileAddExt is the
    // form that takes scales and alpha from the script.
    Result_Real(result, Room_AddTemplateTile(Index(args, 0), Index(args, 1), Index(args, 2), Index(args, 3),
                                             Index(args, 4), Index(args, 5), Index(args, 6), Index(args, 7),
                                             Index(args, 8), 1.0f, 1.0f, 0xFFFFFFFFu));
}
void RoomTileAddExt(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    Result_Real(result, -1);
    if (!Background_Exists(Index(args, 1))) {
        Report("Background does not exist.");
        return;
    }
    CRoom* room = NamedRoom(args, 0);
    if (!room) return;
    // Zeroed first, so that fields not set below have a defined value. Position, depth, scales and
    // alpha keep their fractions: an x of 10.5 stays 10.5 here, while room_tile_add rounds it.
    RoomTile tile{};
    tile.backgroundIndex = Index(args, 1);
    tile.sourceLeft = Index(args, 2);
    tile.sourceTop = Index(args, 3);
    tile.sourceWidth = Index(args, 4);
    tile.sourceHeight = Index(args, 5);
    tile.x = static_cast<float>(Arg_Real(args, 6));
    tile.y = static_cast<float>(Arg_Real(args, 7));
    tile.depth = static_cast<float>(Arg_Real(args, 8));
    tile.xScale = static_cast<float>(Arg_Real(args, 9));
    tile.yScale = static_cast<float>(Arg_Real(args, 10));
    tile.alpha = static_cast<float>(Arg_Real(args, 11));
    // Blend and visibility have no argument in this built-in, and the zeros from the initialiser
    // would mean no colour and a hidden tile, so both are set by hand.
    tile.blend = 0xFFFFFFFFu;
    tile.visible = true;
    Result_Real(result, Room_AddTile(room, tile));
}
void RoomTileClear(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    if (CRoom* room = NamedRoom(args, 0)) Room_ClearTiles(room);
}

// ---- Assets -------------------------------------------------------------------------

// A resource kind as asset_get_type numbers it, and its lookup by name.
struct AssetKind {
    // The number given to the script by asset_get_type. Two entries of the order table may share
    // it, as the two sound lookups do.
    int32_t type;
    // Gives the index, or a negative number when the name is unknown; 0 is a valid index.
    int32_t (*find)(const char* name);
};

// The finder is fetched at each call and may not be set. The -1 then reads as not found, so the
// search simply moves on to the next entry.
int32_t FindLegacySound(const char* name) {
    ConstantResourceFinder finder = Constant_GetResourceFinder(CONSTANT_RESOURCE_SOUND);
    return finder ? finder(name) : -1;
}

// The order in which asset_get_index looks (the run-time compiler's order).
const AssetKind INDEX_ORDER[] = {
    {0, Object_Find}, {1, Sprite_Find}, {2, FindLegacySound}, {2, Audio_FindByName}, {4, Background_Find},
    {5, Path_Find},   {7, Font_Find},   {8, TimeLine_Find},   {6, Script_Find},      {3, Room_Find},
};

// The name argument, or null when the call does not have exactly one string
// with text.
const char* AssetName(int argc, const ScriptValue* args) {
    // The tests run from left to right, so args[0] is read only once argc is known to be 1, and
    // the first character only once the text is known not to be null.
    if (argc != 1 || !Value_IsString(&args[0]) || !args[0].text || !args[0].text[0]) return nullptr;
    return args[0].text;
}

// Tries each kind in table order and answers with the first index found. If an object and a sprite
// share a name, the object's index is returned, because its entry comes first.
void AssetGetIndex(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, Args args) {
    Result_Real(result, -1);
    const char* name = AssetName(argc, args);
    if (!name) return;
    for (const AssetKind& kind : INDEX_ORDER) {
        int32_t index = kind.find(name);
        if (index >= 0) {
            Result_Real(result, index);
            return;
        }
    }
    // When no resource has the name, a constant of that name is tried. Its whole value is copied,
    // so the answer need not be a real; the -1 remains only if this fails as well.
    if (const ScriptValue* constant = Constant_Find(name)) {
        Value_Free(result);
        Value_Copy(result, constant);
    }
}

// Runs the same search in the same order as AssetGetIndex, so both speak of the same resource when
// a name is used twice. A name found at the sprite entry answers 1, at the script entry 6.
// Constants are not looked up, so asset_get_index may give a value for a name whose type is -1.
void AssetGetType(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, Args args) {
    Result_Real(result, -1);
    const char* name = AssetName(argc, args);
    if (!name) return;
    for (const AssetKind& kind : INDEX_ORDER) {
        if (kind.find(name) >= 0) {
            Result_Real(result, kind.type);
            return;
        }
    }
}

// The handlers listed with RESOURCE_FIXED ignore argc and rely on the count given here.
// script_execute is entered bare because its count varies, and it checks argc itself. Two names
// may share a handler, as script_name and script_get_name do.
const BuiltinRegistration SCRIPT_BUILTINS[] = {
    RESOURCE_FIXED("script_name", ScriptName, 1),
    RESOURCE_FIXED("script_exists", ScriptExists, 1),
    RESOURCE_FIXED("script_get_name", ScriptName, 1),
    RESOURCE_FIXED("script_get_text", ScriptText, 1),
    {"script_execute", ScriptExecute, BUILTIN_ANY_ARGUMENTS},
};

const BuiltinRegistration TIMELINE_BUILTINS[] = {
    RESOURCE_FIXED("timeline_name", TimeLineName, 1),
    RESOURCE_FIXED("timeline_exists", TimeLineExists, 1),
    RESOURCE_FIXED("timeline_get_name", TimeLineName, 1),
    RESOURCE_FIXED("timeline_add", TimeLineAdd, 0),
    RESOURCE_FIXED("timeline_delete", TimeLineDelete, 1),
    RESOURCE_FIXED("timeline_moment_clear", TimeLineMomentClear, 2),
    RESOURCE_FIXED("timeline_moment_add", TimeLineMomentAdd, 3),
};

// The getters and flag setters are instances of the two templates above. A further field needs
// only a small reader function and a line here.
const BuiltinRegistration OBJECT_BUILTINS[] = {
    RESOURCE_FIXED("object_name", ObjectName, 1),
    RESOURCE_FIXED("object_exists", ObjectExists, 1),
    RESOURCE_FIXED("object_get_name", ObjectName, 1),
    RESOURCE_FIXED("object_get_sprite", ObjectGetter<Sprite>, 1),
    RESOURCE_FIXED("object_get_solid", ObjectGetter<Solid>, 1),
    RESOURCE_FIXED("object_get_visible", ObjectGetter<Visible>, 1),
    RESOURCE_FIXED("object_get_depth", ObjectGetter<Depth>, 1),
    RESOURCE_FIXED("object_get_persistent", ObjectGetter<Persistent>, 1),
    RESOURCE_FIXED("object_get_mask", ObjectGetter<Mask>, 1),
    RESOURCE_FIXED("object_get_parent", ObjectGetter<Parent>, 1),
    RESOURCE_FIXED("object_get_physics", ObjectGetter<Physics>, 1),
    RESOURCE_FIXED("object_is_ancestor", ObjectIsAncestor, 2),
    RESOURCE_FIXED("object_set_sprite", ObjectSetSprite, 2),
    RESOURCE_FIXED("object_set_solid", ObjectSetFlag<OBJECT_FLAG_SOLID>, 2),
    RESOURCE_FIXED("object_set_visible", ObjectSetFlag<OBJECT_FLAG_VISIBLE>, 2),
    RESOURCE_FIXED("object_set_depth", ObjectSetDepth, 2),
    RESOURCE_FIXED("object_set_persistent", ObjectSetFlag<OBJECT_FLAG_PERSISTENT>, 2),
    RESOURCE_FIXED("object_set_mask", ObjectSetMask, 2),
    RESOURCE_FIXED("object_set_parent", ObjectSetParent, 2),
    RESOURCE_FIXED("object_add", ObjectAdd, 0),
    RESOURCE_FIXED("object_delete", ObjectDelete, 1),
    RESOURCE_FIXED("object_event_clear", ObjectEventClear, 3),
    RESOURCE_FIXED("object_event_add", ObjectEventAdd, 4),
};

// Each count must cover the highest argument its handler reads: RoomSetView reads up to args[15]
// and so needs 16, RoomSetBackground up to args[11] and so needs 12.
const BuiltinRegistration ROOM_BUILTINS[] = {
    RESOURCE_FIXED("room_name", RoomName, 1),
    RESOURCE_FIXED("room_exists", RoomExists, 1),
    RESOURCE_FIXED("room_get_name", RoomName, 1),
    RESOURCE_FIXED("room_set_width", RoomSetWidth, 2),
    RESOURCE_FIXED("room_set_height", RoomSetHeight, 2),
    RESOURCE_FIXED("room_set_caption", RoomSetCaption, 2),
    RESOURCE_FIXED("room_set_persistent", RoomSetPersistent, 2),
    RESOURCE_FIXED("room_set_code", RoomSetCode, 2),
    RESOURCE_FIXED("room_set_background_color", RoomSetBackgroundColour, 3),
    RESOURCE_FIXED("room_set_background", RoomSetBackground, 12),
    RESOURCE_FIXED("room_set_view", RoomSetView, 16),
    RESOURCE_FIXED("room_set_view_enabled", RoomSetViewEnabled, 2),
    RESOURCE_FIXED("room_add", RoomAdd, 0),
    RESOURCE_FIXED("room_duplicate", RoomDuplicate, 1),
    RESOURCE_FIXED("room_assign", RoomAssign, 2),
    RESOURCE_FIXED("room_instance_add", RoomInstanceAdd, 4),
    RESOURCE_FIXED("room_instance_clear", RoomInstanceClear, 1),
    RESOURCE_FIXED("room_tile_add", RoomTileAdd, 9),
    RESOURCE_FIXED("room_tile_add_ext", RoomTileAddExt, 12),
    RESOURCE_FIXED("room_tile_clear", RoomTileClear, 1),
};

// Entered without RESOURCE_FIXED, so the handlers see the real argument count; AssetName turns a
// wrong one into the answer -1.
const BuiltinRegistration ASSET_BUILTINS[] = {
    {"asset_get_index", AssetGetIndex, 1},
    {"asset_get_type", AssetGetType, 1},
};

}  // namespace

// Registers the families one after another. Those with a registrar of their own are called in
// their place among the tables, so the path built-ins stand between scripts and time lines.
void InitResourceFunctions() {
    Resource_RegisterSprites();
    Resource_RegisterBackgrounds();
    Resource_RegisterSounds();
    Resource_RegisterFonts();
    Resource_RegisterAll(SCRIPT_BUILTINS);
    Path_RegisterBuiltins();
    Resource_RegisterAll(TIMELINE_BUILTINS);
    Resource_RegisterAll(OBJECT_BUILTINS);
    Resource_RegisterAll(ROOM_BUILTINS);
    Resource_RegisterAll(ASSET_BUILTINS);
}
