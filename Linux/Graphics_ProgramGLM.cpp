#include "Linux/Graphics_ProgramGLM.h"

#include <string>

#include "Files/Base/Console_Class.h"

GLuint GLM_CompileStage(GLenum kind, const std::string& source) {
    const char* text = source.c_str();
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
        Console_Debug->Output("OpenGL shader: %s\n", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

namespace {

const char* const VertexSource = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aTexCoord;

// The matrices are row-major and used with row vectors; handed over as they
// are, they read as their transposes, so M * v here is v x M there.
uniform mat4 uWorldViewProjection;
uniform mat4 uWorldView;
// x: the shift to pixel centres in x (clip units per w), y: +1 or -1 for the
// orientation of the target, z: the shift in y.
uniform vec3 uClipAdjust;
uniform int uVertexFog;   // 0 none, 1 exp, 2 exp2, 3 linear
uniform int uRangeFog;
uniform vec3 uFogParameters;  // start, end, density

COLOUR_QUALIFIER out vec4 vColour;
out vec2 vTexCoord;
out float vFogFactor;
out float vEyeDepth;

float FogFactor(int mode, float d) {
    if (mode == 1) return exp(-uFogParameters.z * d);
    if (mode == 2) { float e = uFogParameters.z * d; return exp(-e * e); }
    float range = uFogParameters.y - uFogParameters.x;
    return range == 0.0 ? 1.0 : (uFogParameters.y - d) / range;
}

void main() {
    vec4 p = uWorldViewProjection * vec4(aPosition, 1.0);
    // Depth 0..1 of the device becomes -1..1; pixel centres and the
    // orientation of the target follow the device's conventions.
    gl_Position = vec4(p.x + uClipAdjust.x * p.w, uClipAdjust.y * (p.y - uClipAdjust.z * p.w),
                       2.0 * p.z - p.w, p.w);
    vColour = aColour;
    vTexCoord = aTexCoord;
    vEyeDepth = p.w;
    vFogFactor = 1.0;
    if (uVertexFog != 0) {
        vec4 eye = uWorldView * vec4(aPosition, 1.0);
        float d = uRangeFog != 0 ? length(eye.xyz) : eye.z;
        vFogFactor = clamp(FogFactor(uVertexFog, d), 0.0, 1.0);
    }
}
)";

const char* const FragmentSource = R"(
COLOUR_QUALIFIER in vec4 vColour;
in vec2 vTexCoord;
in float vFogFactor;
in float vEyeDepth;

uniform sampler2D uTexture;
uniform int uHasTexture;
uniform ivec3 uColourStage;  // operation, argument 1, argument 2
uniform ivec3 uAlphaStage;
uniform vec4 uTextureFactor;
uniform ivec3 uAlphaTest;    // on, comparison, reference 0..255
uniform ivec2 uTableFog;     // 0 none / 1 pixel fog / 2 vertex fog, the pixel fog's mode
uniform int uFogFromW;
uniform vec3 uFogParameters;
uniform vec4 uFogColour;

layout(location = 0) out vec4 fragColour;

vec4 Argument(int argument, vec4 tex) {
    vec4 value;
    int source = argument & 15;
    if (source == 2) value = tex;
    else if (source == 3) value = uTextureFactor;
    else value = vColour;  // diffuse, and current at the first stage
    if ((argument & 0x20) != 0) value = vec4(value.a);
    if ((argument & 0x10) != 0) value = vec4(1.0) - value;
    return value;
}

vec4 Combine(ivec3 stage, vec4 tex) {
    vec4 a = Argument(stage.y, tex);
    vec4 b = Argument(stage.z, tex);
    int op = stage.x;
    if (op == 1) return vColour;
    if (op == 2) return a;
    if (op == 3) return b;
    if (op == 5) return clamp(a * b * 2.0, 0.0, 1.0);
    if (op == 6) return clamp(a * b * 4.0, 0.0, 1.0);
    if (op == 7) return clamp(a + b, 0.0, 1.0);
    if (op == 8) return clamp(a + b - 0.5, 0.0, 1.0);
    if (op == 10) return clamp(a - b, 0.0, 1.0);
    return a * b;
}

bool Compare(int comparison, int value, int reference) {
    if (comparison == 1) return false;
    if (comparison == 2) return value < reference;
    if (comparison == 3) return value == reference;
    if (comparison == 4) return value <= reference;
    if (comparison == 5) return value > reference;
    if (comparison == 6) return value != reference;
    if (comparison == 7) return value >= reference;
    return true;
}

float FogFactor(int mode, float d) {
    if (mode == 1) return exp(-uFogParameters.z * d);
    if (mode == 2) { float e = uFogParameters.z * d; return exp(-e * e); }
    float range = uFogParameters.y - uFogParameters.x;
    return range == 0.0 ? 1.0 : (uFogParameters.y - d) / range;
}

void main() {
    vec4 tex = uHasTexture != 0 ? texture(uTexture, vTexCoord) : vec4(1.0);
    vec4 colour = vec4(Combine(uColourStage, tex).rgb, Combine(uAlphaStage, tex).a);
    if (uAlphaTest.x != 0 && !Compare(uAlphaTest.y, int(floor(colour.a * 255.0 + 0.5)), uAlphaTest.z)) discard;
    float fog = 1.0;
    if (uTableFog.x == 1) fog = clamp(FogFactor(uTableFog.y, uFogFromW != 0 ? vEyeDepth : gl_FragCoord.z), 0.0, 1.0);
    else if (uTableFog.x == 2) fog = vFogFactor;
    colour.rgb = mix(uFogColour.rgb, colour.rgb, fog);
    fragColour = colour;
}
)";

GLuint Compile(GLenum kind, const char* body, bool flat) {
    std::string source = "#version 330 core\n#define COLOUR_QUALIFIER ";
    source += flat ? "flat\n" : "\n";
    source += body;
    return GLM_CompileStage(kind, source);
}

}  // namespace

bool FixedProgram_Build(FixedProgram* program, bool flat) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, VertexSource, flat);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, FragmentSource, flat);
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return false;
    }
    GLuint name = glCreateProgram();
    glAttachShader(name, vertex);
    glAttachShader(name, fragment);
    glLinkProgram(name);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(name, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[2048] = {};
        glGetProgramInfoLog(name, sizeof log - 1, nullptr, log);
        Console_Debug->Output("OpenGL program: %s\n", log);
        glDeleteProgram(name);
        return false;
    }
    program->program = name;
    program->worldViewProjection = glGetUniformLocation(name, "uWorldViewProjection");
    program->worldView = glGetUniformLocation(name, "uWorldView");
    program->clipAdjust = glGetUniformLocation(name, "uClipAdjust");
    program->vertexFog = glGetUniformLocation(name, "uVertexFog");
    program->rangeFog = glGetUniformLocation(name, "uRangeFog");
    program->fogParameters = glGetUniformLocation(name, "uFogParameters");
    program->texture = glGetUniformLocation(name, "uTexture");
    program->hasTexture = glGetUniformLocation(name, "uHasTexture");
    program->colourStage = glGetUniformLocation(name, "uColourStage");
    program->alphaStage = glGetUniformLocation(name, "uAlphaStage");
    program->textureFactor = glGetUniformLocation(name, "uTextureFactor");
    program->alphaTest = glGetUniformLocation(name, "uAlphaTest");
    program->tableFog = glGetUniformLocation(name, "uTableFog");
    program->fogFromW = glGetUniformLocation(name, "uFogFromW");
    program->fogColour = glGetUniformLocation(name, "uFogColour");
    glUseProgram(name);
    glUniform1i(program->texture, 0);
    return true;
}

void FixedProgram_Destroy(FixedProgram* program) {
    if (program->program) glDeleteProgram(program->program);
    program->program = 0;
}
