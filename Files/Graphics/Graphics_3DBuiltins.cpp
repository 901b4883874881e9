/*
 * Exposes the 3-D drawing, camera, transform, matrix, light and model functions to scripts. Each
 * handler converts its script arguments, passes them to the matching engine function and stores a
 * result where it has one. The tables near the end tie script names and argument counts to the
 * handlers, and InitD3DFunctions registers them. The matrix handlers check count and types
 * themselves, while most others rely on the registered count. Light handlers write both the
 * GR_Lights record and the device light, and model handlers append commands that are drawn later.
 */
#include "Files/Graphics/Graphics_3DBuiltins.h"

#include <cmath>

#include "Files/Base/Error_Main.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Base/Console_Class.h"
#include "Files/Graphics/Graphics_3D.h"
#include "Files/Graphics/Graphics_3D_Model.h"
#include "Files/Graphics/Graphics_3D_Prim.h"
#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_DrawArgs.h"
#include "Files/Graphics/Graphics_Light.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics/Graphics_RenderState.h"
#include "Files/Graphics/Graphics_Settings.h"
#include "Files/Graphics/Graphics_StateApply.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_View.h"
#include "Files/IO/LoadSave.h"

namespace {

// Gives all handlers the one signature that the registration tables need. The two instance
// parameters have no names, so no handler here can use them.
#define BUILTIN(name) void name(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
// The casts only silence unused-parameter warnings, so a handler may use this and still read its
// arguments.
#define UNUSED_ARGS (void)result, (void)argc, (void)args

float F(const ScriptValue* a, int i) { return DrawArg_Float(a, i); }
int32_t R(const ScriptValue* a, int i) { return DrawArg_Int(a, i); }
// The cast keeps the 32 bits as they are, so a colour that arrives as a negative integer keeps its
// channel bytes.
uint32_t C(const ScriptValue* a, int i) { return static_cast<uint32_t>(DrawArg_Int(a, i)); }
bool B(const ScriptValue* a, int i) { return DrawArg_Bool(a, i); }
// Reads the real field directly, without looking at the value's kind, and keeps the low 32 bits of
// the 64-bit integer. Handlers that must refuse other kinds check with Value_IsReal first.
int32_t T(const ScriptValue* a, int i) { return static_cast<int32_t>(Math_Trunc64(a[i].real)); }

// The script array holds the matrix row by row, so a translation sits in elements 12 to 14.
void MatrixResult(ScriptValue* result, const float m[16]) {
    Value_MakeRealArray(result, 16, double(m[0]), double(m[1]), double(m[2]), double(m[3]), double(m[4]),
                        double(m[5]), double(m[6]), double(m[7]), double(m[8]), double(m[9]), double(m[10]),
                        double(m[11]), double(m[12]), double(m[13]), double(m[14]), double(m[15]));
}
// Row 0 of an array when it is exactly 16 long.
const ScriptArrayRow* MatrixRow(const ScriptValue* value) {
    // The array field has meaning only for an array value, so callers test Value_IsArray
    // beforehand. The row returned still belongs to the script's array; callers copy its numbers
    // out at once.
    const ScriptArray* array = value->array;
    if (!array || array->rowCount < 1 || !array->rows || array->rows[0].length != 16) return nullptr;
    return &array->rows[0];
}
// The caller must have checked argc first, since count values are read from args.
bool AllReal(const ScriptValue* args, int count) {
    for (int i = 0; i < count; i++)
        if (!Value_IsReal(&args[i])) return false;
    return true;
}

BUILTIN(Builtin_Start) { UNUSED_ARGS; Result_Real(result, D3D_SetMode3D(true) ? 1 : 0); }
BUILTIN(Builtin_End) { UNUSED_ARGS; Result_Real(result, D3D_SetMode3D(false) ? 1 : 0); }
BUILTIN(Builtin_SetPerspective) { UNUSED_ARGS; D3D_SetPerspective(B(args, 0)); }
BUILTIN(Builtin_SetHidden) { UNUSED_ARGS; D3D_SetHidden(B(args, 0)); }
BUILTIN(Builtin_SetDepth) { UNUSED_ARGS; GR_SetDrawDepth(F(args, 0)); }
// The flag in GR_Lights and the D3D_SetLighting state take the same value and have to change
// together.
BUILTIN(Builtin_SetLighting) {
    UNUSED_ARGS;
    GR_Lights.lightingEnabled = B(args, 0) ? 1 : 0;
    D3D_SetLighting(B(args, 0));
}
BUILTIN(Builtin_SetShading) { UNUSED_ARGS; D3D_SetShading(B(args, 0)); }
BUILTIN(Builtin_SetFog) {
    UNUSED_ARGS;
    // Keeps the low 16 bits and reads them as signed, so results lie between -32768 and 32767:
    // 1000 stays 1000, 40000 becomes -25536 and 70000 becomes 4464.
    auto low16 = [](double real) { return static_cast<int32_t>(static_cast<int16_t>(Math_Trunc64(real) & 0xFFFF)); };
    D3D_SetFog(B(args, 0), C(args, 1), low16(args[2].real), low16(args[3].real));
}
BUILTIN(Builtin_SetCulling) { UNUSED_ARGS; D3D_SetCulling(B(args, 0)); }
BUILTIN(Builtin_SetZWriteEnable) { UNUSED_ARGS; D3D_SetZWriteEnable(B(args, 0)); }

// Passes -1 in the place where the textured variant below passes its texture.
BUILTIN(Builtin_PrimitiveBegin) { UNUSED_ARGS; Prim3D_Begin(R(args, 0), -1); }
BUILTIN(Builtin_PrimitiveBeginTexture) { UNUSED_ARGS; Prim3D_Begin(R(args, 0), Arg_Round(args, 1)); }
BUILTIN(Builtin_PrimitiveEnd) { UNUSED_ARGS; Prim3D_End(); }
BUILTIN(Builtin_Vertex) { UNUSED_ARGS; Prim3D_Vertex(F(args, 0), F(args, 1), F(args, 2)); }
// Argument 3 is the colour and goes through C to keep its bits; the value after it is an ordinary
// float. The other colour variants follow the same pattern at later positions.
BUILTIN(Builtin_VertexColour) {
    UNUSED_ARGS;
    Prim3D_VertexColour(F(args, 0), F(args, 1), F(args, 2), C(args, 3), F(args, 4));
}
BUILTIN(Builtin_VertexTexture) {
    UNUSED_ARGS;
    Prim3D_VertexTexture(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4));
}
BUILTIN(Builtin_VertexTextureColour) {
    UNUSED_ARGS;
    Prim3D_VertexTextureColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), C(args, 5), F(args, 6));
}
BUILTIN(Builtin_VertexNormal) {
    UNUSED_ARGS;
    Prim3D_VertexNormal(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5));
}
BUILTIN(Builtin_VertexNormalColour) {
    UNUSED_ARGS;
    Prim3D_VertexNormalColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), C(args, 6),
                              F(args, 7));
}
BUILTIN(Builtin_VertexNormalTexture) {
    UNUSED_ARGS;
    Prim3D_VertexNormalTexture(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6),
                               F(args, 7));
}
// The longest vertex form: position in 0 to 2, normal in 3 to 5, texture coordinates in 6 and 7,
// then colour and alpha. The shorter forms leave out groups but keep this order.
BUILTIN(Builtin_VertexNormalTextureColour) {
    UNUSED_ARGS;
    Prim3D_VertexNormalTextureColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5),
                                     F(args, 6), F(args, 7), C(args, 8), F(args, 9));
}
// The six shape arguments come first, then the texture at 6, rounded by Arg_Round, then two
// floats. The other solid shapes, the wall and the floor begin with the same nine.
BUILTIN(Builtin_DrawBlock) {
    UNUSED_ARGS;
    Prim3D_DrawBlock(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), Arg_Round(args, 6),
                     F(args, 7), F(args, 8));
}
// Two arguments follow the common nine: the closed flag at 9 and the number of steps at 10.
BUILTIN(Builtin_DrawCylinder) {
    UNUSED_ARGS;
    Prim3D_DrawCylinder(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), Arg_Round(args, 6),
                        F(args, 7), F(args, 8), B(args, 9), R(args, 10));
}
BUILTIN(Builtin_DrawCone) {
    UNUSED_ARGS;
    Prim3D_DrawCone(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), Arg_Round(args, 6),
                    F(args, 7), F(args, 8), B(args, 9), R(args, 10));
}
// An ellipsoid has no closed flag, so its steps stand at 9, not at 10 as for the cylinder and
// cone.
BUILTIN(Builtin_DrawEllipsoid) {
    UNUSED_ARGS;
    Prim3D_DrawEllipsoid(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), Arg_Round(args, 6),
                         F(args, 7), F(args, 8), R(args, 9));
}
BUILTIN(Builtin_DrawWall) {
    UNUSED_ARGS;
    Prim3D_DrawWall(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), Arg_Round(args, 6),
                    F(args, 7), F(args, 8));
}
BUILTIN(Builtin_DrawFloor) {
    UNUSED_ARGS;
    Prim3D_DrawFloor(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), Arg_Round(args, 6),
                     F(args, 7), F(args, 8));
}

// Changes the view alone, so a script that also needs another lens or depth range has to use one
// of the variants below.
BUILTIN(Builtin_SetProjection) {
    UNUSED_ARGS;
    D3D_SetProjection(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7),
                      F(args, 8));
}
// The first nine arguments are those of the plain form; 9 to 12 add the angle in degrees, the
// aspect, and the near and far distances.
BUILTIN(Builtin_SetProjectionExt) {
    UNUSED_ARGS;
    D3D_SetProjectionExt(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6),
                         F(args, 7), F(args, 8), F(args, 9), F(args, 10), F(args, 11), F(args, 12));
}
BUILTIN(Builtin_SetProjectionOrtho) {
    UNUSED_ARGS;
    D3D_SetProjectionOrtho(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4));
}
BUILTIN(Builtin_SetProjectionPerspective) {
    UNUSED_ARGS;
    D3D_SetProjectionPerspective(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4));
}
// The set handlers from here on discard the present world matrix, so a script building a combined
// transform starts with one of them and continues with the add handlers.
BUILTIN(Builtin_SetIdentity) { UNUSED_ARGS; Transform_SetIdentity(); }
BUILTIN(Builtin_SetTranslation) { UNUSED_ARGS; Transform_SetTranslation(F(args, 0), F(args, 1), F(args, 2)); }
BUILTIN(Builtin_SetScaling) { UNUSED_ARGS; Transform_SetScaling(F(args, 0), F(args, 1), F(args, 2)); }
BUILTIN(Builtin_SetRotationX) { UNUSED_ARGS; Transform_SetRotationX(F(args, 0)); }
BUILTIN(Builtin_SetRotationY) { UNUSED_ARGS; Transform_SetRotationY(F(args, 0)); }
BUILTIN(Builtin_SetRotationZ) { UNUSED_ARGS; Transform_SetRotationZ(F(args, 0)); }
BUILTIN(Builtin_SetRotationAxis) {
    UNUSED_ARGS;
    Transform_SetRotationAxis(F(args, 0), F(args, 1), F(args, 2), F(args, 3));
}
// The add handlers apply their step after what the world matrix already does, so swapping two
// calls can change the result.
BUILTIN(Builtin_AddTranslation) { UNUSED_ARGS; Transform_AddTranslation(F(args, 0), F(args, 1), F(args, 2)); }
BUILTIN(Builtin_AddScaling) { UNUSED_ARGS; Transform_AddScaling(F(args, 0), F(args, 1), F(args, 2)); }
BUILTIN(Builtin_AddRotationX) { UNUSED_ARGS; Transform_AddRotationX(F(args, 0)); }
BUILTIN(Builtin_AddRotationY) { UNUSED_ARGS; Transform_AddRotationY(F(args, 0)); }
BUILTIN(Builtin_AddRotationZ) { UNUSED_ARGS; Transform_AddRotationZ(F(args, 0)); }
BUILTIN(Builtin_AddRotationAxis) {
    UNUSED_ARGS;
    Transform_AddRotationAxis(F(args, 0), F(args, 1), F(args, 2), F(args, 3));
}
BUILTIN(Builtin_StackClear) { UNUSED_ARGS; TransformStack_Clear(); }
BUILTIN(Builtin_StackEmpty) { UNUSED_ARGS; Result_Real(result, TransformStack_IsEmpty() ? 1 : 0); }
// Gives 0 when all 51 slots are in use. The world matrix is the same after a push whether or not
// it was saved.
BUILTIN(Builtin_StackPush) { UNUSED_ARGS; Result_Real(result, TransformStack_Push() ? 1 : 0); }
// Gives 0 on an empty stack and then leaves the world matrix as it was; the next two handlers
// report an empty stack the same way.
BUILTIN(Builtin_StackPop) { UNUSED_ARGS; Result_Real(result, TransformStack_Pop() ? 1 : 0); }
BUILTIN(Builtin_StackTop) { UNUSED_ARGS; Result_Real(result, TransformStack_Top() ? 1 : 0); }
BUILTIN(Builtin_StackDiscard) { UNUSED_ARGS; Result_Real(result, TransformStack_Discard() ? 1 : 0); }
BUILTIN(Builtin_TransformVertex) {
    if (argc != 3) return Error_ShowReport("Illegal argument count or type", true);
    if (!AllReal(args, 3)) return Error_ShowReport("Illegal argument type", true);
    // The point is transformed in locals, so the script's own arguments keep their values and the
    // answer comes back as a new array of three.
    float x = F(args, 0), y = F(args, 1), z = F(args, 2);
    Transform_Vertex(&x, &y, &z);
    Value_MakeRealArray(result, 3, double(x), double(y), double(z));
}

BUILTIN(Builtin_MatrixGet) {
    if (argc != 1) return Error_ShowReport("Illegal argument count", true);
    if (!Value_IsReal(&args[0])) return Error_ShowReport("Illegal argument type", true);
    // The unsigned type makes one comparison enough: -1 turns into 4294967295 and fails the test
    // for more than 2 just as 3 does.
    uint32_t type = static_cast<uint32_t>(T(args, 0));
    if (type > 2) return Error_ShowReport("Illegal matrix type", true);
    float m[16];
    GR_GetMatrix(static_cast<int>(type), m);
    MatrixResult(result, m);
}
// All checks come before GR_SetMatrix, so an argument that is refused leaves the device matrix
// unchanged.
BUILTIN(Builtin_MatrixSet) {
    (void)result;
    if (argc != 2) return Error_ShowReport("Illegal argument count", true);
    if (!Value_IsReal(&args[0]) || !Value_IsArray(&args[1])) return Error_ShowReport("Illegal argument type", true);
    uint32_t type = static_cast<uint32_t>(T(args, 0));
    if (type > 2) return Error_ShowReport("Illegal matrix type", true);
    const ScriptArrayRow* row = MatrixRow(&args[1]);
    if (!row) return Error_ShowReport("Illegal matrix", true);
    float m[16];
    // The numbers are narrowed from double to float, so matrix_get may return slightly different
    // values from those set here.
    for (int i = 0; i < 16; i++) m[i] = static_cast<float>(row->items[i].real);
    GR_SetMatrix(static_cast<int>(type), m);
}
BUILTIN(Builtin_MatrixBuild) {
    if (argc != 9) return Error_ShowReport("Illegal argument count or type", true);
    if (!AllReal(args, 9)) return Error_ShowReport("Illegal argument type", true);
    // Negates and converts in double before narrowing, giving the sign that Matrix_BuildTransform
    // expects: 90 degrees becomes about -1.5708.
    auto radians = [&](int i) { return static_cast<float>(-args[i].real * MATRIX_DEGREES_TO_RADIANS); };
    float m[16];
    // Arguments 3, 4 and 5 are the turns about X, Y and Z, but they are applied in the order Y, X,
    // Z, before the scale and the translation.
    Matrix_BuildTransform(m, F(args, 0), F(args, 1), F(args, 2), radians(3), radians(4), radians(5), F(args, 6),
                          F(args, 7), F(args, 8));
    MatrixResult(result, m);
}
BUILTIN(Builtin_MatrixMultiply) {
    if (argc != 2) return Error_ShowReport("Illegal argument count", true);
    if (!Value_IsArray(&args[0]) || !Value_IsArray(&args[1])) return Error_ShowReport("Illegal argument type", true);
    const ScriptArrayRow* a = MatrixRow(&args[0]);
    const ScriptArrayRow* b = MatrixRow(&args[1]);
    if (!a || !b) return Error_ShowReport("Illegal matrix", true);
    float ma[16], mb[16], m[16];
    // Both operands are copied to floats before the result is made, so passing the same array
    // twice works.
    for (int i = 0; i < 16; i++) {
        ma[i] = static_cast<float>(a->items[i].real);
        mb[i] = static_cast<float>(b->items[i].real);
    }
    // With row vectors the first script argument acts on a point first and the second after it.
    Matrix_Multiply(m, ma, mb);
    MatrixResult(result, m);
}
BUILTIN(Builtin_FrustumBuild) {
    (void)args;
    if (argc != 0) return Error_ShowReport("Illegal argument count or type", true);
    float view[16], projection[16], m[16];
    GR_GetMatrix(MATRIX_VIEW, view);
    GR_GetMatrix(MATRIX_PROJECTION, projection);
    // The view comes first and the world matrix is left out, so the planes lie in world space.
    // They are a snapshot: after a camera change the script has to build the frustum again.
    Matrix_Multiply(m, view, projection);
    Frustum_FromMatrix(m);
    result->real = 0;
}
BUILTIN(Builtin_FrustumTestSphere) {
    if (argc != 4) return Error_ShowReport("Illegal argument count", true);
    if (!Value_IsReal(&args[0])) return Error_ShowReport("Illegal argument type", true);
    // Centre and radius must be in world units, like the planes from frustum_build. The result is
    // 1 unless the sphere lies wholly behind one plane.
    Result_Real(result, Frustum_TestSphere(F(args, 0), F(args, 1), F(args, 2), F(args, 3)) ? 1 : 0);
}

// ---- Lights -------------------------------------------------------------------

bool LightIndex(const ScriptValue* args, int32_t* index) {
    *index = T(args, 0);
    // The index is stored before it is checked, so a caller must not use it after false; the three
    // light handlers return at once.
    if (*index < 0 || *index >= LIGHT_COUNT) {
        Error_ShowReport("Light index out of range - must be between 0 and 7 (inclusive)", false);
        return false;
    }
    return true;
}
// The low byte goes to slot 0, the next to slot 1 and the third to slot 2, each scaled to 0 to 1:
// 0x0080FF gives 1.0, about 0.502, and 0. The top byte is ignored and slot 3 is always 1.
void LightColour(int32_t index, uint32_t colour) {
    GR_Lights.colour[index][0] = static_cast<float>(colour & 0xFF) / 255.0f;
    GR_Lights.colour[index][1] = static_cast<float>(colour >> 8 & 0xFF) / 255.0f;
    GR_Lights.colour[index][2] = static_cast<float>(colour >> 16 & 0xFF) / 255.0f;
    GR_Lights.colour[index][3] = 1.0f;
}
BUILTIN(Builtin_LightAmbient) {
    UNUSED_ARGS;
    // A string argument is ignored without a report, and the ambient colour stays as it was.
    if (Value_IsString(&args[0])) return;
    Light_DefineAmbient(static_cast<uint32_t>(T(args, 0)));
}
BUILTIN(Builtin_LightDirection) {
    (void)argc;
    // The result is -1 from the start and nothing later replaces it, so a script cannot tell
    // success from failure by it. The other two indexed light handlers do the same.
    Result_Real(result, -1);
    int32_t index;
    if (!LightIndex(args, &index)) return;
    Vector3 direction{F(args, 1), F(args, 2), F(args, 3)};
    // The direction must not be zero, since a zero length turns all three components into NaN.
    Vector_NormaliseInPlace(&direction);
    // Forces the top byte to full, whatever the script passed there.
    uint32_t colour = static_cast<uint32_t>(T(args, 4)) | 0xFF000000u;
    LightColour(index, colour);
    float* d = GR_Lights.direction[index];
    // The record holds the reverse of the direction, pointing back towards the light, while
    // Light_SetDirectional below gets it unreversed. A script direction of (0, 0, 10) is stored as
    // 0, 0, -1 with a 1 in the last slot.
    d[0] = -direction.x, d[1] = -direction.y, d[2] = -direction.z, d[3] = 1.0f;
    // The same index may have held a point light before, so its old position and range are
    // cleared.
    for (float& value : GR_Lights.positionRange[index]) value = 0.0f;
    Light_SetDirectional(index, direction.x, direction.y, direction.z, colour);
}
BUILTIN(Builtin_LightPoint) {
    (void)argc;
    Result_Real(result, -1);
    int32_t index;
    if (!LightIndex(args, &index)) return;
    uint32_t colour = static_cast<uint32_t>(T(args, 5)) | 0xFF000000u;
    LightColour(index, colour);
    // The mirror of the directional case: clearing the direction, including its last slot, stops
    // the index from still counting as a directional light.
    for (float& value : GR_Lights.direction[index]) value = 0.0f;
    float* p = GR_Lights.positionRange[index];
    // The position is stored as given, not negated, with the range in the last slot, and the same
    // floats go to Light_SetPoint.
    p[0] = F(args, 1), p[1] = F(args, 2), p[2] = F(args, 3), p[3] = F(args, 4);
    Light_SetPoint(index, p[0], p[1], p[2], p[3], colour);
}
BUILTIN(Builtin_LightEnable) {
    (void)argc;
    Result_Real(result, -1);
    int32_t index;
    if (!LightIndex(args, &index)) return;
    bool enable = B(args, 1);
    // The record keeps the switch as a float, 1 or 0, and the device light is switched along with
    // it. Defining a light does not set this flag, so a script enables it separately.
    GR_Lights.enabled[index] = enable ? 1.0f : 0.0f;
    Light_Enable(index, enable);
}

// ---- Models ------------------------------------------------------------------

Model3D* ModelArg(const ScriptValue* args) { return Model_Get(Arg_Round(args, 0)); }

// Appends a command whose values are the arguments from 1 on: floats, with
// the kind's integer slots (colours rounded, a closed flag 0 or 1, steps
// rounded) as integers.
void AddCommand(const ScriptValue* args, int32_t kind, int valueCount, int closedSlot = -1) {
    // An index without a model makes the call do nothing, and no error is reported here.
    Model3D* model = ModelArg(args);
    if (!model) return;
    // Ten slots are the most a command here uses, so valueCount must not exceed 10. Slots beyond
    // valueCount stay zero.
    ModelValue values[10] = {};
    // One bit for each slot: slot 3 is an integer when the bit of value 8 is set.
    uint32_t integers = Model_IntegerSlots(kind);
    for (int slot = 0; slot < valueCount; slot++) {
        // Argument 0 is the model, so slot 0 takes argument 1. The closed flag is tested before
        // the mask so that it is read as true or false instead of being rounded; the default of -1
        // matches no slot.
        if (slot == closedSlot)
            values[slot].i = B(args, slot + 1) ? 1 : 0;
        else if (integers >> slot & 1)
            values[slot].i = R(args, slot + 1);
        else
            values[slot].f = F(args, slot + 1);
    }
    Model_AddCommand(model, kind, values);
}

BUILTIN(Builtin_ModelCreate) { UNUSED_ARGS; Result_Real(result, Model_Create()); }
// Passes the rounded index on as it is, unlike the handlers that look the model up first.
BUILTIN(Builtin_ModelDestroy) { UNUSED_ARGS; Model_Destroy(Arg_Round(args, 0)); }
BUILTIN(Builtin_ModelClear) {
    UNUSED_ARGS;
    if (Model3D* model = ModelArg(args)) Model_Clear(model);
}
BUILTIN(Builtin_ModelSave) {
    (void)argc;
    // The result stays -1 even after a save; neither a missing model nor the outcome of Model_Save
    // changes it.
    Result_Real(result, -1);
    if (!Value_IsReal(&args[0]) || !Value_IsString(&args[1])) return;
    char path[LOADSAVE_PATH_CAPACITY];
    // The script's name is turned into a path by the save rules, so it is not used as a file path
    // directly.
    LoadSave_SavePath(path, sizeof path, Value_Text(&args[1]));
    if (Model3D* model = ModelArg(args)) Model_Save(model, path);
}
BUILTIN(Builtin_ModelLoad) {
    (void)argc;
    // The result tells three cases apart: -1 for arguments of the wrong type, 0 for a failed load
    // and 1 for a loaded model.
    Result_Real(result, -1);
    if (!Value_IsReal(&args[0]) || !Value_IsString(&args[1])) return;
    const char* name = Value_Text(&args[1]);
    // Starts out empty so that the test further down can tell that neither place had the file.
    char path[LOADSAVE_PATH_CAPACITY] = {};
    // The save location is asked first, so a file saved by the script takes precedence over a
    // bundled one of the same name.
    if (LoadSave_SaveFileExists(name))
        LoadSave_SavePath(path, sizeof path, name);
    else if (LoadSave_BundleFileExists(name))
        LoadSave_BundlePath(path, sizeof path, name);
    // A failed load, for want of the file or of a model in it, leaves the
    // model empty and gives 0.
    Model3D* model = ModelArg(args);
    if (!path[0]) {
        Result_Real(result, 0);
        Console_Debug->Output("d3d_model_load - unable to find file %s\n", name);
        // Old contents are removed here because Model_Load, which is not reached, cannot do it.
        if (model) Model_Clear(model);
        return;
    }
    // The test for a model comes first, so a missing one gives 0 without the file being read.
    Result_Real(result, model && Model_Load(model, path) ? 1 : 0);
}
BUILTIN(Builtin_ModelDraw) {
    UNUSED_ARGS;
    // Arguments 1 to 3 are the position and 4 is the texture. The texture is chosen at draw time,
    // so one model can be drawn with different ones.
    if (Model3D* model = ModelArg(args)) Model_Draw(model, F(args, 1), F(args, 2), F(args, 3), Arg_Round(args, 4));
}
// The number passed to AddCommand leaves out the model argument, so it is one less than the
// registered count: 1 here against 2 in the table.
BUILTIN(Builtin_ModelPrimitiveBegin) { UNUSED_ARGS; AddCommand(args, MODEL_PRIMITIVE_BEGIN, 1); }
BUILTIN(Builtin_ModelPrimitiveEnd) { UNUSED_ARGS; AddCommand(args, MODEL_PRIMITIVE_END, 0); }
BUILTIN(Builtin_ModelVertex) { UNUSED_ARGS; AddCommand(args, MODEL_VERTEX, 3); }
BUILTIN(Builtin_ModelVertexColour) { UNUSED_ARGS; AddCommand(args, MODEL_VERTEX_COLOUR, 5); }
BUILTIN(Builtin_ModelVertexTexture) { UNUSED_ARGS; AddCommand(args, MODEL_VERTEX_TEXTURE, 5); }
BUILTIN(Builtin_ModelVertexTextureColour) { UNUSED_ARGS; AddCommand(args, MODEL_VERTEX_TEXTURE_COLOUR, 7); }
BUILTIN(Builtin_ModelVertexNormal) { UNUSED_ARGS; AddCommand(args, MODEL_VERTEX_NORMAL, 6); }
BUILTIN(Builtin_ModelVertexNormalColour) { UNUSED_ARGS; AddCommand(args, MODEL_VERTEX_NORMAL_COLOUR, 8); }
BUILTIN(Builtin_ModelVertexNormalTexture) { UNUSED_ARGS; AddCommand(args, MODEL_VERTEX_NORMAL_TEXTURE, 8); }
BUILTIN(Builtin_ModelVertexNormalTextureColour) {
    UNUSED_ARGS;
    AddCommand(args, MODEL_VERTEX_NORMAL_TEXTURE_COLOUR, 10);
}
// Eight values against the nine arguments of d3d_draw_block, since the texture is not stored with
// the shape.
BUILTIN(Builtin_ModelBlock) { UNUSED_ARGS; AddCommand(args, MODEL_BLOCK, 8); }
// The last 8 is the slot of the closed flag, which is argument 9; the steps follow in slot 9,
// argument 10.
BUILTIN(Builtin_ModelCylinder) { UNUSED_ARGS; AddCommand(args, MODEL_CYLINDER, 10, 8); }
BUILTIN(Builtin_ModelCone) { UNUSED_ARGS; AddCommand(args, MODEL_CONE, 10, 8); }
// Without a closed flag the steps move up to slot 8, and no closed slot is named.
BUILTIN(Builtin_ModelEllipsoid) { UNUSED_ARGS; AddCommand(args, MODEL_ELLIPSOID, 9); }
BUILTIN(Builtin_ModelWall) { UNUSED_ARGS; AddCommand(args, MODEL_WALL, 8); }
BUILTIN(Builtin_ModelFloor) { UNUSED_ARGS; AddCommand(args, MODEL_FLOOR, 8); }

BUILTIN(Builtin_EnableAlphaBlend) {
    Result_Real(result, 0);
    if (argc != 1) return Error_ShowReport("Illegal argument count", false);
    if (!Value_IsReal(&args[0])) return Error_ShowReport("Illegal argument type: true/false expected", false);
    // The number is passed on as it stands and is not reduced to 0 or 1.
    RenderState_Set(ERS_ALPHABLENDENABLE, static_cast<uint32_t>(T(args, 0)));
}
BUILTIN(Builtin_TextureFlush) {
    UNUSED_ARGS;
    Result_Real(result, 0);
    // The batch goes first, so that geometry already queued is dealt with before the textures it
    // may use are flushed. Keep this order.
    Batch_Flush();
    Texture_Flush();
}

// A count of 0 becomes 1 for the template argument only; the registered count remains 0. Many
// handlers read args without looking at argc, so the count must cover the highest index read:
// d3d_set_projection_ext reads up to 12 and registers 13.
#define FIXED(name, function, count) {name, Builtin_Padded<function, ((count) > 0 ? (count) : 1)>, count}

// Where a name exists in both the color and colour spellings, the two entries share a handler and
// must keep the same count.
const BuiltinRegistration D3D_BUILTINS[] = {
    FIXED("d3d_start", Builtin_Start, 0),
    FIXED("d3d_end", Builtin_End, 0),
    FIXED("d3d_set_perspective", Builtin_SetPerspective, 1),
    FIXED("d3d_set_hidden", Builtin_SetHidden, 1),
    FIXED("d3d_set_depth", Builtin_SetDepth, 1),
    FIXED("d3d_set_lighting", Builtin_SetLighting, 1),
    FIXED("d3d_set_shading", Builtin_SetShading, 1),
    FIXED("d3d_set_fog", Builtin_SetFog, 4),
    FIXED("d3d_set_culling", Builtin_SetCulling, 1),
    FIXED("d3d_set_zwriteenable", Builtin_SetZWriteEnable, 1),
    FIXED("d3d_primitive_begin", Builtin_PrimitiveBegin, 1),
    FIXED("d3d_primitive_begin_texture", Builtin_PrimitiveBeginTexture, 2),
    FIXED("d3d_primitive_end", Builtin_PrimitiveEnd, 0),
    FIXED("d3d_vertex", Builtin_Vertex, 3),
    FIXED("d3d_vertex_color", Builtin_VertexColour, 5),
    FIXED("d3d_vertex_colour", Builtin_VertexColour, 5),
    FIXED("d3d_vertex_texture", Builtin_VertexTexture, 5),
    FIXED("d3d_vertex_texture_color", Builtin_VertexTextureColour, 7),
    FIXED("d3d_vertex_texture_colour", Builtin_VertexTextureColour, 7),
    FIXED("d3d_vertex_normal", Builtin_VertexNormal, 6),
    FIXED("d3d_vertex_normal_color", Builtin_VertexNormalColour, 8),
    FIXED("d3d_vertex_normal_colour", Builtin_VertexNormalColour, 8),
    FIXED("d3d_vertex_normal_texture", Builtin_VertexNormalTexture, 8),
    FIXED("d3d_vertex_normal_texture_color", Builtin_VertexNormalTextureColour, 10),
    FIXED("d3d_vertex_normal_texture_colour", Builtin_VertexNormalTextureColour, 10),
    FIXED("d3d_draw_block", Builtin_DrawBlock, 9),
    FIXED("d3d_draw_cylinder", Builtin_DrawCylinder, 11),
    FIXED("d3d_draw_cone", Builtin_DrawCone, 11),
    FIXED("d3d_draw_ellipsoid", Builtin_DrawEllipsoid, 10),
    FIXED("d3d_draw_wall", Builtin_DrawWall, 9),
    FIXED("d3d_draw_floor", Builtin_DrawFloor, 9),
    FIXED("d3d_set_projection", Builtin_SetProjection, 9),
    FIXED("d3d_set_projection_ext", Builtin_SetProjectionExt, 13),
    FIXED("d3d_set_projection_ortho", Builtin_SetProjectionOrtho, 5),
    FIXED("d3d_set_projection_perspective", Builtin_SetProjectionPerspective, 5),
    FIXED("d3d_transform_set_identity", Builtin_SetIdentity, 0),
    FIXED("d3d_transform_set_translation", Builtin_SetTranslation, 3),
    FIXED("d3d_transform_set_scaling", Builtin_SetScaling, 3),
    FIXED("d3d_transform_set_rotation_x", Builtin_SetRotationX, 1),
    FIXED("d3d_transform_set_rotation_y", Builtin_SetRotationY, 1),
    FIXED("d3d_transform_set_rotation_z", Builtin_SetRotationZ, 1),
    FIXED("d3d_transform_set_rotation_axis", Builtin_SetRotationAxis, 4),
    FIXED("d3d_transform_add_translation", Builtin_AddTranslation, 3),
    FIXED("d3d_transform_add_scaling", Builtin_AddScaling, 3),
    FIXED("d3d_transform_add_rotation_x", Builtin_AddRotationX, 1),
    FIXED("d3d_transform_add_rotation_y", Builtin_AddRotationY, 1),
    FIXED("d3d_transform_add_rotation_z", Builtin_AddRotationZ, 1),
    FIXED("d3d_transform_add_rotation_axis", Builtin_AddRotationAxis, 4),
    FIXED("d3d_transform_stack_clear", Builtin_StackClear, 0),
    FIXED("d3d_transform_stack_empty", Builtin_StackEmpty, 0),
    FIXED("d3d_transform_stack_push", Builtin_StackPush, 0),
    FIXED("d3d_transform_stack_pop", Builtin_StackPop, 0),
    FIXED("d3d_transform_stack_top", Builtin_StackTop, 0),
    FIXED("d3d_transform_stack_discard", Builtin_StackDiscard, 0),
    FIXED("d3d_transform_vertex", Builtin_TransformVertex, 3),
    FIXED("matrix_get", Builtin_MatrixGet, 1),
    FIXED("matrix_set", Builtin_MatrixSet, 2),
    FIXED("matrix_build", Builtin_MatrixBuild, 9),
    FIXED("matrix_multiply", Builtin_MatrixMultiply, 2),
    FIXED("frustum_build", Builtin_FrustumBuild, 0),
    FIXED("frustum_test_sphere", Builtin_FrustumTestSphere, 4),
    FIXED("d3d_light_define_ambient", Builtin_LightAmbient, 1),
    FIXED("d3d_light_define_direction", Builtin_LightDirection, 5),
    FIXED("d3d_light_define_point", Builtin_LightPoint, 6),
    FIXED("d3d_light_enable", Builtin_LightEnable, 2),
};

// Each count includes the model index in argument 0, so the entries for stored commands have one
// more than the value count given to AddCommand. Change both numbers together.
const BuiltinRegistration D3D_MODEL_BUILTINS[] = {
    FIXED("d3d_model_create", Builtin_ModelCreate, 0),
    FIXED("d3d_model_destroy", Builtin_ModelDestroy, 1),
    FIXED("d3d_model_clear", Builtin_ModelClear, 1),
    FIXED("d3d_model_load", Builtin_ModelLoad, 2),
    FIXED("d3d_model_save", Builtin_ModelSave, 2),
    FIXED("d3d_model_draw", Builtin_ModelDraw, 5),
    FIXED("d3d_model_primitive_begin", Builtin_ModelPrimitiveBegin, 2),
    FIXED("d3d_model_primitive_end", Builtin_ModelPrimitiveEnd, 1),
    FIXED("d3d_model_vertex", Builtin_ModelVertex, 4),
    FIXED("d3d_model_vertex_color", Builtin_ModelVertexColour, 6),
    FIXED("d3d_model_vertex_colour", Builtin_ModelVertexColour, 6),
    FIXED("d3d_model_vertex_texture", Builtin_ModelVertexTexture, 6),
    FIXED("d3d_model_vertex_texture_color", Builtin_ModelVertexTextureColour, 8),
    FIXED("d3d_model_vertex_texture_colour", Builtin_ModelVertexTextureColour, 8),
    FIXED("d3d_model_vertex_normal", Builtin_ModelVertexNormal, 7),
    FIXED("d3d_model_vertex_normal_color", Builtin_ModelVertexNormalColour, 9),
    FIXED("d3d_model_vertex_normal_texture", Builtin_ModelVertexNormalTexture, 9),
    FIXED("d3d_model_vertex_normal_texture_color", Builtin_ModelVertexNormalTextureColour, 11),
    FIXED("d3d_model_vertex_normal_texture_colour", Builtin_ModelVertexNormalTextureColour, 11),
    FIXED("d3d_model_block", Builtin_ModelBlock, 9),
    FIXED("d3d_model_cylinder", Builtin_ModelCylinder, 11),
    FIXED("d3d_model_cone", Builtin_ModelCone, 11),
    FIXED("d3d_model_ellipsoid", Builtin_ModelEllipsoid, 10),
    FIXED("d3d_model_wall", Builtin_ModelWall, 9),
    FIXED("d3d_model_floor", Builtin_ModelFloor, 9),
};

// The first two names are aliases for one handler.
const BuiltinRegistration D3D_LAST_BUILTINS[] = {
    FIXED("Zibbo_EnableAlphaBlend", Builtin_EnableAlphaBlend, 1),
    FIXED("draw_enable_alphablend", Builtin_EnableAlphaBlend, 1),
    FIXED("draw_texture_flush", Builtin_TextureFlush, 0),
};

}  // namespace

// The lengths are worked out from the tables themselves, so a new entry is registered without
// changing a number here. A new table needs its own call.
void InitD3DFunctions() {
    Builtin_RegisterAll(D3D_BUILTINS, static_cast<int>(sizeof D3D_BUILTINS / sizeof D3D_BUILTINS[0]));
    Builtin_RegisterAll(D3D_MODEL_BUILTINS, static_cast<int>(sizeof D3D_MODEL_BUILTINS / sizeof D3D_MODEL_BUILTINS[0]));
    Builtin_RegisterAll(D3D_LAST_BUILTINS, static_cast<int>(sizeof D3D_LAST_BUILTINS / sizeof D3D_LAST_BUILTINS[0]));
}
