// The global built-in variables of the current room's colour, its eight
// background layers and its eight views (background_color ... view_surface_id).
// An index outside 0..7 selects layer or view 0. Without a current room the
// variables read 0 and writes change nothing.
#include "Files/Background/Background_Class.h"
#include "Files/Background/Background_Main.h"
#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Room/Room_Class.h"
#include "Files/Variable/Variable_Builtin.h"
#include "Files/Variable/Variable_BuiltinConvert.h"
#include "Files/Variable/Variable_BuiltinInit.h"

namespace {

constexpr int32_t ROOM_LAYER_COUNT = 8;

RoomBackground* Layer(int32_t index) {
    return Run_Room ? &Run_Room->backgrounds[Builtin_Element(index, ROOM_LAYER_COUNT)] : nullptr;
}
RoomView* View(int32_t index) {
    return Run_Room ? &Run_Room->views[Builtin_Element(index, ROOM_LAYER_COUNT)] : nullptr;
}

// ---- the room's own colour and view switch

bool GetColour(CObjectInstance*, int32_t, ScriptValue* out) {
    return Builtin_GiveReal(out, Run_Room ? Run_Room->colour : 0);
}
bool SetColour(CObjectInstance*, int32_t, const ScriptValue* value) {
    if (Run_Room) Run_Room->colour = static_cast<uint32_t>(Builtin_Round(value));
    return true;
}
template <bool CRoom::*Field>
bool GetRoomFlag(CObjectInstance*, int32_t, ScriptValue* out) {
    return Builtin_GiveReal(out, Run_Room && Run_Room->*Field ? 1 : 0);
}
template <bool CRoom::*Field>
bool SetRoomFlag(CObjectInstance*, int32_t, const ScriptValue* value) {
    if (Run_Room) Run_Room->*Field = Builtin_Flag(value);
    return true;
}

// ---- fields of a layer or a view, by kind of field

template <typename Record, Record* (*Select)(int32_t), bool Record::*Field>
bool GetFlag(CObjectInstance*, int32_t index, ScriptValue* out) {
    Record* record = Select(index);
    return Builtin_GiveReal(out, record && record->*Field ? 1 : 0);
}
template <typename Record, Record* (*Select)(int32_t), bool Record::*Field>
bool SetFlag(CObjectInstance*, int32_t index, const ScriptValue* value) {
    if (Record* record = Select(index)) record->*Field = Builtin_Flag(value);
    return true;
}
template <typename Record, Record* (*Select)(int32_t), float Record::*Field>
bool GetFloat(CObjectInstance*, int32_t index, ScriptValue* out) {
    Record* record = Select(index);
    return Builtin_GiveReal(out, record ? record->*Field : 0);
}
template <typename Record, Record* (*Select)(int32_t), float Record::*Field>
bool SetFloat(CObjectInstance*, int32_t index, const ScriptValue* value) {
    if (Record* record = Select(index)) record->*Field = Builtin_Float(value);
    return true;
}
template <typename Record, Record* (*Select)(int32_t), typename Number, Number Record::*Field>
bool GetNumber(CObjectInstance*, int32_t index, ScriptValue* out) {
    Record* record = Select(index);
    return Builtin_GiveReal(out, record ? static_cast<double>(record->*Field) : 0);
}
template <typename Record, Record* (*Select)(int32_t), typename Number, Number Record::*Field>
bool SetRounded(CObjectInstance*, int32_t index, const ScriptValue* value) {
    if (Record* record = Select(index)) record->*Field = static_cast<Number>(Builtin_Round(value));
    return true;
}

using B = RoomBackground;
using V = RoomView;

// The size of the background a layer names; 0 when it names none.
template <bool Height>
bool GetLayerSize(CObjectInstance*, int32_t index, ScriptValue* out) {
    RoomBackground* layer = Layer(index);
    CBackground* background = layer ? Background_Get(layer->backgroundIndex) : nullptr;
    return Builtin_GiveReal(out, background ? (Height ? background->height : background->width) : 0);
}

bool GetViewCurrent(CObjectInstance*, int32_t, ScriptValue* out) {
    return Builtin_GiveReal(out, RoomDraw_GetCurrentView());
}

}  // namespace

void BuiltinVariable_RegisterRoomLayerVars() {
    BuiltinVariable_Add("background_color", GetColour, SetColour);
    BuiltinVariable_Add("background_showcolor", GetRoomFlag<&CRoom::showColour>, SetRoomFlag<&CRoom::showColour>);
    BuiltinVariable_Add("background_visible", GetFlag<B, Layer, &B::visible>, SetFlag<B, Layer, &B::visible>);
    BuiltinVariable_Add("background_foreground", GetFlag<B, Layer, &B::foreground>, SetFlag<B, Layer, &B::foreground>);
    BuiltinVariable_Add("background_index", GetNumber<B, Layer, int32_t, &B::backgroundIndex>,
                        SetRounded<B, Layer, int32_t, &B::backgroundIndex>);
    BuiltinVariable_Add("background_x", GetFloat<B, Layer, &B::x>, SetFloat<B, Layer, &B::x>);
    BuiltinVariable_Add("background_y", GetFloat<B, Layer, &B::y>, SetFloat<B, Layer, &B::y>);
    BuiltinVariable_Add("background_width", GetLayerSize<false>, nullptr);
    BuiltinVariable_Add("background_height", GetLayerSize<true>, nullptr);
    BuiltinVariable_Add("background_htiled", GetFlag<B, Layer, &B::tileHorizontal>, SetFlag<B, Layer, &B::tileHorizontal>);
    BuiltinVariable_Add("background_vtiled", GetFlag<B, Layer, &B::tileVertical>, SetFlag<B, Layer, &B::tileVertical>);
    BuiltinVariable_Add("background_xscale", GetFloat<B, Layer, &B::xScale>, SetFloat<B, Layer, &B::xScale>);
    BuiltinVariable_Add("background_yscale", GetFloat<B, Layer, &B::yScale>, SetFloat<B, Layer, &B::yScale>);
    BuiltinVariable_Add("background_hspeed", GetFloat<B, Layer, &B::hspeed>, SetFloat<B, Layer, &B::hspeed>);
    BuiltinVariable_Add("background_vspeed", GetFloat<B, Layer, &B::vspeed>, SetFloat<B, Layer, &B::vspeed>);
    BuiltinVariable_Add("background_blend", GetNumber<B, Layer, uint32_t, &B::blend>,
                        SetRounded<B, Layer, uint32_t, &B::blend>);
    BuiltinVariable_Add("background_alpha", GetFloat<B, Layer, &B::alpha>, SetFloat<B, Layer, &B::alpha>);

    BuiltinVariable_Add("view_enabled", GetRoomFlag<&CRoom::viewsEnabled>, SetRoomFlag<&CRoom::viewsEnabled>);
    BuiltinVariable_Add("view_current", GetViewCurrent, nullptr);
    BuiltinVariable_Add("view_visible", GetFlag<V, View, &V::visible>, SetFlag<V, View, &V::visible>);
    BuiltinVariable_Add("view_xview", GetNumber<V, View, int32_t, &V::viewX>, SetRounded<V, View, int32_t, &V::viewX>);
    BuiltinVariable_Add("view_yview", GetNumber<V, View, int32_t, &V::viewY>, SetRounded<V, View, int32_t, &V::viewY>);
    BuiltinVariable_Add("view_wview", GetNumber<V, View, int32_t, &V::viewWidth>,
                        SetRounded<V, View, int32_t, &V::viewWidth>);
    BuiltinVariable_Add("view_hview", GetNumber<V, View, int32_t, &V::viewHeight>,
                        SetRounded<V, View, int32_t, &V::viewHeight>);
    BuiltinVariable_Add("view_xport", GetNumber<V, View, int32_t, &V::portX>, SetRounded<V, View, int32_t, &V::portX>);
    BuiltinVariable_Add("view_yport", GetNumber<V, View, int32_t, &V::portY>, SetRounded<V, View, int32_t, &V::portY>);
    BuiltinVariable_Add("view_wport", GetNumber<V, View, int32_t, &V::portWidth>,
                        SetRounded<V, View, int32_t, &V::portWidth>);
    BuiltinVariable_Add("view_hport", GetNumber<V, View, int32_t, &V::portHeight>,
                        SetRounded<V, View, int32_t, &V::portHeight>);
    BuiltinVariable_Add("view_angle", GetFloat<V, View, &V::angle>, SetFloat<V, View, &V::angle>);
    BuiltinVariable_Add("view_hborder", GetNumber<V, View, int32_t, &V::hborder>,
                        SetRounded<V, View, int32_t, &V::hborder>);
    BuiltinVariable_Add("view_vborder", GetNumber<V, View, int32_t, &V::vborder>,
                        SetRounded<V, View, int32_t, &V::vborder>);
    BuiltinVariable_Add("view_hspeed", GetNumber<V, View, int32_t, &V::hspeed>, SetRounded<V, View, int32_t, &V::hspeed>);
    BuiltinVariable_Add("view_vspeed", GetNumber<V, View, int32_t, &V::vspeed>, SetRounded<V, View, int32_t, &V::vspeed>);
    BuiltinVariable_Add("view_object", GetNumber<V, View, int32_t, &V::followedObject>,
                        SetRounded<V, View, int32_t, &V::followedObject>);
    BuiltinVariable_Add("view_surface_id", GetNumber<V, View, int32_t, &V::surface>,
                        SetRounded<V, View, int32_t, &V::surface>);
}
