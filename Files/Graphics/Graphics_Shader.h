// Shaders: the game data's programs (the SHDR chunk), compiled once at load
// time, selected by the shader built-ins and fed with uniform values. Each
// shader's handle is its index in the shader table. While a shader is
// current it draws in place of the fixed pipeline and receives the built-in
// uniforms: hn_Matrices (view, projection, world, world x view, world x view
// x projection), hn_BaseTexture (whose sampler register is the texture stage
// the batch binds its texture to), and the 3-D light table (hn_AmbientColour,
// hn_Lights_Direction, hn_Lights_PosRange, hn_Lights_Colour,
// hn_LightingEnabled).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Files/Graphics/Graphics_Device.h"

class FormReader;
struct TextureRecord;

constexpr int SHADER_NONE = -1;
constexpr int SHADER_PROGRAM_TEXTS = 8;
constexpr int SHADER_VERTEX_TEXT = 4;  // the fifth text: the vertex program
constexpr int SHADER_PIXEL_TEXT = 5;   // the sixth: the pixel program

struct ShaderUniform {
    std::string name;
    uint32_t handle = 0;  // its position in its program's constant table
    bool vertex = false;
    uint32_t registerIndex = 0, registerCount = 0;
    uint32_t parameterClass = 0, parameterType = 0;
    uint32_t bytes = 0, columns = 0, elements = 0;
};

struct ShaderD3DData {
    // The compiled programs; their device objects are made on the device of
    // the moment (shaders are compiled while the game data loads, which may
    // be before the device exists) and made again for a new device.
    ShaderCode vertexCode, pixelCode;
    IRenderDevice* device = nullptr;
    DeviceShader* vertexShader = nullptr;
    DeviceShader* pixelShader = nullptr;
    std::vector<ShaderUniform> uniforms;  // vertex constants, then pixel constants
    ~ShaderD3DData();
};


struct ShaderRecord {
    int32_t index = 0;
    std::string name;
    uint32_t kind = 0;
    std::string texts[SHADER_PROGRAM_TEXTS];
    bool hasError = false;
    std::string error;
    bool fragmentError = false;
    std::vector<std::string> attributes;
    ShaderD3DData* data = nullptr;
    int32_t baseTextureRegister = -1;
    int32_t matricesUniform = -1;
    int32_t lightsDirectionUniform = -1;
    int32_t lightsPosRangeUniform = -1;
    int32_t lightsColourUniform = -1;
    int32_t ambientColourUniform = -1;
    int32_t lightingEnabledUniform = -1;
};

// ---- the table ---------------------------------------------------------------

// Reads the SHDR chunk: every record is made and compiled. A shader that
// fails keeps its error text; loading never fails because of a shader, only
// because of a chunk whose counts or offsets do not fit.
bool Shader_Load(const FormReader& chunk);
// Frees every shader (the game data goes, and between tests).
void Shader_Clear();
// Registers the SHDR reader with the game-data loader.
void Shader_RegisterChunkReader();

// Appends a record; the caller compiles it.
ShaderRecord* Shader_Create(const std::string& name, uint32_t kind, const std::string texts[SHADER_PROGRAM_TEXTS],
                            const std::vector<std::string>& attributes);
// Compiles the vertex and pixel texts; false when either is missing or fails
// (the error text, the console and, for the pixel program, an aborting
// report say why).
bool Shader_Compile(ShaderRecord* record);
// Makes the record's device objects on the current device when they are
// missing or belong to another one; false (with the error text set) when
// the device refuses a program, and when there is no device.
bool Shader_MakeDeviceObjects(ShaderRecord* record);
int32_t Shader_Count();
ShaderRecord* Shader_Get(int64_t handle);

// ---- selection -----------------------------------------------------------------

void Shader_SetPending(ShaderRecord* record);
bool Shader_ChangePending();
// Makes the requested shader current (flushing the batch first).
void Shader_Apply();
ShaderRecord* Shader_Current();
// The handle of the current shader, SHADER_NONE for the fixed pipeline.
int Shader_GetCurrent();
// Selects a shader by handle (SHADER_NONE for the fixed pipeline) at once.
void Shader_Select(int shader);
// Hands the five matrices (view, projection, world, world x view,
// world x view x projection) to the current shader's hn_Matrices.
void Shader_SetMatrices(const float matrices[5][16]);

// ---- uniforms ------------------------------------------------------------------

// The index of the constant "_name", else "name", in the shader's uniform
// table; -1 when there is none (or the shader was not compiled).
int32_t Shader_FindUniform(const ShaderRecord* record, const char* name);
// The register index of that constant (a sampler's texture stage), or -1.
int32_t Shader_FindSampler(const ShaderRecord* record, const char* name);
// One register of four values (missing ones 0) to the current shader at the
// uniform's register. Nothing happens for a negative index, an index not
// below the current shader's uniform count, or without a compiled current
// shader.
void Shader_SetUniformI(int32_t uniform, int count, const int32_t* values);
void Shader_SetUniformF(int32_t uniform, int count, const float* values);
void Shader_SetUniformB(int32_t uniform, int count, const int32_t* values);
// `registers` registers of four values.
void Shader_SetUniformIArray(int32_t uniform, uint32_t registers, const int32_t* values);
void Shader_SetUniformFArray(int32_t uniform, uint32_t registers, const float* values);
// Four registers per matrix, as floats.
void Shader_SetUniformMatrix(int32_t uniform, uint32_t matrices, const float* values);

// ---- texture handles -----------------------------------------------------------

// The texture record of a script's texture handle: -1 is none, a used slot
// id its slot's texture, a value from 2048 up a page-entry reference whose
// slot is in use. `looksLikeResource`, when given, is set for a value below
// 2048 that is no used slot (a sprite or background index passed by mistake).
TextureRecord* TextureHandle_Record(int64_t handle, bool* looksLikeResource);

// Registers shader_set .. texture_get_texel_height in their order.
void InitShaderFunctions();
