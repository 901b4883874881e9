// Shaders on the null device: the SHDR reader, compiling and the constant
// tables, selection, the built-in uniforms and the uniform built-ins.
#include <cstring>

#include "Files/Base/Console_Class.h"
#include "Files/Graphics/Graphics_Light.h"
#include "Files/Graphics/Graphics_ShaderCompile.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Runner/Runner_Form.h"
#include "ShaderPrograms.h"
#include "ShaderTestSupport.h"

namespace {

// The tests look at what the null device received, not at pixels. Make compiles a record from two
// program texts, script built-ins or Shader_ functions act on it, Uniform says which register a
// constant has, and PixelFloats or device->registers shows what arrived there. The shader tables,
// the console output and the error report are global, so SetUp and TearDown replace and restore
// them, and a test takes each expected report before checking that no other is left.
class ShaderTest : public NullDisplayTest {
protected:
    void SetUp() override {
        NullDisplayTest::SetUp();
        Shaders_ResetTables();
        Shaders_RegisterAll();
        device = Start(64, 64);
        // Compile errors are written to the console; sending it to a member lets the tests search
        // the text.
        Console_Output = &output;
    }
    void TearDown() override {
        // `output` is destroyed together with the fixture, so the global must stop pointing at it
        // before then.
        Console_Output = savedOutput;
        Shaders_ResetTables();
        NullDisplayTest::TearDown();
    }

    // A compiled shader of the two programs.
    ShaderRecord* Make(const char* vertex, const char* pixel, const char* name = "sh_tint") {
        std::string texts[SHADER_PROGRAM_TEXTS];
        texts[SHADER_VERTEX_TEXT] = vertex;
        texts[SHADER_PIXEL_TEXT] = pixel;
        // The record also enters the shader table: the first one made in a test has handle 0, the
        // next one 1.
        ShaderRecord* record = Shader_Create(name, 1, texts, {});
        // The result is not checked, because some tests pass broken programs on purpose; callers
        // look at hasError and error.
        Shader_Compile(record);
        return record;
    }

    // The record must have compiled, as a failed one has no data. An unknown name fails the test
    // and falls back to entry 0, so the index stays within a table that has entries. The reference
    // points into the record.
    const ShaderUniform& Uniform(const ShaderRecord* record, const char* name) {
        int32_t index = Shader_FindUniform(record, name);
        EXPECT_GE(index, 0) << name;
        return record->data->uniforms[static_cast<size_t>(index < 0 ? 0 : index)];
    }

    // The pixel program's float register.
    std::vector<float> PixelFloats(uint32_t index) {
        const float* r = device->registers.floats[DSHADER_PIXEL][index];
        return {r[0], r[1], r[2], r[3]};
    }

    // Replaced by a test that resets the graphics state and starts a device again.
    NullDevice* device = nullptr;
    TErrStreamConsole output;
    // Initialised when the fixture is constructed, which is before SetUp redirects the global.
    tagIConsole* savedOutput = Console_Output;
};

TEST_F(ShaderTest, RegistrationOrder) {
    // SetUp has already registered functions. The table is emptied first, so that the shader
    // functions alone are counted and their indices start at 0.
    BuiltinFunction_Free();
    InitShaderFunctions();
    const char* names[] = {"shader_set",
                           "shader_reset",
                           "shader_is_compiled",
                           "shader_get_uniform",
                           "shader_get_sampler_index",
                           "shader_set_uniform_i",
                           "shader_set_uniform_f",
                           "shader_set_uniform_i_array",
                           "shader_set_uniform_f_array",
                           "shader_set_uniform_matrix",
                           "shader_set_uniform_matrix_array",
                           "shaders_are_supported",
                           "texture_set_stage",
                           "texture_get_texel_width",
                           "texture_get_texel_height"};
    // -1 stands for a variable number of arguments: the two setters that take one to four values
    // check the count themselves.
    const int counts[] = {1, 1, 1, 2, 2, -1, -1, 2, 2, 1, 2, 0, 2, 1, 1};
    // Fatal on a mismatch, as the loop below reads entries 0 to 14.
    ASSERT_EQ(BuiltinFunction_Count(), 15);
    for (int index = 0; index < 15; index++) {
        EXPECT_STREQ(BuiltinFunction_Get(index)->name, names[index]);
        EXPECT_EQ(BuiltinFunction_Get(index)->argumentCount, counts[index]) << names[index];
    }
}

TEST_F(ShaderTest, CompilingGivesTheConstantTableInRegisterOrder) {
    ShaderRecord* record = Make(TintVertexProgram, TintPixelProgram);
    // Fatal, because everything below reads through record->data, which stays null after a failed
    // compile.
    ASSERT_FALSE(record->hasError) << record->error;
    ASSERT_NE(record->data, nullptr);
    EXPECT_NE(record->data->vertexShader, nullptr);
    EXPECT_NE(record->data->pixelShader, nullptr);
    EXPECT_EQ(CallReal("shader_is_compiled", {Real(0)}), 1);

    // Vertex constants first: five matrices of four float registers.
    const ShaderUniform& matrices = record->data->uniforms[0];
    EXPECT_EQ(matrices.name, "hn_Matrices");
    EXPECT_TRUE(matrices.vertex);
    EXPECT_EQ(matrices.registerIndex, 0u);
    EXPECT_EQ(matrices.registerCount, 20u);
    EXPECT_EQ(matrices.elements, 5u);
    // The record keeps the indices of the built-in uniforms, so they can be sent without a search
    // by name.
    EXPECT_EQ(record->matricesUniform, 0);

    // Pixel constants: each register set counts from 0; the sampler's register
    // is its texture stage.
    EXPECT_FALSE(Uniform(record, "tint").vertex);
    EXPECT_EQ(Uniform(record, "tint").registerIndex, 0u);
    EXPECT_EQ(Uniform(record, "offset").registerIndex, 1u);
    // `mode` has register 0 just as `tint` does: ints and floats are counted in separate register
    // sets.
    EXPECT_EQ(Uniform(record, "mode").registerIndex, 0u);
    EXPECT_EQ(Uniform(record, "mode").parameterType, SHADER_TYPE_INT);
    EXPECT_EQ(Uniform(record, "useTexture").parameterType, SHADER_TYPE_BOOL);
    EXPECT_EQ(Uniform(record, "hn_BaseTexture").parameterType, SHADER_TYPE_SAMPLER2D);
    EXPECT_EQ(record->baseTextureRegister, 0);
    EXPECT_EQ(record->lightsColourUniform, -1) << "a built-in uniform the shader lacks";
}

// Compiling needs no device: the constant table is complete at once, while the device's own
// program objects are created when the shader is selected.
TEST_F(ShaderTest, AShaderCompiledBeforeTheDeviceGetsItsProgramsWhenSelected) {
    // Drops the device that SetUp started.
    Graphics_ResetForTest();
    ASSERT_EQ(GR_Device, nullptr);
    ShaderRecord* record = Make(TintVertexProgram, TintPixelProgram);
    ASSERT_FALSE(record->hasError) << record->error;
    EXPECT_EQ(record->data->vertexShader, nullptr);
    // The sampler's register is known before any device program exists.
    EXPECT_EQ(record->baseTextureRegister, 0);
    // The member must be replaced, since the device it pointed to went with the reset.
    device = Start(64, 64);
    CallReal("shader_set", {Real(0)});
    ASSERT_NE(record->data->vertexShader, nullptr);
    EXPECT_EQ(device->vertexShader, record->data->vertexShader);
    EXPECT_EQ(device->pixelShader, record->data->pixelShader);
    EXPECT_EQ(TakeReport(), "");
}

// Looking up a name also finds the constant with an underscore in front of it, so scripts can use
// either form and get the same index.
TEST_F(ShaderTest, UniformsAreFoundWithTheUnderscoreFirst) {
    Make(TintVertexProgram, TintPixelProgram);
    int32_t offset = static_cast<int32_t>(CallReal("shader_get_uniform", {Real(0), Text("offset")}));
    EXPECT_EQ(Shader_Get(0)->data->uniforms[static_cast<size_t>(offset)].name, "_offset");
    EXPECT_EQ(CallReal("shader_get_uniform", {Real(0), Text("_offset")}), offset) << "the exact name";
    EXPECT_EQ(CallReal("shader_get_uniform", {Real(0), Text("missing")}), -1);
    // The result is the sampler's register, which is its texture stage, not its place in the
    // uniform table; entry 0 of that table is hn_Matrices.
    EXPECT_EQ(CallReal("shader_get_sampler_index", {Real(0), Text("hn_BaseTexture")}), 0);
    EXPECT_EQ(CallReal("shader_get_sampler_index", {Real(0), Text("nothing")}), -1);
}

// The two kinds of failure differ in when they surface. A broken vertex program is written to the
// console and reported when the shader is selected; a broken pixel program is reported at once
// while compiling.
TEST_F(ShaderTest, AFailedProgramKeepsItsErrorAndSelectingItAborts) {
    ShaderRecord* broken = Make(BrokenProgram, TintPixelProgram, "sh_broken");
    EXPECT_TRUE(broken->hasError);
    EXPECT_FALSE(broken->fragmentError);
    EXPECT_NE(broken->error.find("undefined_name"), std::string::npos) << broken->error;
    EXPECT_NE(std::string(output.text).find("Error in vertex shader \"sh_broken\":\n\n "), std::string::npos);
    EXPECT_EQ(broken->data, nullptr);
    EXPECT_EQ(CallReal("shader_is_compiled", {Real(0)}), 0);
    EXPECT_EQ(TakeReport(), "") << "a vertex program's failure is not reported at load";

    CallReal("shader_set", {Real(0)});
    // Compares the first line of the error; without a line break, find gives npos and substr takes
    // the whole text.
    EXPECT_TRUE(Reported(broken->error.substr(0, broken->error.find('\n'))));
    EXPECT_EQ(device->vertexShader, nullptr) << "the fixed pipeline draws";

    // A pixel program's failure is reported at once, with abort.
    Error_Reset();
    ShaderRecord* pixel = Make(TintVertexProgram, BrokenProgram, "sh_pixel");
    EXPECT_TRUE(pixel->fragmentError);
    EXPECT_NE(std::string(output.text).find("Error in fragment shader \"sh_pixel\"\n\n "), std::string::npos);
    EXPECT_TRUE(Error_Aborting);
    // The report names the shader and its failing program.
    ASSERT_NE(Error_Last, nullptr);
    EXPECT_NE(std::string(Error_Last).find("FATAL ERROR in Fragment Shader compilation\n\nShaderName: sh_pixel\n\n\n"),
              std::string::npos)
        << Error_Last;
}

// A SHDR chunk laid out as the game data holds it, inside an image whose
// first bytes stand for the rest of the container.
struct ChunkImage {
    // Offsets stored in the chunk count from the start of the image, not of the chunk. The eight
    // leading bytes make the two differ, so a reader that mixed them up would land in the wrong
    // place.
    std::vector<uint8_t> bytes = std::vector<uint8_t>(8, 0);
    uint32_t chunkStart = 8;

    // Appends a little-endian word and returns its offset for a later Patch: 0x01020304 is stored
    // as 04 03 02 01.
    uint32_t Word(uint32_t value) {
        uint32_t at = static_cast<uint32_t>(bytes.size());
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
        return at;
    }
    // Overwrites a word that already exists; `at` must come from Word. The offset list precedes
    // the records, so its entries are filled in once each record has a place.
    void Patch(uint32_t at, uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) bytes[at + shift / 8] = static_cast<uint8_t>(value >> shift);
    }
    // A text: its length word, then the characters and NUL; the offset of
    // the characters.
    uint32_t TextAt(const std::string& text) {
        // The length leaves out the closing NUL.
        Word(static_cast<uint32_t>(text.size()));
        // Taken after the length word, so the stored offset points at the first character and the
        // length sits four bytes before it.
        uint32_t at = static_cast<uint32_t>(bytes.size());
        bytes.insert(bytes.end(), text.begin(), text.end());
        // The zero bytes that follow align the next word to four: "sh" takes 2 + 1 bytes and one
        // more of padding, while "sh_tint" fills 8 exactly.
        bytes.push_back(0);
        while (bytes.size() % 4) bytes.push_back(0);
        return at;
    }
    // A record; empty texts are stored as offset 0.
    uint32_t Record(const std::string& name, const std::string& vertex, const std::string& pixel,
                    uint32_t attributes = 0) {
        // The texts are written before the record, because the record holds their offsets. The
        // return value is where the record itself starts, after all of them.
        uint32_t nameAt = TextAt(name);
        uint32_t vertexAt = vertex.empty() ? 0 : TextAt(vertex);
        uint32_t pixelAt = pixel.empty() ? 0 : TextAt(pixel);
        uint32_t attributeAt = TextAt("in_Position");
        uint32_t at = Word(nameAt);
        // The first test below reads this value back as the record's kind.
        Word(7);
        // Of the eight text places, number 4 holds the vertex program and number 5 the pixel
        // program; the rest are 0, meaning no text.
        for (int text = 0; text < 8; text++) Word(text == 4 ? vertexAt : text == 5 ? pixelAt : 0);
        Word(attributes);
        // Writes at most one attribute offset, whatever count was stored above. A huge count
        // therefore gives a record that claims far more than it holds, without a huge image.
        for (uint32_t index = 0; index < attributes && index < 1; index++) Word(attributeAt);
        return at;
    }
    // The image refers to `bytes` without copying, so nothing may be appended while the reader
    // runs. The chunk extends from chunkStart to the end of the bytes. A shader that fails to
    // compile does not make the load fail; a malformed chunk does.
    bool Load() {
        FormImage image{bytes.data(), static_cast<uint32_t>(bytes.size())};
        FormReader reader(image, chunkStart, bytes.size() - chunkStart, "SHDR", status);
        return Shader_Load(reader);
    }
    // Kept as a member so that a test can read the reason after Load has returned.
    FormStatus status;
};

TEST_F(ShaderTest, TheChunkReaderMakesEveryRecordAndKeepsFailedOnes) {
    ChunkImage chunk;
    // The chunk opens with the number of places, followed by one offset word for each.
    uint32_t list = chunk.Word(3);
    uint32_t first = chunk.Word(0);
    chunk.Word(0);  // no shader in this place
    uint32_t third = chunk.Word(0);
    // Record runs to completion before Patch does, so the growth of the byte vector cannot disturb
    // the write.
    chunk.Patch(first, chunk.Record("sh_tint", TintVertexProgram, TintPixelProgram, 1));
    chunk.Patch(third, chunk.Record("sh_nopixel", TintVertexProgram, ""));
    (void)list;
    ASSERT_TRUE(chunk.Load()) << chunk.status.Message();
    ASSERT_EQ(Shader_Count(), 2) << "the empty place makes no record";
    EXPECT_EQ(Shader_Get(0)->name, "sh_tint");
    EXPECT_EQ(Shader_Get(0)->kind, 7u);
    EXPECT_EQ(Shader_Get(0)->attributes, std::vector<std::string>{"in_Position"});
    EXPECT_FALSE(Shader_Get(0)->hasError);
    // Records are numbered without gaps: the shader in the third place gets index 1, not 2.
    EXPECT_EQ(Shader_Get(1)->index, 1);
    // A record without a pixel program is kept with an error, so the shaders after it would still
    // get their own numbers.
    EXPECT_EQ(Shader_Get(1)->error, "Invalid shader");
    EXPECT_NE(std::string(output.text).find("Invalid shader (is it marked as incompatible type for this target?) \"sh_nopixel\":\n"),
              std::string::npos);
    EXPECT_EQ(CallReal("shader_is_compiled", {Real(1)}), 0);
}

// Each chunk claims more than it contains, and the reader must notice from the sizes alone.
// Failure has to show both in the return value and in the status.
TEST_F(ShaderTest, ABadChunkIsRefusedWithoutReadingPastIt) {
    struct Case {
        const char* what;
        // Lambdas without captures convert to this plain function pointer.
        void (*build)(ChunkImage&);
    };
    const Case cases[] = {
        {"a count beyond the chunk", [](ChunkImage& c) { c.Word(1000); }},
        {"a record offset outside the chunk",
         [](ChunkImage& c) {
             c.Word(1);
             c.Word(0x100000);
         }},
        {"an attribute count beyond the chunk",
         [](ChunkImage& c) {
             c.Word(1);
             uint32_t slot = c.Word(0);
             // At four bytes each, 0x40000000 offsets need 0x100000000 bytes, which is 0 when cut
             // to 32 bits; a size check done in 32 bits would let this count through.
             c.Patch(slot, c.Record("sh", "", "", 0x40000000));
         }},
        {"a record cut short",
         [](ChunkImage& c) {
             c.Word(1);
             // The size is read before the word is appended: 8 leading bytes and the count make
             // 12, so the offset is 16, just behind this word. The record found there is a single
             // word long when the chunk ends.
             c.Word(static_cast<uint32_t>(c.bytes.size()) + 4);
             c.Word(0);
         }},
    };
    for (const Case& entry : cases) {
        // Removes records that the previous case may have left in the table.
        Shader_Clear();
        ChunkImage chunk;
        entry.build(chunk);
        EXPECT_FALSE(chunk.Load()) << entry.what;
        EXPECT_FALSE(chunk.status.Ok()) << entry.what;
    }
}

TEST_F(ShaderTest, SelectionSendsTheBuiltInUniforms) {
    ShaderRecord* record = Make(TintVertexProgram, TintPixelProgram);
    // shader_set(-1) with nothing current changes nothing and sends nothing.
    device->ClearCalls();
    // -1 means no shader, which is already the current state.
    EXPECT_EQ(CallReal("shader_set", {Real(-1)}), -1);
    EXPECT_EQ(device->Count(NullCall::SetVertexShader), 0u);
    EXPECT_EQ(Shader_GetCurrent(), SHADER_NONE);

    CallReal("shader_set", {Real(0)});
    EXPECT_EQ(Shader_GetCurrent(), 0);
    EXPECT_EQ(device->vertexShader, record->data->vertexShader);
    EXPECT_EQ(device->pixelShader, record->data->pixelShader);
    EXPECT_EQ(GR_Batch.textureStage, 0u) << "hn_BaseTexture's register";
    // The five matrices, the last world x view x projection.
    EXPECT_EQ(std::memcmp(device->registers.floats[DSHADER_VERTEX][16], GR_View.matrices[4], 64), 0);
    EXPECT_EQ(std::memcmp(device->registers.floats[DSHADER_VERTEX][4], GR_View.matrices[1], 64), 0);

    // Every matrix change sends them again.
    float world[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 5, 6, 0, 1};
    GR_SetMatrix(MATRIX_WORLD, world);
    // Register 8 is where the third of the five matrices starts.
    EXPECT_EQ(std::memcmp(device->registers.floats[DSHADER_VERTEX][8], world, 64), 0);

    // Selecting the same shader again sends nothing; shader_reset goes back to
    // the fixed pipeline.
    device->ClearCalls();
    CallReal("shader_set", {Real(0)});
    EXPECT_EQ(device->Count(NullCall::SetVertexShader), 0u);
    CallReal("shader_reset");
    EXPECT_EQ(device->vertexShader, nullptr);
    EXPECT_EQ(device->pixelShader, nullptr);
    EXPECT_EQ(Shader_GetCurrent(), SHADER_NONE);
    EXPECT_EQ(TakeReport(), "");
}

// Sets the global light table first and then selects the shader, because selecting is what sends
// the values. Each array gets a value at a different light, so a wrong offset would show.
TEST_F(ShaderTest, TheLightTableReachesItsUniforms) {
    const char* lit = R"(
float4 hn_AmbientColour;
float4 hn_Lights_Direction[8];
float4 hn_Lights_PosRange[8];
float4 hn_Lights_Colour[8];
bool hn_LightingEnabled;
float4 main(float4 pos : POSITION) : POSITION {
    float4 sum = hn_AmbientColour + hn_Lights_Direction[7] + hn_Lights_PosRange[7] + hn_Lights_Colour[7];
    return hn_LightingEnabled ? pos + sum : pos;
}
)";
    const char* pixel = "float4 main() : COLOR0 { return float4(1, 1, 1, 1); }";
    ShaderRecord* record = Make(lit, pixel, "sh_lit");
    ASSERT_FALSE(record->hasError) << record->error;
    GR_Lights = LightTable{};
    // From the top byte down this is alpha 0x80, blue 0xFF, green 0x00, red 0x33; the uniform
    // receives them as red, green, blue, alpha, each divided by 255.
    GR_Lights.ambient = 0x80FF0033;
    GR_Lights.colour[2][0] = 0.5f;
    GR_Lights.colour[2][3] = 1.0f;
    GR_Lights.colour[3][0] = 0.25f;
    GR_Lights.enabled[2] = 1.0f;  // light 3 is off: its colour arrives as 0
    GR_Lights.direction[1][2] = -1.0f;
    GR_Lights.positionRange[4][3] = 300.0f;
    GR_Lights.lightingEnabled = 1;
    CallReal("shader_set", {Real(0)});
    const auto& f = device->registers.floats[DSHADER_VERTEX];
    // Looks the first register up by name, so the test does not depend on the order in which the
    // compiler places the constants. The light's number is then added to it.
    auto at = [&](const char* name) { return Uniform(record, name).registerIndex; };
    EXPECT_FLOAT_EQ(f[at("hn_AmbientColour")][0], 0x33 / 255.0f) << "red from the lowest byte";
    EXPECT_FLOAT_EQ(f[at("hn_AmbientColour")][2], 1.0f);
    EXPECT_FLOAT_EQ(f[at("hn_AmbientColour")][3], 0x80 / 255.0f);
    EXPECT_FLOAT_EQ(f[at("hn_Lights_Colour") + 2][0], 0.5f);
    EXPECT_FLOAT_EQ(f[at("hn_Lights_Colour") + 3][0], 0.0f);
    EXPECT_FLOAT_EQ(f[at("hn_Lights_Direction") + 1][2], -1.0f);
    EXPECT_FLOAT_EQ(f[at("hn_Lights_PosRange") + 4][3], 300.0f);
    EXPECT_EQ(device->registers.bools[DSHADER_VERTEX][at("hn_LightingEnabled")], 1);
    // The table is global and would otherwise carry these lights into later tests.
    GR_Lights = LightTable{};
}

// Works through the setters in turn: single values, arrays, bad indices and matrices. `tint` sits
// in float register 0 and `mode` in int register 0 of the pixel program.
TEST_F(ShaderTest, UniformSettersSendWholeRegisters) {
    Make(TintVertexProgram, TintPixelProgram);
    CallReal("shader_set", {Real(0)});
    double tint = CallReal("shader_get_uniform", {Real(0), Text("tint")});
    double mode = CallReal("shader_get_uniform", {Real(0), Text("mode")});

    CallReal("shader_set_uniform_f", {Real(tint), Real(1)});
    EXPECT_EQ(PixelFloats(0), (std::vector<float>{1, 0, 0, 0})) << "missing components are 0";
    CallReal("shader_set_uniform_f", {Real(tint), Real(0.5), Real(0.25), Real(2), Real(3)});
    EXPECT_EQ(PixelFloats(0), (std::vector<float>{0.5f, 0.25f, 2, 3}));
    // Conversion goes towards zero: 2.9 becomes 2 and -1.5 becomes -1.
    CallReal("shader_set_uniform_i", {Real(mode), Real(2.9), Real(-1.5)});
    // Points into the device's registers, so the check after the int array below sees the new
    // value through the same pointer.
    const int32_t* ints = device->registers.ints[DSHADER_PIXEL][0];
    EXPECT_EQ(std::vector<int32_t>(ints, ints + 4), (std::vector<int32_t>{2, -1, 0, 0})) << "truncated";

    // Arrays go in whole groups of four from the first row.
    device->ClearCalls();
    // Six values hold one full group of four; the remaining 5 and 4 are dropped without a report.
    CallReal("shader_set_uniform_f_array", {Real(tint), Row({9, 8, 7, 6, 5, 4})});
    EXPECT_EQ(PixelFloats(0), (std::vector<float>{9, 8, 7, 6}));
    EXPECT_EQ(PixelFloats(1), (std::vector<float>{0, 0, 0, 0})) << "the two extra values are not sent";
    EXPECT_EQ(device->Count(NullCall::SetShaderConstantF), 1u);
    // Three values do not fill a single group, which is an error and not an empty send.
    CallReal("shader_set_uniform_f_array", {Real(tint), Row({1, 2, 3})});
    EXPECT_TRUE(Reported("shader_set_uniform_f_array: Illegal array count"));
    CallReal("shader_set_uniform_i_array", {Real(mode), Row({1.7, 2, 3, 4})});
    EXPECT_EQ(ints[0], 1);

    // A negative index or one at the uniform count is ignored.
    device->ClearCalls();
    // One past the last valid index, so it tests the upper bound exactly.
    double count = static_cast<double>(Shader_Get(0)->data->uniforms.size());
    CallReal("shader_set_uniform_f", {Real(count), Real(1)});
    CallReal("shader_set_uniform_f", {Real(-1), Real(1)});
    EXPECT_EQ(device->Count(NullCall::SetShaderConstantF), 0u);
    EXPECT_EQ(TakeReport(), "");

    // The matrix built-ins write hn_Matrices of the current shader.
    std::vector<double> two(32);
    for (size_t index = 0; index < two.size(); index++) two[index] = static_cast<double>(index);
    CallReal("shader_set_uniform_matrix_array", {Real(0), Row(two)});
    EXPECT_FLOAT_EQ(device->registers.floats[DSHADER_VERTEX][7][3], 31.0f);
    CallReal("shader_set_uniform_matrix_array", {Real(0), Row({1, 2, 3})});
    // The array form reports under the name without "_array".
    EXPECT_TRUE(Reported("shader_set_uniform_matrix: Illegal array count"));
    float world[16] = {3, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Written straight into the view, because GR_SetMatrix would already send the matrices and the
    // built-in's own effect could not be seen.
    std::memcpy(GR_View.matrices[MATRIX_WORLD], world, sizeof world);
    CallReal("shader_set_uniform_matrix", {Real(0)});
    // The single matrix goes to the start of hn_Matrices, register 0, not to the place the world
    // matrix has in the full set.
    EXPECT_EQ(std::memcmp(device->registers.floats[DSHADER_VERTEX][0], world, 64), 0);
}

TEST_F(ShaderTest, APendingSelectionIsAppliedBeforeAUniformIsSent) {
    Make(TintVertexProgram, TintPixelProgram);
    // Marks the shader as chosen without making it current; the next uniform call has to finish
    // the selection first, or the value would go out with no shader selected.
    Shader_SetPending(Shader_Get(0));
    EXPECT_TRUE(Shader_ChangePending());
    // Entry 0 is hn_Matrices, so index 1 is the first pixel constant, `tint`, in float register 0.
    CallReal("shader_set_uniform_f", {Real(1), Real(4)});
    EXPECT_FALSE(Shader_ChangePending());
    EXPECT_EQ(Shader_GetCurrent(), 0);
    EXPECT_EQ(PixelFloats(0)[0], 4.0f);
}

TEST_F(ShaderTest, MisuseIsReportedAndChangesNothing) {
    // One shader exists, so handle 0 is valid and the handles 1, 3 and 5 below are not.
    Make(TintVertexProgram, TintPixelProgram);
    struct Case {
        const char* name;
        std::vector<ScriptValue> args;
        // The full text, including the name the built-in reports under, which is not always its
        // own: shader_reset and shader_is_compiled report as shader_set.
        const char* report;
    };
    // Not const, since the calls take pointers to the arguments and the values are freed
    // afterwards.
    std::vector<Case> cases = {
        {"shader_set", {}, "shader_set: Illegal argument count"},
        {"shader_set", {Text("a")}, "shader_set: Illegal argument type"},
        {"shader_set", {Real(1)}, "shader_set: Illegal shader handle"},
        {"shader_reset", {Real(0)}, "shader_set: Illegal argument count"},
        {"shader_is_compiled", {Real(5)}, "shader_set: Illegal shader handle"},
        {"shader_is_compiled", {Text("x")}, "shader_set: Illegal argument type"},
        {"shader_get_uniform", {Real(0)}, "shader_get_uniform: Illegal argument count"},
        {"shader_get_uniform", {Real(0), Real(1)}, "shader_get_uniform: Illegal argument type"},
        {"shader_get_uniform", {Real(3), Text("tint")}, "shader_get_uniform: Illegal shader handle"},
        {"shader_get_sampler_index", {Text("a"), Text("b")}, "shader_get_sampler_index: Illegal argument type"},
        {"shader_set_uniform_i", {Real(0)}, "shader_set_uniform_i: Illegal argument count"},
        {"shader_set_uniform_f", {Real(0), Real(1), Real(2), Real(3), Real(4), Real(5)},
         "shader_set_uniform_f: Illegal argument count"},
        {"shader_set_uniform_f", {Real(0), Text("1")}, "shader_set_uniform_f: Illegal argument type"},
        {"shader_set_uniform_f_array", {Real(0), Real(1)}, "shader_set_uniform_f_array: Illegal argument type"},
        {"shader_set_uniform_matrix", {Text("m")}, "shader_set_uniform_matrix: Illegal argument type"},
        {"shader_set_uniform_matrix_array", {Real(0)}, "shader_set_uniform_matrix: Illegal argument count"},
        {"shaders_are_supported", {Real(0)}, "shaders_are_supported: Illegal argument count"},
        {"texture_set_stage", {Real(0)}, "texture_set_stage: Illegal argument count"},
        {"texture_set_stage", {Real(0), Text("t")}, "texture_set_stage: Illegal argument type"},
        {"texture_set_stage", {Real(1), Real(5)},
         "texture_set_stage: illegal texture provided, This looks like a sprite or background ID."},
        {"texture_get_texel_width", {Real(7)},
         "texture_get_texel_width: illegal texture provided, This looks like a sprite or background ID."},
        {"texture_get_texel_height", {Real(7)},
         "texture_get_texel_height: illegal texture provided, This looks like a sprite or background ID."},
    };
    for (Case& entry : cases) {
        std::vector<ScriptValue*> pointers;
        // The built-in takes an array of pointers; these stay valid because entry.args is not
        // resized before the call.
        for (ScriptValue& value : entry.args) pointers.push_back(&value);
        ScriptValue result{};
        Function_CallBuiltin(BuiltinFunction_Find(entry.name), nullptr, nullptr, &result,
                             static_cast<int>(pointers.size()), pointers.data());
        Value_Free(&result);
        // The text arguments hold resources of their own, so each value is released once the call
        // is over.
        for (ScriptValue& value : entry.args) Value_Free(&value);
        EXPECT_TRUE(Reported(entry.report)) << entry.name << ": " << entry.report;
        // Even a rejected shader_set must leave no shader selected.
        EXPECT_EQ(Shader_GetCurrent(), SHADER_NONE) << entry.name;
    }
}

TEST_F(ShaderTest, TextureStagesAndTexelSizes) {
    EXPECT_EQ(CallReal("shaders_are_supported"), 1);
    int32_t slot = Texture_CreateEmpty(32, 8, false);
    ASSERT_GE(slot, 0);
    // An exact comparison works here because 1/32 and 1/8 are powers of two, which a double holds
    // without rounding.
    EXPECT_EQ(CallReal("texture_get_texel_width", {Real(slot)}), 1.0 / 32);
    EXPECT_EQ(CallReal("texture_get_texel_height", {Real(slot)}), 1.0 / 8);
    // Without a texture the size is given as 1, and no error is reported.
    EXPECT_EQ(CallReal("texture_get_texel_width", {Real(-1)}), 1);
    EXPECT_EQ(CallReal("texture_get_texel_width", {Real(5000)}), 1) << "a page reference that names nothing";
    EXPECT_EQ(TakeReport(), "");

    CallReal("texture_set_stage", {Real(3), Real(slot)});
    EXPECT_EQ(device->textures[3], Texture_GetNative(slot)->texture);
    // Texture -1 empties the stage.
    CallReal("texture_set_stage", {Real(3), Real(-1)});
    EXPECT_EQ(device->textures[3], nullptr);
    device->ClearCalls();
    // Out of range is ignored silently, so the test counts device calls and also checks that no
    // report was made.
    CallReal("texture_set_stage", {Real(9), Real(slot)});
    EXPECT_EQ(device->Count(NullCall::SetTexture), 0u) << "a stage beyond 8 does nothing";
    EXPECT_EQ(TakeReport(), "");
}

// Calls the compiler directly, without a fixture or a device. A refusal must come with messages,
// since those become the error text a shader record shows.
TEST(ShaderCompilerTest, ProgramsThatTheDeviceCannotTakeAreRefusedWithAReason) {
    struct Case {
        const char* what;
        DeviceShaderKind kind;
        const char* text;
    };
    // The first case compiles as a language but writes no POSITION, which a vertex program must
    // do; the second uses a texture object with its own sampler instead of a combined one.
    const Case cases[] = {
        {"no position", DSHADER_VERTEX, "float4 main(float4 c : COLOR0) : COLOR0 { return c; }"},
        {"separate textures", DSHADER_PIXEL,
         "Texture2D t; SamplerState s; float4 main(float2 uv : TEXCOORD0) : COLOR0 { return t.Sample(s, uv); }"},
        {"a syntax error", DSHADER_PIXEL, "float4 main( : COLOR0 {"},
        {"no entry point", DSHADER_PIXEL, "float4 other() : COLOR0 { return 1; }"},
    };
    for (const Case& entry : cases) {
        ShaderCompileResult result = ShaderCompiler_Compile(entry.text, std::strlen(entry.text), entry.kind);
        EXPECT_FALSE(result.ok) << entry.what;
        EXPECT_FALSE(result.messages.empty()) << entry.what;
    }
    // For an empty text the refusal itself is checked, not whether there is a message.
    ShaderCompileResult empty = ShaderCompiler_Compile("", 0, DSHADER_PIXEL);
    EXPECT_FALSE(empty.ok);
}

}  // namespace
