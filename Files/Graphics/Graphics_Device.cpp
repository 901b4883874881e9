#include "Files/Graphics/Graphics_Device.h"

uint32_t Device_FVFStride(uint32_t fvf) {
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
        case DPT_LINESTRIP: return count == 0 ? 0 : count + 1;
        case DPT_TRIANGLELIST: return count * 3;
        case DPT_TRIANGLESTRIP:
        case DPT_TRIANGLEFAN: return count == 0 ? 0 : count + 2;
        default: return 0;
    }
}
