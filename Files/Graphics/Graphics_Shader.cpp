/*
 * Loads the game's shaders, compiles them and switches the device between them. Shader_Load turns
 * a chunk record into a ShaderRecord, and Shader_Compile gives it program code, a uniform list
 * and, once there is a device, the device objects. Selection has two steps: Shader_SetPending
 * notes a request and Shader_Apply makes it current, then sends the matrices and lights. The
 * uniform setters write to the current shader, so a shader must be applied before its uniforms are
 * set. The last function resolves texture handles given as numbers or page entries.
 */
#include "Files/Graphics/Graphics_Shader.h"

#include <cstring>
#include <utility>

#include "Files/Base/Console_Class.h"
#include "Files/Base/Error_Main.h"
#include "Files/Base/Event_Current.h"
#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_Light.h"
#include "Files/Graphics/Graphics_ShaderCompile.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TextureRecord.h"
#include "Files/Graphics/Graphics_View.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Runner/Runner_Container.h"
#include "Files/Runner/Runner_Pages.h"

namespace {
// A shader's error report names the shader and which of its programs failed,
// in place of the running event.
void ReportShaderError(const ShaderRecord* record) {
    // The global event record is borrowed for the report and put back afterwards. shaderName
    // points into the record's own string, so the record must stay alive until the report returns.
    CurrentEventRecord saved = Event_Current;
    Event_Current.kind = EVENT_KIND_SHADER;
    Event_Current.shaderName = record->name.c_str();
    Event_Current.shaderFragment = record->fragmentError;
    Error_ShowReport(record->error.c_str(), true);
    Event_Current = saved;
}
}  // namespace

namespace {

// Owns the records. A record's position here equals its index field and is the handle scripts use,
// so entries must not be removed or reordered one by one; Shader_Clear empties the whole table.
std::vector<ShaderRecord*> Shaders;
// Requested is what was last asked for, Current what Shader_Apply last took over. ChangePending is
// true while the two differ.
ShaderRecord* Requested = nullptr;
ShaderRecord* Current = nullptr;
bool ChangePending = false;

// Eleven fields of four bytes: name at 0, kind at 4, the texts at 8 to 36 and the attribute count
// at 40. The attribute names follow from 44.
constexpr uint32_t SHADER_RECORD_FIXED_SIZE = 44;  // name, kind, eight texts, attribute count

// Appends one program's constants to the shared list. The handle counts within that program,
// whereas Shader_FindUniform returns the position in the whole list: after three vertex constants,
// the first pixel constant has handle 0 but position 3.
void AddUniforms(ShaderD3DData* data, const ShaderCode& code, bool vertex) {
    for (size_t index = 0; index < code.constants.size(); index++) {
        const ShaderConstant& constant = code.constants[index];
        ShaderUniform uniform;
        uniform.name = constant.name;
        uniform.handle = static_cast<uint32_t>(index);
        uniform.vertex = vertex;
        uniform.registerIndex = constant.registerIndex;
        uniform.registerCount = constant.registerCount;
        uniform.parameterClass = constant.parameterClass;
        uniform.parameterType = constant.parameterType;
        uniform.bytes = constant.bytes;
        uniform.columns = constant.columns;
        uniform.elements = constant.elements;
        data->uniforms.push_back(uniform);
    }
}

// The current shader's uniform of an index, or null.
const ShaderUniform* CurrentUniform(int32_t uniform) {
    // The -1 that Shader_FindUniform returns for a missing name ends here as null, so setting a
    // uniform the program lacks does nothing. The same goes for a missing shader, its missing data
    // or a missing device.
    if (uniform < 0 || !Current || !Current->data || !GR_Device) return nullptr;
    if (static_cast<size_t>(uniform) >= Current->data->uniforms.size()) return nullptr;
    return &Current->data->uniforms[static_cast<size_t>(uniform)];
}

// Vertex and pixel programs have separate constant registers, so the same register number means
// different storage for each.
DeviceShaderKind KindOf(const ShaderUniform* uniform) { return uniform->vertex ? DSHADER_VERTEX : DSHADER_PIXEL; }

void SendLights(ShaderRecord* record) {
    const LightTable& lights = GR_Lights;
    // The lowest byte becomes component 0 and the highest component 3, scaled to 0..1: 0xFF0000FF
    // gives (1, 0, 0, 1).
    uint32_t ambient = lights.ambient;
    const float ambientColour[4] = {static_cast<float>(ambient & 0xFF) / 255.0f,
                                    static_cast<float>(ambient >> 8 & 0xFF) / 255.0f,
                                    static_cast<float>(ambient >> 16 & 0xFF) / 255.0f,
                                    static_cast<float>(ambient >> 24 & 0xFF) / 255.0f};
    Shader_SetUniformF(record->ambientColourUniform, 4, ambientColour);
    Shader_SetUniformFArray(record->lightsDirectionUniform, LIGHT_COUNT, &lights.direction[0][0]);
    // The colour is multiplied by the light's enabled value, so a light with 0 there goes out as
    // four zeros and the shader needs no separate switch for it.
    float colours[LIGHT_COUNT][4];
    for (int light = 0; light < LIGHT_COUNT; light++)
        for (int component = 0; component < 4; component++)
            colours[light][component] = lights.colour[light][component] * lights.enabled[light];
    Shader_SetUniformFArray(record->lightsColourUniform, LIGHT_COUNT, &colours[0][0]);
    Shader_SetUniformFArray(record->lightsPosRangeUniform, LIGHT_COUNT, &lights.positionRange[0][0]);
    const int32_t enabled = lights.lightingEnabled;
    Shader_SetUniformB(record->lightingEnabledUniform, 1, &enabled);
}

}  // namespace

// Deleting the data gives up its references to the device objects. Either pointer may be null,
// when no device existed yet or a creation failed.
ShaderD3DData::~ShaderD3DData() {
    if (vertexShader) vertexShader->Release();
    if (pixelShader) pixelShader->Release();
}

// ---- the table ---------------------------------------------------------------

ShaderRecord* Shader_Create(const std::string& name, uint32_t kind, const std::string texts[SHADER_PROGRAM_TEXTS],
                            const std::vector<std::string>& attributes) {
    auto* record = new ShaderRecord;
    // The index is taken before the push, so it matches the position the record is about to get.
    record->index = static_cast<int32_t>(Shaders.size());
    record->name = name;
    record->kind = kind;
    for (int text = 0; text < SHADER_PROGRAM_TEXTS; text++) record->texts[text] = texts[text];
    record->attributes = attributes;
    Shaders.push_back(record);
    return record;
}

// Creates the two device shaders from the stored code, or keeps them if they already belong to the
// present device. A refusal sets hasError and names the failing program; the half-made data stays
// on the record, and both callers delete it.
bool Shader_MakeDeviceObjects(ShaderRecord* record) {
    ShaderD3DData* data = record->data;
    if (!data || !GR_Device) return false;
    if (data->device == GR_Device && data->vertexShader && data->pixelShader) return true;
    if (data->vertexShader) data->vertexShader->Release();
    if (data->pixelShader) data->pixelShader->Release();
    data->vertexShader = data->pixelShader = nullptr;
    // Remembered so that a later call can tell objects of a replaced device from current ones and
    // build them again.
    data->device = GR_Device;
    const char* name = record->name.c_str();
    if (!Device_Succeeded(GR_Device->CreateVertexShader(data->vertexCode, &data->vertexShader))) {
        // Puts the pointer back to null so that the destructor does not release something that was
        // not created.
        data->vertexShader = nullptr;
        record->hasError = true;
        record->fragmentError = false;
        record->error = "The device refused the vertex program\n";
        Console_Output->Output("Error in vertex shader \"%s\":\n\n %s\n", name, record->error.c_str());
        return false;
    }
    if (!Device_Succeeded(GR_Device->CreatePixelShader(data->pixelCode, &data->pixelShader))) {
        data->pixelShader = nullptr;
        record->hasError = true;
        record->fragmentError = true;
        record->error = "The device refused the fragment program\n";
        Console_Output->Output("Error in fragment shader \"%s\"\n\n %s\n", name, record->error.c_str());
        return false;
    }
    return true;
}

// Compiles both texts, lists their uniforms and looks up the built-in ones. False with hasError
// still unset means that a text was empty; Shader_Load relies on this to tell such a shader from
// one that failed to compile.
bool Shader_Compile(ShaderRecord* record) {
    const std::string& vertexText = record->texts[SHADER_VERTEX_TEXT];
    const std::string& pixelText = record->texts[SHADER_PIXEL_TEXT];
    if (vertexText.empty() || pixelText.empty()) return false;
    const char* name = record->name.c_str();

    ShaderCompileResult vertex = ShaderCompiler_Compile(vertexText.data(), vertexText.size(), DSHADER_VERTEX);
    if (!vertex.ok) {
        record->hasError = true;
        if (!vertex.messages.empty()) {
            record->error = vertex.messages;
            Console_Output->Output("Error in vertex shader \"%s\":\n\n %s\n", name, vertex.messages.c_str());
        } else {
            record->error = "D3DXCompile failed - result\n";
        }
        record->fragmentError = false;
        return false;
    }
    ShaderCompileResult pixel = ShaderCompiler_Compile(pixelText.data(), pixelText.size(), DSHADER_PIXEL);
    if (!pixel.ok) {
        record->hasError = true;
        record->error = pixel.messages.empty() ? std::string("D3DXCompile failed - result\n") : pixel.messages;
        Console_Output->Output("Error in fragment shader \"%s\"\n\n %s\n", name, record->error.c_str());
        record->fragmentError = true;
        ReportShaderError(record);
        return false;
    }

    auto* data = new ShaderD3DData;
    data->vertexCode = std::move(vertex.code);
    data->pixelCode = std::move(pixel.code);
    // Vertex constants go in first, so a name declared in both programs resolves to the vertex
    // one.
    AddUniforms(data, data->vertexCode, true);
    AddUniforms(data, data->pixelCode, false);
    // Must be set before the steps below, since Shader_MakeDeviceObjects and the uniform lookups
    // read it from the record.
    record->data = data;
    // Without a device yet, the device objects are made when the shader is
    // first selected.
    if (GR_Device && !Shader_MakeDeviceObjects(record)) {
        delete data;
        record->data = nullptr;
        return false;
    }
    // The sampler lookup yields a register number, the others positions in the uniform list. Each
    // gives -1 for a name the shader does not use.
    record->baseTextureRegister = Shader_FindSampler(record, "hn_BaseTexture");
    record->matricesUniform = Shader_FindUniform(record, "hn_Matrices");
    record->lightsDirectionUniform = Shader_FindUniform(record, "hn_Lights_Direction");
    record->lightsPosRangeUniform = Shader_FindUniform(record, "hn_Lights_PosRange");
    record->lightsColourUniform = Shader_FindUniform(record, "hn_Lights_Colour");
    record->ambientColourUniform = Shader_FindUniform(record, "hn_AmbientColour");
    record->lightingEnabledUniform = Shader_FindUniform(record, "hn_LightingEnabled");
    return true;
}

bool Shader_Load(const FormReader& chunk) {
    FormList list = chunk.List(0, "shader list");
    if (!chunk.Ok()) return false;
    for (uint32_t index = 0; index < list.count; index++) {
        uint32_t offset = list.Offset(index);
        if (offset == 0) continue;
        FormReader record = chunk.From(offset, "shader record");
        if (!record.Has(0, SHADER_RECORD_FIXED_SIZE)) return record.Fail("record %u is cut short", index);
        FormText name = record.Text(0);
        uint32_t kind = record.U32(4);
        std::string texts[SHADER_PROGRAM_TEXTS];
        for (int text = 0; text < SHADER_PROGRAM_TEXTS; text++)
            texts[text] = record.Text(8 + 4 * static_cast<uint32_t>(text)).Copy();
        uint32_t attributeCount = record.U32(40);
        // The product is formed in 64 bits: a count of 0x40000000 times 4 would wrap to 0 in 32
        // bits and pass the check.
        if (!record.Has(44, uint64_t{attributeCount} * 4))
            return record.Fail("record %u: %u attribute names do not fit", index, attributeCount);
        std::vector<std::string> attributes;
        for (uint32_t attribute = 0; attribute < attributeCount; attribute++)
            attributes.push_back(record.Text(44 + 4 * attribute).Copy());
        // Checked before the record is made, so a failed read adds no shader for this entry. Those
        // made earlier stay in the table until Shader_Clear.
        if (!chunk.Ok()) return false;
        ShaderRecord* made = Shader_Create(name.Copy(), kind, texts, attributes);
        // A shader that does not compile does not stop the load. It keeps its place in the table,
        // so the handles of later shaders do not shift, and its error is reported when it is
        // selected.
        if (!Shader_Compile(made) && !made->hasError) {
            Console_Output->Output("Invalid shader (is it marked as incompatible type for this target?) \"%s\":\n",
                                   made->name.c_str());
            made->hasError = true;
            made->error = "Invalid shader";
        }
    }
    return chunk.Ok();
}

void Shader_Clear() {
    // The programs are unbound first, so that the device does not go on using shaders whose
    // records are deleted below.
    if (GR_Device && Current) {
        GR_Device->SetVertexShader(nullptr);
        GR_Device->SetPixelShader(nullptr);
    }
    // These point into the table and would dangle once the records are gone.
    Requested = Current = nullptr;
    ChangePending = false;
    for (ShaderRecord* record : Shaders) {
        delete record->data;
        delete record;
    }
    Shaders.clear();
}

void Shader_RegisterChunkReader() { Form_RegisterChunkReader(Form_Tag("SHDR"), Shader_Load, Shader_Clear); }

int32_t Shader_Count() { return static_cast<int32_t>(Shaders.size()); }

// Gives null for a negative handle or one past the end. The handle stays 64 bits wide until it is
// checked, so a large value cannot wrap onto a valid index.
ShaderRecord* Shader_Get(int64_t handle) {
    if (handle < 0 || static_cast<uint64_t>(handle) >= Shaders.size()) return nullptr;
    return Shaders[static_cast<size_t>(handle)];
}

// ---- selection -----------------------------------------------------------------

void Shader_SetPending(ShaderRecord* record) {
    Requested = record;
    // Recomputed on every request, so going back cancels a change: with A current, asking for B
    // and then for A leaves nothing pending.
    ChangePending = Current != record;
}

bool Shader_ChangePending() { return ChangePending; }

void Shader_Apply() {
    // Geometry queued so far belongs to the old shader and has to be drawn before the switch.
    Batch_Flush();
    ChangePending = false;
    Current = Requested;
    ShaderRecord* record = Current;
    // Makes the objects for a shader compiled before there was a device, or after the device was
    // replaced. A refusal sets hasError, so the branch below then unbinds both programs and
    // reports it.
    if (record && !record->hasError && record->data && GR_Device && !Shader_MakeDeviceObjects(record)) {
        delete record->data;
        record->data = nullptr;
    }
    if (!record || record->hasError || !record->data || !GR_Device) {
        if (GR_Device) {
            // Null programs return the device to its fixed pipeline, with the batch texture back
            // on stage 0.
            GR_Device->SetVertexShader(nullptr);
            GR_Device->SetPixelShader(nullptr);
        }
        GR_Batch.textureStage = 0;
        // Selecting a shader that failed to compile ends the game.
        if (record && record->hasError) ReportShaderError(record);
        return;
    }
    GR_Device->SetVertexShader(record->data->vertexShader);
    GR_Device->SetPixelShader(record->data->pixelShader);
    // Constants live in device registers that the previous shader may have filled, so matrices and
    // lights are sent anew on each switch. Current must already be set, because the uniform
    // setters look it up.
    Shader_SetMatrices(GR_View.matrices);
    // Without hn_BaseTexture the batch binds its texture to no stage.
    GR_Batch.textureStage = static_cast<uint32_t>(record->baseTextureRegister);
    SendLights(record);
}

ShaderRecord* Shader_Current() { return Current; }

// Reports the applied shader, so a request still pending does not show yet.
int Shader_GetCurrent() { return Current ? Current->index : SHADER_NONE; }

// Applies at once instead of leaving the change pending. An index outside the table gives a null
// record and so deselects the shader, just like SHADER_NONE.
void Shader_Select(int shader) {
    Shader_SetPending(shader == SHADER_NONE ? nullptr : Shader_Get(shader));
    if (ChangePending) Shader_Apply();
}

void Shader_SetMatrices(const float matrices[5][16]) {
    if (!Current) return;
    Shader_SetUniformMatrix(Current->matricesUniform, 5, &matrices[0][0]);
}

// ---- uniforms ------------------------------------------------------------------

int32_t Shader_FindUniform(const ShaderRecord* record, const char* name) {
    if (!record || !record->data || !name) return -1;
    const std::vector<ShaderUniform>& uniforms = record->data->uniforms;
    // The underscored name is tried over the whole list before the plain one: for hn_Matrices, a
    // constant called _hn_Matrices wins even if a plain hn_Matrices stands earlier.
    std::string underscored = std::string("_") + name;
    for (size_t index = 0; index < uniforms.size(); index++)
        if (uniforms[index].name == underscored) return static_cast<int32_t>(index);
    for (size_t index = 0; index < uniforms.size(); index++)
        if (uniforms[index].name == name) return static_cast<int32_t>(index);
    return -1;
}

int32_t Shader_FindSampler(const ShaderRecord* record, const char* name) {
    int32_t index = Shader_FindUniform(record, name);
    // Returns the register, not the list position: a sampler at position 6 bound to register 0
    // gives 0.
    return index < 0 ? -1 : static_cast<int32_t>(record->data->uniforms[static_cast<size_t>(index)].registerIndex);
}

void Shader_SetUniformI(int32_t uniform, int count, const int32_t* values) {
    const ShaderUniform* found = CurrentUniform(uniform);
    if (!found) return;
    // A register holds four components. Missing ones are sent as zero and extra ones dropped: two
    // values 7 and 9 go out as 7, 9, 0, 0.
    int32_t registers[4] = {};
    for (int index = 0; index < count && index < 4; index++) registers[index] = values[index];
    GR_Device->SetShaderConstantI(KindOf(found), found->registerIndex, registers, 1);
}

void Shader_SetUniformF(int32_t uniform, int count, const float* values) {
    const ShaderUniform* found = CurrentUniform(uniform);
    if (!found) return;
    float registers[4] = {};
    for (int index = 0; index < count && index < 4; index++) registers[index] = values[index];
    GR_Device->SetShaderConstantF(KindOf(found), found->registerIndex, registers, 1);
}

void Shader_SetUniformB(int32_t uniform, int count, const int32_t* values) {
    const ShaderUniform* found = CurrentUniform(uniform);
    // Sends the first value alone; count just has to show that there is one.
    if (!found || count < 1) return;
    GR_Device->SetShaderConstantB(KindOf(found), found->registerIndex, values, 1);
}

// The count is in registers of four integers, not in values: for 3 registers, values must hold 12
// integers.
void Shader_SetUniformIArray(int32_t uniform, uint32_t registers, const int32_t* values) {
    const ShaderUniform* found = CurrentUniform(uniform);
    if (!found || registers == 0) return;
    GR_Device->SetShaderConstantI(KindOf(found), found->registerIndex, values, registers);
}

void Shader_SetUniformFArray(int32_t uniform, uint32_t registers, const float* values) {
    const ShaderUniform* found = CurrentUniform(uniform);
    if (!found || registers == 0) return;
    GR_Device->SetShaderConstantF(KindOf(found), found->registerIndex, values, registers);
}

void Shader_SetUniformMatrix(int32_t uniform, uint32_t matrices, const float* values) {
    // A 4x4 matrix fills four registers, so the five matrices of Shader_SetMatrices take 20
    // registers, or 80 floats.
    Shader_SetUniformFArray(uniform, matrices * 4, values);
}

// ---- texture handles -----------------------------------------------------------

TextureRecord* TextureHandle_Record(int64_t handle, bool* looksLikeResource) {
    // The kinds of handle are tried in a fixed order: -1 for none, then an existing texture
    // number, then a page entry. The flag is cleared first, so a null result with the flag still
    // false means no texture or an unknown entry.
    if (looksLikeResource) *looksLikeResource = false;
    if (handle == -1) return nullptr;
    if (handle >= 0 && handle <= 0x7FFFFFFF && Texture_Exists(static_cast<int32_t>(handle)))
        return Texture_GetNative(static_cast<int32_t>(handle));
    // Small numbers that name no existing texture, and negative ones other than -1, are not looked
    // up as page entries; they are flagged as probable resource indices instead.
    if (handle < 2048) {
        if (looksLikeResource) *looksLikeResource = true;
        return nullptr;
    }
    const TPageEntry* entry = TPageEntry_FromHandle(handle);
    // An entry can be found while its texture does not exist, so the texture is checked
    // separately.
    if (!entry || !Texture_Exists(entry->texture)) return nullptr;
    return Texture_GetNative(entry->texture);
}
