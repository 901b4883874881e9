// The shader compiler: a vertex or pixel program in the shading language that
// games write their shaders in (HLSL of the shader-model-3 kind: semantics
// such as POSITION, COLOR0 and TEXCOORD0, sampler2D with tex2D, global
// constants) becomes the device's own source form together with the layout
// of its constants, their registers, the texture stages of its samplers and
// the usages that feed its vertex inputs (Graphics_Device's ShaderCode).
//
// Global constants take registers in the order they are declared, each
// register set counting from 0: floats, vectors and matrices the float
// registers (a matrix one register per column, as the language lays it out
// by default), integers the integer registers, booleans the boolean
// registers; samplers take the texture stages 0, 1, ... in their order.
#pragma once

#include <cstddef>
#include <string>

#include "Files/Graphics/Graphics_Device.h"

struct ShaderCompileResult {
    bool ok = false;
    // The compiler's messages: empty when it compiled, and empty when it
    // failed without saying why.
    std::string messages;
    ShaderCode code;
};

// True when this build can compile programs.
bool ShaderCompiler_Available();
// Compiles `length` bytes of program text with the entry point "main".
ShaderCompileResult ShaderCompiler_Compile(const char* text, size_t length, DeviceShaderKind kind);
// Releases what the compiler keeps (at exit).
void ShaderCompiler_Shutdown();
