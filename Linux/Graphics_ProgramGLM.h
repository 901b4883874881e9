// The shaders that stand in for the fixed-function pipeline of the render
// device: transform by world x view x projection (row vectors), the device's
// pixel-centre and depth conventions turned into OpenGL's, texture stage 0
// (select or modulate texture, diffuse and factor), alpha test, fog and the
// per-vertex lighting from a material, the ambient colour and eight lights.
//
// One source serves two kinds of program. The general program reads every
// choice (the stage's operation and arguments, the alpha test's comparison,
// the fog path, whether a texture is bound) from uniforms and decides it per
// pixel. A generated program has those choices written into its text as
// constants, so that the compiler drops every path the state does not take;
// a software rasteriser cannot do that for itself. The values (the alpha
// reference, the fog colour and factors, the texture factor) stay uniforms
// in both. Both evaluate the same expressions, so they give the same pixels.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <string>

struct FixedProgram {
    GLuint program = 0;
    // Uniform locations.
    GLint worldViewProjection = -1;
    GLint worldView = -1;
    GLint clipAdjust = -1;
    GLint vertexFog = -1;
    GLint rangeFog = -1;
    GLint fogParameters = -1;
    GLint texture = -1;
    GLint hasTexture = -1;
    GLint colourStage = -1;
    GLint alphaStage = -1;
    GLint textureFactor = -1;
    GLint alphaTest = -1;
    GLint tableFog = -1;
    GLint fogFromW = -1;
    GLint fogColour = -1;
    GLint normalMatrix = -1;
    GLint lighting = -1;
    GLint lightKind = -1;
    GLint materialAmbient = -1;
    GLint materialEmissive = -1;
    GLint globalAmbient = -1;
    GLint lightDiffuse = -1;
    GLint lightAmbient = -1;
    GLint lightPosition = -1;
    GLint lightDirection = -1;
    GLint lightAttenuation = -1;
    GLint lightSpot = -1;
};

// The kinds of light a program lights with, per slot: 0 off, else the
// device's light type (1 point, 2 spot, 3 directional).
constexpr int PROGRAM_LIGHTS = 8;

// Vertex attribute locations.
constexpr GLuint ATTRIBUTE_POSITION = 0;
constexpr GLuint ATTRIBUTE_NORMAL = 1;
constexpr GLuint ATTRIBUTE_COLOUR = 2;
constexpr GLuint ATTRIBUTE_TEXCOORD = 3;

// The state a generated program is made for, reduced to what changes its
// result: operations the program does not know draw as modulate, arguments
// keep the bits it reads, an alpha test that always passes is off, and the
// fog settings that the chosen fog path does not read are zero.
struct FixedProgramKey {
    uint8_t colourOp = 4, colourArg1 = 2, colourArg2 = 1;
    uint8_t alphaOp = 2, alphaArg1 = 2, alphaArg2 = 1;
    uint8_t alphaTest = 0;     // 0 off, else the comparison (1 never .. 7 greater or equal)
    uint8_t tableFog = 0;      // 0 none, 1 pixel fog, 2 vertex fog
    uint8_t tableFogMode = 0;  // the pixel fog's mode (1 exp, 2 exp2, 3 linear)
    uint8_t fogFromW = 0;      // the pixel fog reads the eye distance w, not the depth
    uint8_t vertexFog = 0;     // the vertex fog's mode (0 none, 1 exp, 2 exp2, 3 linear)
    uint8_t rangeFog = 0;      // the vertex fog reads the distance, not the eye depth
    uint8_t hasTexture = 0;
    uint8_t flat = 0;
    uint8_t lighting = 0;
    uint8_t lightKinds[PROGRAM_LIGHTS] = {};  // zeros while lighting is off

    uint64_t Packed() const;
};

// The device's state as a key: the stage-0 colour and alpha operations and
// arguments, the alpha test's switch and comparison, the fog switches and
// modes, whether a texture is bound, and the lighting switch with the type
// of every enabled light.
struct FixedProgramState {
    uint32_t colourOp, colourArg1, colourArg2, alphaOp, alphaArg1, alphaArg2;
    bool alphaTestEnable;
    uint32_t alphaFunc;
    bool fogEnable;
    uint32_t fogTableMode, fogVertexMode;
    bool rangeFog, perspective, hasTexture, flat;
    bool lighting = false;
    uint8_t lightKinds[PROGRAM_LIGHTS] = {};  // 0 for a light switched off
};
FixedProgramKey FixedProgram_KeyOf(const FixedProgramState& state);

// Builds the general program (key null; flat says whether the colour of a
// primitive's first vertex colours all of it) or the program generated for
// the key (whose flat switch then holds). False, with the compiler's message
// on the debug console, when the driver refuses it.
bool FixedProgram_Build(FixedProgram* program, bool flat, const FixedProgramKey* key = nullptr);
void FixedProgram_Destroy(FixedProgram* program);

// Compiles one shader stage; 0, with the compiler's message on the debug
// console, when the driver refuses it.
GLuint GLM_CompileStage(GLenum kind, const std::string& source);
