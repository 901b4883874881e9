#pragma once
// Shaders, as far as the batch, the matrices and the clear need them.
// Stand-in until shaders are built: no shader is ever selected.

constexpr int SHADER_NONE = -1;

int Shader_GetCurrent();
// Selects a shader (SHADER_NONE for the fixed pipeline).
void Shader_Select(int shader);
// Hands the five matrices (view, projection, world, world x view,
// world x view x projection) to the current shader.
void Shader_SetMatrices(const float matrices[5][16]);
