/*
 * Sizes vertex data, checks vertex declarations and keeps the shader registers. The Set methods of
 * ShaderRegisterFiles check a whole range before they write, so a refused call changes nothing.
 * FillBlock later copies those registers into a program's constant block, following the layout in
 * its ShaderCode.
 */
#include "Files/Graphics/Graphics_Device.h"

#include <cstring>

uint32_t Device_FVFStride(uint32_t fvf) {
    // Each bit is tested on its own and adds its size: position, diffuse and one texture set give
    // 12 + 4 + 8 = 24.
    uint32_t stride = 0;
    if (fvf & DFVF_XYZ) stride += 12;
    if (fvf & DFVF_XYZRHW) stride += 16;
    if (fvf & DFVF_NORMAL) stride += 12;
    if (fvf & DFVF_DIFFUSE) stride += 4;
    if (fvf & DFVF_TEX1) stride += 8;
    return stride;
}

uint32_t Device_PrimitiveVertices(uint32_t type, uint32_t count) {
    switch (type) {
        case DPT_POINTLIST: return count;
        case DPT_LINELIST: return count * 2;
        // Zero primitives need the special case, or an empty strip would claim one vertex. Four
        // triangles take 12 vertices as a list but 6 as a strip or fan.
        case DPT_LINESTRIP: return count == 0 ? 0 : count + 1;
        case DPT_TRIANGLELIST: return count * 3;
        case DPT_TRIANGLESTRIP:
        case DPT_TRIANGLEFAN: return count == 0 ? 0 : count + 2;
        default: return 0;
    }
}

uint32_t Device_DeclTypeSize(uint32_t type) {
    switch (type) {
        case DDECLTYPE_FLOAT1: return 4;
        case DDECLTYPE_FLOAT2: return 8;
        case DDECLTYPE_FLOAT3: return 12;
        case DDECLTYPE_FLOAT4: return 16;
        case DDECLTYPE_D3DCOLOR:
        case DDECLTYPE_UBYTE4: return 4;
        default: return 0;
    }
}

bool Device_ReadDeclElements(const DeviceVertexElement* list, std::vector<DeviceVertexElement>* elements) {
    for (const DeviceVertexElement* element = list; element->stream != 0xFF; element++) {
        // The limit counts what the vector already held, since elements are appended without
        // clearing it. On failure the elements accepted so far stay in it.
        if (element->stream != 0 || Device_DeclTypeSize(element->type) == 0 || elements->size() >= 64) return false;
        elements->push_back(*element);
    }
    return true;
}

namespace {

bool RegisterRange(uint32_t start, uint32_t count, uint32_t size, const void* values) {
    // Testing start first keeps size - start from going below zero, and no sum of start and count
    // can overflow. With size 224 and start 220, a count of 4 passes and 5 fails. Null values are
    // refused even for a count of 0.
    return values && start <= size && count <= size - start;
}

}  // namespace

DeviceResult ShaderRegisterFiles::SetF(DeviceShaderKind kind, uint32_t start, const float* values, uint32_t count) {
    // The kind is tested first because it picks the row of the register arrays. Pixel programs are
    // held to 224 registers although their row has room for 256.
    if (kind > DSHADER_PIXEL || !RegisterRange(start, count, FloatCount(kind), values)) return DEVICE_INVALID_CALL;
    std::memcpy(floats[kind][start], values, sizeof(float) * 4 * count);
    return DEVICE_OK;
}

DeviceResult ShaderRegisterFiles::SetI(DeviceShaderKind kind, uint32_t start, const int32_t* values, uint32_t count) {
    if (kind > DSHADER_PIXEL || !RegisterRange(start, count, DEVICE_INT_REGISTERS, values)) return DEVICE_INVALID_CALL;
    std::memcpy(ints[kind][start], values, sizeof(int32_t) * 4 * count);
    return DEVICE_OK;
}

DeviceResult ShaderRegisterFiles::SetB(DeviceShaderKind kind, uint32_t start, const int32_t* values, uint32_t count) {
    if (kind > DSHADER_PIXEL || !RegisterRange(start, count, DEVICE_BOOL_REGISTERS, values))
        return DEVICE_INVALID_CALL;
    // Any nonzero value is stored as 1, so FillBlock hands out only 0 or 1.
    for (uint32_t index = 0; index < count; index++) bools[kind][start + index] = values[index] ? 1 : 0;
    return DEVICE_OK;
}

void ShaderRegisterFiles::FillBlock(const ShaderCode& code, uint8_t* block) const {
    const DeviceShaderKind kind = code.kind;
    for (const ShaderConstant& constant : code.constants) {
        uint32_t size = constant.registerSet == DREGSET_FLOAT4 ? FloatCount(kind)
                        : constant.registerSet == DREGSET_INT4 ? DEVICE_INT_REGISTERS
                        : constant.registerSet == DREGSET_BOOL ? DEVICE_BOOL_REGISTERS
                                                               : 0;
        for (uint32_t k = 0; k < constant.registerCount; k++) {
            uint32_t reg = constant.registerIndex + k;
            // Worked out in 64 bits so that a large offset or stride can't wrap past the size
            // check. Offset 32 and stride 16 put registers 0, 1 and 2 at 32, 48 and 64.
            uint64_t at = uint64_t{constant.blockOffset} + uint64_t{k} * constant.registerStride;
            uint32_t bytes = constant.registerBytes;
            // Ends this constant only; the next one is still copied. Samplers have size 0 and stop
            // here at once, and skipped bytes of the block keep their old contents.
            if (reg >= size || at + bytes > code.blockSize) break;
            const void* from = constant.registerSet == DREGSET_FLOAT4 ? static_cast<const void*>(floats[kind][reg])
                               : constant.registerSet == DREGSET_INT4 ? static_cast<const void*>(ints[kind][reg])
                                                                      : static_cast<const void*>(&bools[kind][reg]);
            // A boolean register is a single 4-byte integer, the others hold 16 bytes; the limits
            // keep the copy from reading into the next register.
            if (constant.registerSet == DREGSET_BOOL && bytes > 4) bytes = 4;
            if (bytes > 16) bytes = 16;
            std::memcpy(block + at, from, bytes);
        }
    }
}
