#include "Files/Graphics/Graphics_Shader.h"

int Shader_GetCurrent() { return SHADER_NONE; }
void Shader_Select(int) {}
void Shader_SetMatrices(const float[5][16]) {}
