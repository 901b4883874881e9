// User vertex formats: the layout of a vertex that a script builds element
// by element (vertex_format_begin, the adds, vertex_format_end). A finished
// format lives in the format table for the rest of the run and is named by
// its id, its index with bit 24 set (VERTEX_FORMAT_USER), wherever a vertex
// format number is expected; its device declaration is made when it is
// finished.
#pragma once

#include <cstdint>
#include <vector>

class DeviceVertexDeclaration;

constexpr uint32_t VERTEX_FORMAT_USER = 0x1000000;
constexpr int32_t VERTEX_FORMAT_MAX_ELEMENTS = 32;

// Element types (their sizes: 4, 8, 12, 16, 4, 4 bytes).
enum VertexElementType : uint32_t {
    VERTEX_TYPE_FLOAT1 = 1,
    VERTEX_TYPE_FLOAT2 = 2,
    VERTEX_TYPE_FLOAT3 = 3,
    VERTEX_TYPE_FLOAT4 = 4,
    VERTEX_TYPE_COLOUR = 5,
    VERTEX_TYPE_UBYTE4 = 6,
};
// Element usages 1..14: 1 position, 2 colour, 3 normal, 4 texture
// coordinate, 5 and 6 blend weight, 7 and 8 tangent, 9 binormal, 10
// tessellation factor, 11 transformed position, 12 fog, 13 depth, 14 sample.
enum VertexElementUsage : uint32_t {
    VERTEX_USAGE_POSITION = 1,
    VERTEX_USAGE_COLOUR = 2,
    VERTEX_USAGE_NORMAL = 3,
    VERTEX_USAGE_TEXCOORD = 4,
    VERTEX_USAGE_LAST = 14,
};

struct VertexElement {
    uint32_t offset = 0;  // bytes before it in the vertex
    uint32_t type = 0;
    uint32_t usage = 0;
    uint32_t bit = 0;  // 1 for the first element, doubling with each further one
};

struct VertexFormat {
    uint32_t id = 0;
    int32_t elementCount = 0;
    std::vector<VertexElement> elements;
    DeviceVertexDeclaration* declaration = nullptr;
    uint32_t elementMask = 0;
    uint32_t stride = 0;
    uint32_t nextBit = 1;
};

// Bytes of an element type; 0 outside 1..6.
uint32_t VertexElement_TypeSize(uint32_t type);
// The device declaration type and usage of an element type and usage.
uint32_t VertexElement_DeclarationType(uint32_t type);
uint32_t VertexElement_DeclarationUsage(uint32_t usage);

// The format of an id; null for a number without bit 24 or an index outside
// the table.
VertexFormat* VertexFormat_Get(uint32_t id);
// Bytes per vertex of a user format; 0 for a format that does not exist.
uint32_t VertexFormat_GetStride(uint32_t format);
// Sets the format's declaration on the device; false when it has none.
bool VertexFormat_SetDeclaration(uint32_t format);
int32_t VertexFormat_Count();

// The builder behind the built-ins (no error reports): begin fails while a
// format is in progress, add fails without one or when it is full, end
// answers the id or -1 without a format in progress.
bool VertexFormat_Begin();
bool VertexFormat_InProgress();
enum class VertexAddResult { Added, NotStarted, TooMany };
VertexAddResult VertexFormat_Add(uint32_t type, uint32_t usage);
int64_t VertexFormat_End();

// Makes the declarations of every format again (a new device) or releases
// them (the device goes).
void VertexFormat_CreateDeclarations();
void VertexFormat_ReleaseDeclarations();
// Frees every format and the one in progress (shutdown, tests).
void VertexFormat_FreeAll();

// Registers vertex_format_begin .. vertex_format_end in their order.
void InitVertexFormatFunctions();
