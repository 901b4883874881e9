/*
 * Turns a script's sequence of vertex format calls into an entry of the format table and, when
 * there is a device, into a vertex declaration. One format can be under construction at a time:
 * VertexFormat_Begin allocates it, VertexFormat_Add appends elements and advances the stride, and
 * VertexFormat_End moves it to the table and returns its id. The built-ins wrap this builder,
 * checking arguments and turning its refusals into error reports. Declarations can be released and
 * made again around a device change while the formats and their ids stay.
 */
#include "Files/Graphics/Graphics_VertexFormat.h"

#include <string>

#include "Files/Base/Error_Main.h"
#include "Files/Function/Function_Args.h"
#include "Files/Function/Function_Table.h"
#include "Files/Graphics/Graphics_Device.h"
#include "Files/Graphics/Graphics_Display.h"

namespace {

// Owns the finished formats. An id is an index into this table, so entries are not removed singly
// and a format keeps its slot until VertexFormat_FreeAll. Holding pointers lets the table grow
// without moving a format that a caller of VertexFormat_Get still uses.
std::vector<VertexFormat*> Formats;
// Null when no format is in progress; owned here until VertexFormat_End hands it to the table.
VertexFormat* Building = nullptr;

// A declaration for the format on the current device; null without one.
DeviceVertexDeclaration* MakeDeclaration(const VertexFormat& format) {
    if (!GR_Device) return nullptr;
    std::vector<DeviceVertexElement> elements;
    for (size_t index = 0; index < format.elements.size(); index++) {
        const VertexElement& element = format.elements[index];
        uint8_t usageIndex = 0;
        // Direct3D tells elements of one usage apart by this index, so it counts the earlier
        // elements with the same usage number: position, texcoord, texcoord get 0, 0 and 1.
        for (size_t earlier = 0; earlier < index; earlier++)
            if (format.elements[earlier].usage == element.usage) usageIndex++;
        elements.push_back(DeviceVertexElement{0, static_cast<uint16_t>(element.offset),
                                               static_cast<uint8_t>(VertexElement_DeclarationType(element.type)), 0,
                                               static_cast<uint8_t>(VertexElement_DeclarationUsage(element.usage)),
                                               usageIndex});
    }
    // The call below passes no length; the device reads the array up to this end marker.
    elements.push_back(DDECL_END);
    DeviceVertexDeclaration* declaration = nullptr;
    if (!Device_Succeeded(GR_Device->CreateVertexDeclaration(elements.data(), &declaration))) return nullptr;
    return declaration;
}

// ---- built-ins ---------------------------------------------------------------

using Self = CObjectInstance*;

void Report(const std::string& text) { Error_ShowReport(text.c_str(), false); }

// The shared body of the adds: `name` is the part after "vertex_format_add_".
void AddElement(ScriptValue* result, int argc, int wanted, const char* name, uint32_t type, uint32_t usage) {
    // The adds leave -1 as their result on success too; of these built-ins only vertex_format_end
    // returns another number.
    Result_Real(result, -1);
    std::string prefix = std::string("vertex_format_add_") + name + "(): ";
    if (argc != wanted) {
        Report(prefix + "Illegal argument count");
        return;
    }
    switch (VertexFormat_Add(type, usage)) {
        case VertexAddResult::Added: break;
        case VertexAddResult::NotStarted: Report(prefix + "haven't started a new format."); break;
        case VertexAddResult::TooMany: Report(prefix + "Too many elements"); break;
    }
}

void vertex_format_begin(ScriptValue* result, Self, Self, int argc, ScriptValue*) {
    Result_Real(result, -1);
    if (argc != 0) {
        Report("vertex_format_begin(): Illegal argument count");
        return;
    }
    if (!VertexFormat_Begin()) Report("vertex_format_begin(): Can't start a new format, still creating another one.");
}

void vertex_format_add_position(ScriptValue* result, Self, Self, int argc, ScriptValue*) {
    AddElement(result, argc, 0, "position", VERTEX_TYPE_FLOAT2, VERTEX_USAGE_POSITION);
}
void vertex_format_add_position_3d(ScriptValue* result, Self, Self, int argc, ScriptValue*) {
    AddElement(result, argc, 0, "position_3d", VERTEX_TYPE_FLOAT3, VERTEX_USAGE_POSITION);
}
void vertex_format_add_normal(ScriptValue* result, Self, Self, int argc, ScriptValue*) {
    AddElement(result, argc, 0, "normal", VERTEX_TYPE_FLOAT3, VERTEX_USAGE_NORMAL);
}
void vertex_format_add_colour(ScriptValue* result, Self, Self, int argc, ScriptValue*) {
    AddElement(result, argc, 0, "colour", VERTEX_TYPE_COLOUR, VERTEX_USAGE_COLOUR);
}
void vertex_format_add_textcoord(ScriptValue* result, Self, Self, int argc, ScriptValue*) {
    AddElement(result, argc, 0, "textcoord", VERTEX_TYPE_FLOAT2, VERTEX_USAGE_TEXCOORD);
}

void vertex_format_add_custom(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    if (argc != 2) {
        Report("vertex_format_add_custom(): Illegal argument count");
        return;
    }
    // A text argument is reported and then read as its real (0), which the
    // range checks refuse.
    if (!Value_IsReal(&args[0]) || !Value_IsReal(&args[1])) Report("vertex_format_add_custom(): incorrect formats.");
    int32_t type = Arg_Round(args, 0);
    int32_t usage = Arg_Round(args, 1);
    // Compared while still signed, so a negative number is refused here instead of becoming a huge
    // unsigned one in the casts below.
    if (type < static_cast<int32_t>(VERTEX_TYPE_FLOAT1) || type > static_cast<int32_t>(VERTEX_TYPE_UBYTE4)) {
        Report("vertex_format_add_custom(): illegal types");
        return;
    }
    if (usage < static_cast<int32_t>(VERTEX_USAGE_POSITION) || usage > static_cast<int32_t>(VERTEX_USAGE_LAST)) {
        Report("vertex_format_add_custom(): illegal usage");
        return;
    }
    // argc is known to be 2 by now, so the count check in AddElement passes and only the builder's
    // own refusal can still be reported.
    AddElement(result, argc, 2, "custom", static_cast<uint32_t>(type), static_cast<uint32_t>(usage));
}

void vertex_format_end(ScriptValue* result, Self, Self, int argc, ScriptValue*) {
    Result_Real(result, -1);
    if (argc != 0) {
        Report("vertex_format_end(): Illegal argument count");
        return;
    }
    int64_t id = VertexFormat_End();
    if (id < 0) {
        Report("vertex_format_end(): Can't end format, you haven't started one yet.");
        return;
    }
    Result_Real(result, static_cast<double>(id));
}

}  // namespace

// An element of size 0 would leave the stride unchanged and share its offset with the next
// element. The built-ins keep to types 1..6, so they do not reach the default.
uint32_t VertexElement_TypeSize(uint32_t type) {
    switch (type) {
        case VERTEX_TYPE_FLOAT1: return 4;
        case VERTEX_TYPE_FLOAT2: return 8;
        case VERTEX_TYPE_FLOAT3: return 12;
        case VERTEX_TYPE_FLOAT4: return 16;
        case VERTEX_TYPE_COLOUR:
        case VERTEX_TYPE_UBYTE4: return 4;
        default: return 0;
    }
}

uint32_t VertexElement_DeclarationType(uint32_t type) {
    switch (type) {
        case VERTEX_TYPE_FLOAT1: return DDECLTYPE_FLOAT1;
        case VERTEX_TYPE_FLOAT2: return DDECLTYPE_FLOAT2;
        case VERTEX_TYPE_FLOAT3: return DDECLTYPE_FLOAT3;
        case VERTEX_TYPE_FLOAT4: return DDECLTYPE_FLOAT4;
        case VERTEX_TYPE_COLOUR: return DDECLTYPE_D3DCOLOR;
        case VERTEX_TYPE_UBYTE4: return DDECLTYPE_UBYTE4;
        default: return DDECLTYPE_UNUSED;
    }
}

uint32_t VertexElement_DeclarationUsage(uint32_t usage) {
    // Indexed by the usage number itself, so slot 0 only lines up the usages that start at 1.
    // Numbers from 15 up fall back to position.
    static const uint32_t usages[15] = {
        DDECLUSAGE_POSITION,    DDECLUSAGE_POSITION, DDECLUSAGE_COLOR,      DDECLUSAGE_NORMAL,
        DDECLUSAGE_TEXCOORD,    DDECLUSAGE_BLENDWEIGHT, DDECLUSAGE_BLENDWEIGHT, DDECLUSAGE_TANGENT,
        DDECLUSAGE_TANGENT,     DDECLUSAGE_BINORMAL, DDECLUSAGE_TESSFACTOR, DDECLUSAGE_POSITIONT,
        DDECLUSAGE_FOG,         DDECLUSAGE_DEPTH,    DDECLUSAGE_SAMPLE,
    };
    return usage < 15 ? usages[usage] : uint32_t{DDECLUSAGE_POSITION};
}

VertexFormat* VertexFormat_Get(uint32_t id) {
    if (!(id & VERTEX_FORMAT_USER)) return nullptr;
    // Only bit 24 is removed, so a number with higher bits set still has to pass the bounds check:
    // 0x3000000 becomes index 0x2000000.
    uint32_t index = id & ~VERTEX_FORMAT_USER;
    return index < Formats.size() ? Formats[index] : nullptr;
}

uint32_t VertexFormat_GetStride(uint32_t format) {
    const VertexFormat* found = VertexFormat_Get(format);
    return found ? found->stride : 0;
}

bool VertexFormat_SetDeclaration(uint32_t format) {
    VertexFormat* found = VertexFormat_Get(format);
    if (!found || !GR_Device) return false;
    // Covers a format finished without a device, or one whose declaration has been released since.
    // A failed attempt leaves null, so the next call tries again.
    if (!found->declaration) found->declaration = MakeDeclaration(*found);
    if (!found->declaration) return false;
    return Device_Succeeded(GR_Device->SetVertexDeclaration(found->declaration));
}

int32_t VertexFormat_Count() { return static_cast<int32_t>(Formats.size()); }

bool VertexFormat_Begin() {
    // Refusing keeps the elements already added to the format in progress.
    if (Building) return false;
    Building = new VertexFormat;
    Building->nextBit = 1;
    return true;
}

bool VertexFormat_InProgress() { return Building != nullptr; }

VertexAddResult VertexFormat_Add(uint32_t type, uint32_t usage) {
    if (!Building) return VertexAddResult::NotStarted;
    // Both limits are reached together: the 32nd element takes bit 31, and the shift after it
    // leaves nextBit at 0. A refused element changes nothing, so the format can still be ended.
    if (Building->nextBit == 0 || Building->elementCount >= VERTEX_FORMAT_MAX_ELEMENTS) return VertexAddResult::TooMany;
    VertexElement element;
    // The stride so far is the new element's offset, so elements lie packed in the order of the
    // calls. For position_3d, colour, textcoord the offsets are 0, 12 and 16 and the bits 1, 2 and
    // 4; the stride ends at 24 and the mask at 7.
    element.offset = Building->stride;
    element.type = type;
    element.usage = usage;
    element.bit = Building->nextBit;
    Building->elements.push_back(element);
    Building->elementCount++;
    Building->elementMask |= element.bit;
    Building->stride = element.offset + VertexElement_TypeSize(type);
    Building->nextBit <<= 1;
    return VertexAddResult::Added;
}

int64_t VertexFormat_End() {
    if (!Building) return -1;
    VertexFormat* format = Building;
    Building = nullptr;
    // Has to come before the push, while the table size still equals the new entry's index. The
    // third format gets 2 | 0x1000000, which is 16777218.
    format->id = static_cast<uint32_t>(Formats.size()) | VERTEX_FORMAT_USER;
    // May be null; the format is registered all the same, and VertexFormat_SetDeclaration tries
    // again when it is used.
    format->declaration = MakeDeclaration(*format);
    Formats.push_back(format);
    return format->id;
}

// Fills in only missing declarations, so VertexFormat_ReleaseDeclarations has to run before a
// device is replaced; otherwise the formats would keep declarations of the old one.
void VertexFormat_CreateDeclarations() {
    for (VertexFormat* format : Formats)
        if (!format->declaration) format->declaration = MakeDeclaration(*format);
}

void VertexFormat_ReleaseDeclarations() {
    for (VertexFormat* format : Formats) {
        if (format->declaration) format->declaration->Release();
        // Null marks the declaration as missing, so a second release skips it and the create
        // functions make a new one.
        format->declaration = nullptr;
    }
}

void VertexFormat_FreeAll() {
    // Has to precede the deletes, because deleting a format does not release its declaration. Ids
    // start again from index 0 afterwards, so an id kept from before may name a different format.
    VertexFormat_ReleaseDeclarations();
    for (VertexFormat* format : Formats) delete format;
    Formats.clear();
    delete Building;
    Building = nullptr;
}

void InitVertexFormatFunctions() {
    BuiltinFunction_Add("vertex_format_begin", vertex_format_begin, 1);
    BuiltinFunction_Add("vertex_format_add_position", vertex_format_add_position, 1);
    BuiltinFunction_Add("vertex_format_add_position_3d", vertex_format_add_position_3d, 1);
    BuiltinFunction_Add("vertex_format_add_normal", vertex_format_add_normal, 1);
    BuiltinFunction_Add("vertex_format_add_colour", vertex_format_add_colour, 1);
    BuiltinFunction_Add("vertex_format_add_textcoord", vertex_format_add_textcoord, 1);
    BuiltinFunction_Add("vertex_format_add_custom", vertex_format_add_custom, 1);
    BuiltinFunction_Add("vertex_format_end", vertex_format_end, 1);
}
