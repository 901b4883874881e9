// The shaders that stand in for the fixed-function pipeline of the render
// device: transform by world x view x projection (row vectors), the device's
// pixel-centre and depth conventions turned into OpenGL's, texture stage 0
// (select or modulate texture, diffuse and factor), alpha test and fog.
#pragma once

#include <epoxy/gl.h>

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
};

// Vertex attribute locations.
constexpr GLuint ATTRIBUTE_POSITION = 0;
constexpr GLuint ATTRIBUTE_NORMAL = 1;
constexpr GLuint ATTRIBUTE_COLOUR = 2;
constexpr GLuint ATTRIBUTE_TEXCOORD = 3;

// Builds the program (flat: the colour of a primitive's first vertex for all
// of it). False, with the compiler's message on the debug console, when the
// driver refuses it.
bool FixedProgram_Build(FixedProgram* program, bool flat);
void FixedProgram_Destroy(FixedProgram* program);

// Compiles one shader stage; 0, with the compiler's message on the debug
// console, when the driver refuses it.
GLuint GLM_CompileStage(GLenum kind, const std::string& source);
