// User vertex formats and vertex buffers on the null device: layouts and
// declarations, writing vertices element by element, growing, freezing,
// submitting and the misuse reports.
#include <cstring>

#include "ShaderTestSupport.h"

namespace {

// The tests call the built-ins by name and then read the results directly: the layout tables, the
// bytes of a buffer and the calls that the null device has logged. The usual path is to make a
// format with MakeFormat, begin a buffer on it, write vertices element by element, end the buffer,
// and then submit or freeze it. Formats, buffers and built-ins sit in tables shared by the whole
// program, so the fixture empties them on both sides of a test.
class VertexBufferTest : public NullDisplayTest {
protected:
    void SetUp() override {
        NullDisplayTest::SetUp();
        // Emptied before registering, so that the numbers handed out start at 0 whatever an
        // earlier test left behind. Several tests compare against those first numbers.
        Shaders_ResetTables();
        Shaders_RegisterAll();
        device = Start(64, 64);
    }
    void TearDown() override {
        // The reverse of the set-up order: the tables are emptied before the base fixture takes
        // its own part down.
        Shaders_ResetTables();
        NullDisplayTest::TearDown();
    }

    // The buffer comes back still open, between vertex_begin and vertex_end. The caller has to
    // call vertex_end before vertex_submit, which is otherwise refused.
    double NewBuffer(double format) {
        double buffer = CallReal("vertex_create_buffer");
        CallReal("vertex_begin", {Real(buffer), Real(format)});
        return buffer;
    }
    // Completes one vertex only for a format of exactly position and colour, 12 bytes in all. With
    // a further element in the format the vertex would stay unfinished. The alpha is fixed at 1.
    void Vertex(double buffer, float x, float y, double colour) {
        CallReal("vertex_position", {Real(buffer), Real(x), Real(y)});
        CallReal("vertex_colour", {Real(buffer), Real(colour), Real(1)});
    }

    NullDevice* device = nullptr;
};

TEST_F(VertexBufferTest, RegistrationOrder) {
    // The set-up has also registered the shader built-ins. They are dropped here so that index 0
    // is the first vertex-format built-in and the positions can be compared one by one.
    BuiltinFunction_Free();
    InitVertexFormatFunctions();
    InitVertexBufferFunctions();
    const char* names[] = {"vertex_format_begin", "vertex_format_add_position", "vertex_format_add_position_3d",
                           "vertex_format_add_normal", "vertex_format_add_colour", "vertex_format_add_textcoord",
                           "vertex_format_add_custom", "vertex_format_end", "vertex_create_buffer",
                           "vertex_create_buffer_ext", "vertex_delete_buffer", "vertex_begin", "vertex_end",
                           "vertex_position", "vertex_position_3d", "vertex_colour", "vertex_argb",
                           "vertex_texcoord", "vertex_normal", "vertex_float1", "vertex_float2", "vertex_float3",
                           "vertex_float4", "vertex_ubyte4", "vertex_submit", "vertex_freeze"};
    // For the format built-ins, the first eight, the registered count is not the number of
    // arguments they take: MakeFormat calls vertex_format_begin with none and
    // vertex_format_add_custom with two. For the writers it is the buffer plus the components,
    // such as 5 for vertex_ubyte4.
    const int counts[] = {1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 2, 1, 3, 4, 3, 2, 3, 4, 2, 3, 4, 5, 5, 3, 1};
    ASSERT_EQ(BuiltinFunction_Count(), 26);
    for (int index = 0; index < 26; index++) {
        EXPECT_STREQ(BuiltinFunction_Get(index)->name, names[index]);
        EXPECT_EQ(BuiltinFunction_Get(index)->argumentCount, counts[index]) << names[index];
    }
}

TEST_F(VertexBufferTest, FormatsLayTheirElementsEndToEnd) {
    double format = MakeFormat({"position", "colour"});
    // A format number is the user bit combined with the format's place in the table, so the first
    // is place 0 and the next one made below is place 1.
    EXPECT_EQ(format, VERTEX_FORMAT_USER | 0);
    const VertexFormat* layout = VertexFormat_Get(static_cast<uint32_t>(format));
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->stride, 12u) << "8 + 4";
    // One bit for each element in the order of adding: two elements give binary 11, which is 3. A
    // buffer gathers the same kind of mask while a vertex is being written.
    EXPECT_EQ(layout->elementMask, 3u);
    EXPECT_EQ(layout->elements[1].offset, 8u);

    // Every add and its device declaration; the usage index counts earlier
    // elements of the same usage.
    double full = MakeFormat({"position_3d", "normal", "colour", "textcoord", "textcoord", "custom", "custom"},
                             {{6, 7}, {1, 12}});
    EXPECT_EQ(full, VERTEX_FORMAT_USER | 1);
    layout = VertexFormat_Get(static_cast<uint32_t>(full));
    // The terms follow the order of the adds, 52 bytes in all. The two custom elements take 4
    // bytes each, as a ubyte4 and a single float.
    EXPECT_EQ(layout->stride, 12u + 12 + 4 + 8 + 8 + 4 + 4);
    ASSERT_NE(layout->declaration, nullptr);
    const std::vector<DeviceVertexElement>& declared = layout->declaration->elements;
    ASSERT_EQ(declared.size(), 7u);
    EXPECT_EQ(declared[0].type, DDECLTYPE_FLOAT3);
    EXPECT_EQ(declared[0].usage, DDECLUSAGE_POSITION);
    EXPECT_EQ(declared[1].usage, DDECLUSAGE_NORMAL);
    EXPECT_EQ(declared[2].type, DDECLTYPE_D3DCOLOR);
    EXPECT_EQ(declared[2].usage, DDECLUSAGE_COLOR);
    EXPECT_EQ(declared[4].usage, DDECLUSAGE_TEXCOORD);
    // The second textcoord gets index 1 because one element of that usage came before it. Its
    // offset is the sum of what precedes it: 12 + 12 + 4 + 8 = 36.
    EXPECT_EQ(declared[4].usageIndex, 1);
    EXPECT_EQ(declared[4].offset, 36);
    // vertex_format_add_custom (6, 7): a four-byte element declared as tangent.
    EXPECT_EQ(declared[5].type, DDECLTYPE_UBYTE4);
    EXPECT_EQ(declared[5].usage, DDECLUSAGE_TANGENT);
    EXPECT_EQ(declared[6].type, DDECLTYPE_FLOAT1);
    EXPECT_EQ(declared[6].usage, DDECLUSAGE_FOG);
    EXPECT_EQ(TakeReport(), "");
}

// One format stays open through most of this test. A refused call must neither close it nor add an
// element to it, which the count of 32 at the end depends on.
TEST_F(VertexBufferTest, FormatMisuseIsReportedWithoutAbort) {
    EXPECT_EQ(CallReal("vertex_format_end"), -1);
    EXPECT_TRUE(Reported("vertex_format_end(): Can't end format, you haven't started one yet."));
    CallReal("vertex_format_add_normal");
    EXPECT_TRUE(Reported("vertex_format_add_normal(): haven't started a new format."));
    CallReal("vertex_format_begin");
    // The second begin is refused, but the format started by the first stays open and takes the
    // adds that follow.
    CallReal("vertex_format_begin");
    EXPECT_TRUE(Reported("vertex_format_begin(): Can't start a new format, still creating another one."));
    CallReal("vertex_format_add_position", {Real(1)});
    EXPECT_TRUE(Reported("vertex_format_add_position(): Illegal argument count"));
    CallReal("vertex_format_add_custom", {Real(1)});
    EXPECT_TRUE(Reported("vertex_format_add_custom(): Illegal argument count"));
    CallReal("vertex_format_add_custom", {Real(7), Real(1)});
    EXPECT_TRUE(Reported("vertex_format_add_custom(): illegal types"));
    // Type 1 is a legal type, so the call gets past the type check and the report comes from the
    // usage.
    CallReal("vertex_format_add_custom", {Real(1), Real(15)});
    EXPECT_TRUE(Reported("vertex_format_add_custom(): illegal usage"));
    CallReal("vertex_format_add_custom", {Text("x"), Real(1)});
    EXPECT_NE(TakeReport().find("illegal types"), std::string::npos) << "reported, then the checks go on";
    EXPECT_FALSE(Error_Aborting);

    // Exactly 32 elements fit. Had one of the refused adds above left an element behind, the last
    // of these would already report too many.
    for (int index = 0; index < 32; index++) CallReal("vertex_format_add_textcoord");
    EXPECT_EQ(TakeReport(), "");
    CallReal("vertex_format_add_colour");
    EXPECT_TRUE(Reported("vertex_format_add_colour(): Too many elements"));
    // The refused 33rd element does not spoil the format: it still ends normally and keeps its 32.
    double id = CallReal("vertex_format_end");
    EXPECT_EQ(VertexFormat_Get(static_cast<uint32_t>(id))->elementCount, 32);
    EXPECT_EQ(VertexFormat_Get(5), nullptr) << "a number without bit 24";
    // The user bit is set here, but the table holds just the one format, at place 0, so place 9
    // gives null.
    EXPECT_EQ(VertexFormat_Get(VERTEX_FORMAT_USER | 9), nullptr);
}

// The layout is position at 0, colour at 8, four floats at 12 and four bytes at 28, which makes a
// stride of 32. The writers put each value at its element's offset, so the order of the calls does
// not change where the bytes land.
TEST_F(VertexBufferTest, VerticesAreWrittenElementByElement) {
    double format = MakeFormat({"position", "colour", "custom", "custom"}, {{4, 8}, {6, 2}});
    double buffer = NewBuffer(format);
    // Elements may come in any order; the vertex is complete with its last.
    CallReal("vertex_colour", {Real(buffer), Real(0x0000FF), Real(0.5)});
    CallReal("vertex_float4", {Real(buffer), Real(1), Real(2), Real(3), Real(4)});
    CallReal("vertex_ubyte4", {Real(buffer), Real(1.9), Real(256 + 7), Real(255), Real(0)});
    VertexBuffer* written = VertexBuffer_Get(static_cast<int64_t>(buffer));
    // Three of the four elements are written, yet the vertex does not count until the position
    // arrives.
    EXPECT_EQ(written->vertexCount, 0u);
    CallReal("vertex_position", {Real(buffer), Real(10.5), Real(-3)});
    EXPECT_EQ(written->vertexCount, 1u);
    EXPECT_EQ(written->writeOffset, 32u);
    // Completing a vertex clears the mask and moves the write offset on by one stride, so the same
    // elements can be written again for the next vertex.
    EXPECT_EQ(written->elementMask, 0u);

    float position[2];
    std::memcpy(position, written->data, 8);
    EXPECT_EQ(position[0], 10.5f);
    EXPECT_EQ(position[1], -3.0f);
    uint32_t argb;
    std::memcpy(&argb, written->data + 8, 4);
    // The colour argument has red in its low byte, while the stored word has alpha in the top byte
    // and red next, so 0x0000FF becomes FF0000. The alpha is 0.5 x 255 = 127.5, cut to 127, which
    // is 7F.
    EXPECT_EQ(argb, 0x7FFF0000u) << "red, alpha 0.5 x 255 truncated";
    float four[4];
    std::memcpy(four, written->data + 12, 16);
    EXPECT_EQ(four[3], 4.0f);
    EXPECT_EQ(written->data[28], 1);
    EXPECT_EQ(written->data[29], 7) << "truncated to a byte";

    // vertex_argb writes the word as it is.
    double plain = MakeFormat({"colour"});
    // With a single element in the format each vertex_argb call completes a vertex of 4 bytes, so
    // the two words lie side by side.
    double second = NewBuffer(plain);
    CallReal("vertex_argb", {Real(second), Real(4294967295.0)});
    // A negative number wraps round in 32 bits: -2 is stored as FFFFFFFE. The largest 32-bit
    // value, in the call before, passes through whole.
    CallReal("vertex_argb", {Real(second), Real(-2)});
    VertexBuffer* words = VertexBuffer_Get(static_cast<int64_t>(second));
    uint32_t both[2];
    std::memcpy(both, words->data, 8);
    EXPECT_EQ(both[0], 0xFFFFFFFFu);
    EXPECT_EQ(both[1], 0xFFFFFFFEu);
    EXPECT_EQ(TakeReport(), "");
}

// The vertex begun here never gets its colour. That keeps the buffer open to the end of the test,
// and both the refused vertex_end and the refused vertex_submit in the table below depend on it.
TEST_F(VertexBufferTest, WriterMisuseIsReportedWithAbort) {
    double format = MakeFormat({"position", "colour"});
    double buffer = NewBuffer(format);
    CallReal("vertex_position", {Real(buffer), Real(0), Real(0)});
    // The position is already marked as written for this vertex, so a second one is refused
    // instead of replacing the first.
    CallReal("vertex_position", {Real(buffer), Real(1), Real(1)});
    EXPECT_TRUE(Reported("VERTEX BUILDER: element already written, must write the whole vertex first"));
    CallReal("vertex_normal", {Real(buffer), Real(0), Real(0), Real(1)});
    EXPECT_TRUE(Reported("VERTEX BUILDER: Vertex format does not contain selected type."));
    CallReal("vertex_end", {Real(buffer)});
    EXPECT_TRUE(Reported("vertex_end: Must finish writing vertex before end."));
    CallReal("vertex_position", {Real(buffer), Real(0)});
    EXPECT_TRUE(Reported("VERTEX BUILDER: Illegal argument count"));
    CallReal("vertex_position", {Real(buffer), Text("0"), Real(0)});
    EXPECT_TRUE(Reported("VERTEX BUILDER: Illegal argument type"));
    // Two buffers at most exist in this test, so 40 names none. The numbers 30 and 31 in the table
    // below do the same.
    CallReal("vertex_position", {Real(40), Real(0), Real(0)});
    EXPECT_TRUE(Reported("VERTEX BUILDER: Illegal vertex buffer specified."));
    // This buffer is created but never begun, so it has no format to write by.
    double idle = CallReal("vertex_create_buffer");
    CallReal("vertex_colour", {Real(idle), Real(0), Real(1)});
    EXPECT_TRUE(Reported("VERTEX BUILDER: Must use vertex_begin() before writing to buffer"));

    struct Case {
        const char* name;
        std::vector<ScriptValue> args;
        const char* report;
    };
    std::vector<Case> cases = {
        {"vertex_create_buffer", {Real(1)}, "vertex_create_buffer: Illegal argument count"},
        {"vertex_create_buffer_ext", {Text("big")}, "vertex_create_buffer: Illegal argument type"},
        {"vertex_create_buffer_ext", {Real(-1)}, "vertex_create_buffer: Buffer size too large"},
        {"vertex_delete_buffer", {Real(30)}, "vertex_delete_buffer: Invalid vertex buffer specified"},
        {"vertex_delete_buffer", {Text("b")}, "vertex_delete_buffer: Illegal argument type"},
        {"vertex_begin", {Real(idle), Real(5)}, "vertex_create_buffer: Illegal vertex format specified"},
        {"vertex_begin", {Real(30), Real(format)}, "vertex_begin: Illegal vertex buffer specified."},
        {"vertex_begin", {Real(idle)}, "vertex_begin: Illegal argument count"},
        {"vertex_end", {Text("b")}, "vertex_end: Illegal argument type"},
        {"vertex_end", {Real(-1)}, "vertex_end: Illegal vertex buffer specified."},
        {"vertex_submit", {Real(idle), Real(4)}, "vertex_submit: Illegal argument count"},
        {"vertex_submit", {Real(idle), Real(4), Text("t")}, "vertex_submit: Illegal argument type"},
        {"vertex_submit", {Real(31), Real(4), Real(-1)}, "vertex_submit: Illegal vertex buffer specified."},
        {"vertex_submit", {Real(buffer), Real(4), Real(-1)},
         "vertex_submit: Must finish with vertex_end() before submitting."},
        {"vertex_freeze", {Real(30)}, "vertex_freeze: Illegal vertex buffer specified."},
    };
    for (Case& entry : cases) {
        std::vector<ScriptValue*> pointers;
        // The built-in takes an array of pointers to its arguments. Both loops go by reference, so
        // the pointers lead to the values held in the table entry, and those same values are freed
        // after the call.
        for (ScriptValue& value : entry.args) pointers.push_back(&value);
        ScriptValue result{};
        Function_CallBuiltin(BuiltinFunction_Find(entry.name), nullptr, nullptr, &result,
                             static_cast<int>(pointers.size()), pointers.data());
        Value_Free(&result);
        for (ScriptValue& value : entry.args) Value_Free(&value);
        EXPECT_TRUE(Error_Aborting) << entry.name;
        EXPECT_TRUE(Reported(entry.report)) << entry.name << ": " << entry.report;
    }
}

// A full buffer grows to its size plus half of it plus one vertex. The last term makes sure that
// the waiting vertex fits even when half of the size would be less than a stride.
TEST_F(VertexBufferTest, ABufferGrowsByHalfAndOneVertex) {
    double format = MakeFormat({"position", "colour"});
    double buffer = CallReal("vertex_create_buffer_ext", {Real(10)});
    VertexBuffer* written = VertexBuffer_Get(static_cast<int64_t>(buffer));
    EXPECT_EQ(written->capacity, 256u) << "at least 256 bytes";
    CallReal("vertex_begin", {Real(buffer), Real(format)});
    // 21 x 12 = 252 bytes, which leaves 4 of the 256 free. The next vertex would need 264.
    for (int index = 0; index < 21; index++) Vertex(buffer, static_cast<float>(index), 0, 0xFFFFFF);
    EXPECT_EQ(written->capacity, 256u) << "21 vertices of 12 bytes fit";
    Vertex(buffer, 21, 0, 0xFFFFFF);
    EXPECT_EQ(written->capacity, 256u + 128 + 12);
    EXPECT_EQ(written->vertexCount, 22u);
    float x;
    // The data pointer is read again here, after the growth, since the block may have moved. A
    // copy of the pointer taken earlier could point to freed memory.
    std::memcpy(&x, written->data + 21 * 12, 4);
    EXPECT_EQ(x, 21.0f) << "the contents move with the block";
    CallReal("vertex_end", {Real(buffer)});
    EXPECT_EQ(TakeReport(), "");
}

// An unfrozen buffer is added to the shared batch and reaches the device at the flush. Once frozen
// it has a device buffer of its own and is drawn within vertex_submit itself.
TEST_F(VertexBufferTest, SubmittingGoesThroughTheBatchUntilFrozen) {
    double format = MakeFormat({"position", "colour"});
    double buffer = NewBuffer(format);
    for (int index = 0; index < 6; index++) Vertex(buffer, static_cast<float>(index), 1, 0xFF);
    CallReal("vertex_end", {Real(buffer)});
    // Clears what the set-up logged, so that the counts below belong to the submission alone.
    device->ClearCalls();

    CallReal("vertex_submit", {Real(buffer), Real(4), Real(-1)});
    EXPECT_EQ(GR_Batch.type, 4) << "waiting in the batch";
    Batch_Flush();
    EXPECT_EQ(device->Count(NullCall::SetVertexDeclaration), 1u);
    EXPECT_EQ(device->Count(NullCall::DrawPrimitive), 1u);
    // The vertices are described by the format's declaration, so no fixed vertex format code is
    // left set on the device.
    EXPECT_EQ(device->fvf, 0u);

    // A triangle fan is refused.
    CallReal("vertex_submit", {Real(buffer), Real(6), Real(-1)});
    EXPECT_TRUE(Reported("vertex_submit: Primitive type error."));

    CallReal("vertex_freeze", {Real(buffer)});
    VertexBuffer* frozen = VertexBuffer_Get(static_cast<int64_t>(buffer));
    EXPECT_TRUE(frozen->frozen);
    EXPECT_EQ(frozen->data, nullptr) << "the memory copy is freed";
    ASSERT_NE(frozen->frozenBuffer, nullptr);
    // Six vertices of 12 bytes: the device buffer is as long as the vertices written, not as long
    // as the memory block with its minimum of 256 bytes.
    EXPECT_EQ(frozen->frozenBuffer->buffer->length, 72u);
    EXPECT_EQ(frozen->frozenBuffer->buffer->pool, DPOOL_MANAGED);
    device->ClearCalls();
    uint32_t drawCalls = GR_Batch.drawCalls;
    CallReal("vertex_submit", {Real(buffer), Real(5), Real(-1)});
    ASSERT_EQ(device->Count(NullCall::DrawPrimitive), 1u) << "drawn at once from its own buffer";
    for (const NullDeviceCall& call : device->calls)
        if (call.call == NullCall::DrawPrimitive) {
            // A strip makes a triangle from each vertex after the first two, so 6 - 2 = 4. As a
            // list the same six vertices would make two.
            EXPECT_EQ(call.c, 4u) << "a strip of six vertices";
        }
    // The draw goes past the batch but is still counted in the batch's total of draw calls.
    EXPECT_EQ(GR_Batch.drawCalls, drawCalls + 1);
    EXPECT_EQ(TakeReport(), "");

    // A frozen buffer takes no more vertices; deleting frees it.
    CallReal("vertex_begin", {Real(buffer), Real(format)});
    // The number still names a buffer here; it is being frozen that makes vertex_begin refuse it,
    // with the same text as for a number that names none.
    EXPECT_TRUE(Reported("vertex_begin: Illegal vertex buffer specified."));
    CallReal("vertex_delete_buffer", {Real(buffer)});
    EXPECT_EQ(VertexBuffer_Get(static_cast<int64_t>(buffer)), nullptr);
}

TEST_F(VertexBufferTest, AnEmptyBufferFreezesWithNothingToDraw) {
    // No device buffer can have no bytes: freezing an empty buffer must not
    // end the program.
    double format = MakeFormat({"position"});
    double buffer = NewBuffer(format);
    // Ending is allowed with no vertices at all, because no vertex is left half written.
    CallReal("vertex_end", {Real(buffer)});
    CallReal("vertex_freeze", {Real(buffer)});
    // The buffer counts as frozen although there is nothing to draw from. Submitting it is then a
    // quiet no-op without a report.
    EXPECT_TRUE(VertexBuffer_Get(static_cast<int64_t>(buffer))->frozen);
    device->ClearCalls();
    CallReal("vertex_submit", {Real(buffer), Real(4), Real(-1)});
    EXPECT_EQ(device->Count(NullCall::DrawPrimitive), 0u);
    EXPECT_EQ(TakeReport(), "");
}

TEST_F(VertexBufferTest, TheTableReusesEmptyEntriesAndGrowsByDoubling) {
    for (int index = 0; index < 32; index++) EXPECT_EQ(CallReal("vertex_create_buffer"), index);
    EXPECT_EQ(VertexBuffer_TableSize(), 32);
    // All 32 entries are in use, so the table doubles and the new buffer takes the first of the
    // added entries.
    EXPECT_EQ(CallReal("vertex_create_buffer"), 32);
    EXPECT_EQ(VertexBuffer_TableSize(), 64);
    CallReal("vertex_delete_buffer", {Real(7)});
    // Entry 7 is taken before the empty ones from 33 on. A number kept after its buffer is deleted
    // can therefore come to name a different buffer.
    EXPECT_EQ(CallReal("vertex_create_buffer"), 7);
}

}  // namespace
