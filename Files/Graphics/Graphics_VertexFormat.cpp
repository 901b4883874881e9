#include "Files/Graphics/Graphics_VertexFormat.h"

uint32_t VertexFormat_GetStride(uint32_t) { return 0; }
bool VertexFormat_SetDeclaration(uint32_t) { return false; }
