/*
 * Draws with a fixed set of texture, fog, alpha test and lighting rules through GLSL programs
 * assembled from text. One vertex and one fragment source serve every program; they leave their
 * choices to upper-case macros, which either read uniforms (the general program) or hold constants
 * taken from a key. FixedProgram_KeyOf reduces a drawing state to such a key, Packed turns the key
 * into one integer for comparing or looking up, and FixedProgram_Build compiles, links and records
 * the uniform locations until FixedProgram_Destroy. Nothing is cached here, and the building and
 * destroying calls need a current OpenGL context.
 */
#include "Linux/Graphics_ProgramGLM.h"

#include <algorithm>
#include <string>

#include "Files/Base/Console_Class.h"

// Returns a shader name that the caller must delete, or 0 after logging the compiler's message.
// The failed shader is deleted here, so a 0 leaves nothing to clean up.
GLuint GLM_CompileStage(GLenum kind, const std::string& source) {
    const char* text = source.c_str();
    GLuint shader = glCreateShader(kind);
    // The null lengths mean the text is read up to its terminating zero. OpenGL copies it during
    // this call, so the source string need not outlive the function.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        // A message longer than the buffer is cut. The zero fill keeps the text terminated even if
        // OpenGL writes nothing.
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
        Console_Debug->Output("OpenGL shader: %s\n", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

namespace {

// It has no #version line and does not compile alone: Compile puts the version and the macros in
// front. Light kind 0 is off, 3 is directional, and other kinds have a position, with 2 adding the
// cone. Between the cone's cosines the light fades: with cosines 0.9 and 0.7, rho 0.8 gives (0.8 -
// 0.7) / (0.9 - 0.7) = 0.5, raised to the falloff. A zero normal stays zero, which leaves just the
// ambient and emissive parts. For depth, z = 0.25 with w = 1 becomes 2 * 0.25 - 1 = -0.5.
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

// Lighting, in eye space. The normal matrix is the inverse transpose of the
// world-view matrix's upper 3 x 3. A light's position holds its range in w;
// its direction is the unit vector towards a directional light, or the unit
// direction in which a spot shines; its attenuation holds the three factors
// and the spot's falloff; its spot the cosines of half the inner and outer
// cone angles.
uniform mat3 uNormalMatrix;
uniform int uLighting;
uniform int uLightKind[8];
uniform vec4 uMaterialAmbient;
uniform vec4 uMaterialEmissive;
uniform vec4 uGlobalAmbient;
uniform vec4 uLightDiffuse[8];
uniform vec4 uLightAmbient[8];
uniform vec4 uLightPosition[8];
uniform vec4 uLightDirection[8];
uniform vec4 uLightAttenuation[8];
uniform vec2 uLightSpot[8];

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

// What light i of the kind adds to a vertex at eye with the unit normal n
// (or 0) and the diffuse colour.
vec3 LightTerm(int i, int kind, vec3 eye, vec3 n, vec3 diffuse) {
    vec3 toLight = uLightDirection[i].xyz;
    float attenuation = 1.0;
    if (kind != 3) {
        vec3 offset = uLightPosition[i].xyz - eye;
        float d = length(offset);
        if (d > uLightPosition[i].w) return vec3(0.0);
        toLight = d > 0.0 ? offset / d : vec3(0.0);
        vec3 factors = uLightAttenuation[i].xyz;
        attenuation = 1.0 / (factors.x + factors.y * d + factors.z * d * d);
        if (kind == 2) {
            float rho = dot(-toLight, uLightDirection[i].xyz);
            vec2 cone = uLightSpot[i];
            if (rho <= cone.y) return vec3(0.0);
            if (rho <= cone.x) attenuation *= pow((rho - cone.y) / (cone.x - cone.y), uLightAttenuation[i].w);
        }
    }
    return attenuation * (uMaterialAmbient.rgb * uLightAmbient[i].rgb +
                          diffuse * uLightDiffuse[i].rgb * max(dot(n, toLight), 0.0));
}

vec3 GeneralLights(vec3 eye, vec3 n, vec3 diffuse) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 8; i++)
        if (uLightKind[i] != 0) sum += LightTerm(i, uLightKind[i], eye, n, diffuse);
    return sum;
}

void main() {
    vec4 p = uWorldViewProjection * vec4(aPosition, 1.0);
    // Depth 0..1 of the device becomes -1..1; pixel centres and the
    // orientation of the target follow the device's conventions.
    gl_Position = vec4(p.x + uClipAdjust.x * p.w, uClipAdjust.y * (p.y - uClipAdjust.z * p.w),
                       2.0 * p.z - p.w, p.w);
    vColour = aColour;
    if (LIGHTING) {
        // The vertex colour stands for the material's diffuse colour; the
        // lit colour keeps its alpha.
        vec3 eye = (uWorldView * vec4(aPosition, 1.0)).xyz;
        vec3 n = uNormalMatrix * aNormal;
        float size = length(n);
        n = size > 0.0 ? n / size : vec3(0.0);
        vec3 lit = uMaterialEmissive.rgb + uMaterialAmbient.rgb * uGlobalAmbient.rgb + LIGHTS(eye, n, aColour.rgb);
        vColour = vec4(clamp(lit, 0.0, 1.0), aColour.a);
    }
    vTexCoord = aTexCoord;
    vEyeDepth = p.w;
    vFogFactor = 1.0;
    if (VERTEX_FOG != 0) {
        vec4 eye = uWorldView * vec4(aPosition, 1.0);
        float d = RANGE_FOG ? length(eye.xyz) : eye.z;
        vFogFactor = clamp(FogFactor(VERTEX_FOG, d), 0.0, 1.0);
    }
}
)";

// Colour and alpha are combined separately, the rgb of one result joined to the a of the other. In
// an argument, alpha replication comes before the complement: 0x32 is the texture (2) with both
// flags, so it reads 1 - tex.a. Without a texture tex is opaque white, so modulating by it changes
// nothing. The alpha test compares whole steps: 0.5 becomes floor(127.5 + 0.5) = 128. A fog factor
// of 1 keeps the colour and 0 gives pure fog; linear fog from 10 to 50 at distance 20 gives (50 -
// 20) / 40 = 0.75. Alpha is never fogged.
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
    vec4 tex = HAS_TEXTURE ? texture(uTexture, vTexCoord) : vec4(1.0);
    vec4 colour = vec4(Combine(COLOUR_STAGE, tex).rgb, Combine(ALPHA_STAGE, tex).a);
    if (ALPHA_TEST && !Compare(ALPHA_COMPARE, int(floor(colour.a * 255.0 + 0.5)), uAlphaTest.z)) discard;
    float fog = 1.0;
    if (TABLE_FOG == 1) fog = clamp(FogFactor(TABLE_FOG_MODE, FOG_FROM_W ? vEyeDepth : gl_FragCoord.z), 0.0, 1.0);
    else if (TABLE_FOG == 2) fog = vFogFactor;
    colour.rgb = mix(uFogColour.rgb, colour.rgb, fog);
    fragColour = colour;
}
)";

// The choices as the general program reads them.
const char* const GeneralChoices = R"(
#define VERTEX_FOG uVertexFog
#define RANGE_FOG (uRangeFog != 0)
#define HAS_TEXTURE (uHasTexture != 0)
#define COLOUR_STAGE uColourStage
#define ALPHA_STAGE uAlphaStage
#define ALPHA_TEST (uAlphaTest.x != 0)
#define ALPHA_COMPARE uAlphaTest.y
#define TABLE_FOG uTableFog.x
#define TABLE_FOG_MODE uTableFog.y
#define FOG_FROM_W (uFogFromW != 0)
#define LIGHTING (uLighting != 0)
#define LIGHTS(eye, n, diffuse) GeneralLights(eye, n, diffuse)
)";

// The choices of a key written in as constants.
std::string KeyChoices(const FixedProgramKey& key) {
    // The kind of literal matters, as GLSL does not convert numbers to bool: macros used as
    // conditions need true or false, while those compared with numbers need digits.
    auto number = [](unsigned value) { return std::to_string(value); };
    auto truth = [](unsigned value) { return std::string(value ? "true" : "false"); };
    auto stage = [&](unsigned op, unsigned a, unsigned b) {
        return "ivec3(" + number(op) + ", " + number(a) + ", " + number(b) + ")";
    };
    // The macro names must match those of GeneralChoices one for one, since the same shader bodies
    // are compiled with either set.
    std::string text;
    text += "#define VERTEX_FOG " + number(key.vertexFog) + "\n";
    text += "#define RANGE_FOG " + truth(key.rangeFog) + "\n";
    text += "#define HAS_TEXTURE " + truth(key.hasTexture) + "\n";
    text += "#define COLOUR_STAGE " + stage(key.colourOp, key.colourArg1, key.colourArg2) + "\n";
    text += "#define ALPHA_STAGE " + stage(key.alphaOp, key.alphaArg1, key.alphaArg2) + "\n";
    // One key field feeds two macros: 0 turns the test off, and 1 to 7 turns it on and names the
    // comparison. The reference value is not part of the key and is still read from uAlphaTest.z,
    // so changing it needs no new program.
    text += "#define ALPHA_TEST " + truth(key.alphaTest) + "\n";
    text += "#define ALPHA_COMPARE " + number(key.alphaTest) + "\n";
    text += "#define TABLE_FOG " + number(key.tableFog) + "\n";
    text += "#define TABLE_FOG_MODE " + number(key.tableFogMode) + "\n";
    text += "#define FOG_FROM_W " + truth(key.fogFromW) + "\n";
    text += "#define LIGHTING " + truth(key.lighting) + "\n";
    // Only the enabled lights, each with its kind written in.
    std::string lights = "vec3(0.0)";
    // With light 0 of kind 3 and light 2 of kind 1 the text becomes "vec3(0.0) + LightTerm(0, 3,
    // eye, n, diffuse) + LightTerm(2, 1, eye, n, diffuse)". The leading zero vector keeps the
    // expression valid when no light is on.
    for (int i = 0; i < PROGRAM_LIGHTS; i++)
        if (key.lightKinds[i])
            lights += " + LightTerm(" + number(i) + ", " + number(key.lightKinds[i]) + ", eye, n, diffuse)";
    // The parameter names must be the ones written into the terms above: the shader passes
    // aColour.rgb for diffuse, and main has no variable of that name.
    text += "#define LIGHTS(eye, n, diffuse) (" + lights + ")\n";
    return text;
}

GLuint Compile(GLenum kind, const char* body, bool flat, const std::string& choices) {
    // The version directive has to come before everything but comments and white space, so it
    // leads the text. COLOUR_QUALIFIER becomes "flat" or nothing, and both stages must be given
    // the same choice for their vColour declarations to agree.
    std::string source = "#version 330 core\n#define COLOUR_QUALIFIER ";
    source += flat ? "flat\n" : "\n";
    source += choices;
    source += body;
    return GLM_CompileStage(kind, source);
}

// An operation the program knows, else modulate (as the program draws it).
uint8_t KnownOperation(uint32_t op) {
    switch (op) {
        // These are the operations Combine tests for by number; its last line multiplies for the
        // rest. Mapping the rest to 4, for example 9 or 24, keeps the value within Packed's four
        // bits and lets states that draw alike share a key. An operation added to Combine must be
        // added here too.
        case 1: case 2: case 3: case 5: case 6: case 7: case 8: case 10: return static_cast<uint8_t>(op);
        default: return 4;
    }
}

// The bits of an argument that the program reads: the source and the
// complement and alpha-replicate flags.
uint8_t ReadArgument(uint32_t argument) { return static_cast<uint8_t>(argument & 0x3F); }

}  // namespace

// Two keys pack to the same number only if their fields agree, provided each field fits its width.
// Apart from the light kinds the fields are not masked, so an oversized one would spill into its
// neighbour; FixedProgram_KeyOf keeps them in range.
uint64_t FixedProgramKey::Packed() const {
    // Operations take 4 bits, arguments 6, the lights 2 each: 63 bits in all.
    uint64_t bits = 0;
    // Each step shifts what is there and puts the new field at the bottom: operation 4 with
    // arguments 2 and 0 gives 4, then 4 * 64 + 2 = 258, then 258 * 64 = 16512. One bit is left
    // over, so a further field of two bits would push the top bit of colourOp out, and operation 8
    // would read as 0.
    bits = bits << 4 | colourOp;
    bits = bits << 6 | colourArg1;
    bits = bits << 6 | colourArg2;
    bits = bits << 4 | alphaOp;
    bits = bits << 6 | alphaArg1;
    bits = bits << 6 | alphaArg2;
    bits = bits << 4 | alphaTest;
    bits = bits << 2 | tableFog;
    bits = bits << 2 | tableFogMode;
    bits = bits << 1 | fogFromW;
    bits = bits << 2 | vertexFog;
    bits = bits << 1 | rangeFog;
    bits = bits << 1 | hasTexture;
    bits = bits << 1 | flat;
    bits = bits << 1 | lighting;
    for (uint8_t kind : lightKinds) bits = bits << 2 | (kind & 3);
    return bits;
}

// Settings that cannot affect the drawing are left at the key's defaults, so that states drawing
// the same way yield the same key. Values such as the alpha reference, the fog distances and the
// colours stay out of it, because the programs read them from uniforms.
FixedProgramKey FixedProgram_KeyOf(const FixedProgramState& state) {
    FixedProgramKey key;
    key.colourOp = KnownOperation(state.colourOp);
    key.colourArg1 = ReadArgument(state.colourArg1);
    key.colourArg2 = ReadArgument(state.colourArg2);
    key.alphaOp = KnownOperation(state.alphaOp);
    key.alphaArg1 = ReadArgument(state.alphaArg1);
    key.alphaArg2 = ReadArgument(state.alphaArg2);
    // Comparisons past "greater or equal" always pass, as "always" does.
    if (state.alphaTestEnable && state.alphaFunc >= 1 && state.alphaFunc <= 7)
        key.alphaTest = static_cast<uint8_t>(state.alphaFunc);
    // Pixel (table) fog takes precedence over vertex fog.
    if (state.fogEnable) {
        if (state.fogTableMode != 0) {
            key.tableFog = 1;
            // FogFactor treats every mode but 1 and 2 as linear, so a mode of 5 becomes 3 without
            // changing the picture, and the value fits its two bits.
            key.tableFogMode = static_cast<uint8_t>(std::min<uint32_t>(state.fogTableMode, 3));
            // Chooses the distance for pixel fog: the interpolated w with a perspective
            // projection, otherwise the fragment's window depth.
            key.fogFromW = state.perspective ? 1 : 0;
        } else if (state.fogVertexMode != 0) {
            // The fragment stage then takes the factor interpolated from the vertices, and
            // vertexFog tells the vertex stage how to compute it. Range fog is recorded only here,
            // as it has no effect on pixel fog.
            key.tableFog = 2;
            key.vertexFog = static_cast<uint8_t>(std::min<uint32_t>(state.fogVertexMode, 3));
            key.rangeFog = state.rangeFog ? 1 : 0;
        }
    }
    key.hasTexture = state.hasTexture ? 1 : 0;
    key.flat = state.flat ? 1 : 0;
    if (state.lighting) {
        key.lighting = 1;
        // An unknown kind turns the light off. Left as it was, a kind of 5 would be packed as 5 &
        // 3 = 1 and share its number with a different key.
        for (int i = 0; i < PROGRAM_LIGHTS; i++) key.lightKinds[i] = state.lightKinds[i] <= 3 ? state.lightKinds[i] : 0;
    }
    return key;
}

// With a key, its choices are compiled in and its own flat setting replaces the parameter; with
// null, the general program is built, which reads its choices from uniforms. On failure the
// message is logged and the record stays untouched. On success a program name already in the
// record is overwritten without being deleted, so destroy the old one first.
bool FixedProgram_Build(FixedProgram* program, bool flat, const FixedProgramKey* key) {
    if (key) flat = key->flat != 0;
    std::string choices = key ? KeyChoices(*key) : std::string(GeneralChoices);
    GLuint vertex = Compile(GL_VERTEX_SHADER, VertexSource, flat, choices);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, FragmentSource, flat, choices);
    // Both stages are compiled before this check, so one attempt logs the errors of both.
    // Whichever stage did compile must be released here.
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return false;
    }
    GLuint name = glCreateProgram();
    glAttachShader(name, vertex);
    glAttachShader(name, fragment);
    glLinkProgram(name);
    // Detached and deleted, the stages' compiled forms go at once; the linked
    // program keeps what it needs.
    glDetachShader(name, vertex);
    glDetachShader(name, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    // Linking reports failure only through this status, which is why it is read before anything is
    // stored in the record.
    glGetProgramiv(name, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[2048] = {};
        glGetProgramInfoLog(name, sizeof log - 1, nullptr, log);
        Console_Debug->Output("OpenGL program: %s\n", log);
        glDeleteProgram(name);
        return false;
    }
    program->program = name;
    // A location is -1 when the linked program does not use the uniform, as happens where a key's
    // constant took its place. OpenGL ignores values set at -1, so the same uploading code can
    // serve general and keyed programs. Locations belong to this one link and must be fetched
    // again for each program.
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
    program->normalMatrix = glGetUniformLocation(name, "uNormalMatrix");
    program->lighting = glGetUniformLocation(name, "uLighting");
    // For the light arrays the plain name gives the location of element 0, from which a call with
    // a count can fill the whole array.
    program->lightKind = glGetUniformLocation(name, "uLightKind");
    program->materialAmbient = glGetUniformLocation(name, "uMaterialAmbient");
    program->materialEmissive = glGetUniformLocation(name, "uMaterialEmissive");
    program->globalAmbient = glGetUniformLocation(name, "uGlobalAmbient");
    program->lightDiffuse = glGetUniformLocation(name, "uLightDiffuse");
    program->lightAmbient = glGetUniformLocation(name, "uLightAmbient");
    program->lightPosition = glGetUniformLocation(name, "uLightPosition");
    program->lightDirection = glGetUniformLocation(name, "uLightDirection");
    program->lightAttenuation = glGetUniformLocation(name, "uLightAttenuation");
    program->lightSpot = glGetUniformLocation(name, "uLightSpot");
    // glUniform1i acts on the program in use, so the program must be selected first. The sampler
    // then reads texture unit 0. The new program remains in use on return, so a caller that tracks
    // the current program has to take that into account.
    glUseProgram(name);
    glUniform1i(program->texture, 0);
    return true;
}

// Clearing the name makes a repeated call do nothing. The uniform locations keep their old values
// and mean nothing until the next successful build. If the program is still in use, OpenGL puts
// off the actual deletion until another is selected.
void FixedProgram_Destroy(FixedProgram* program) {
    if (program->program) glDeleteProgram(program->program);
    program->program = 0;
}
