/*
 * Keeps the table of models, carries them to and from text, and draws them. Model_Draw looks for a
 * recording by texture value; finding none, it points GR_Prim3D.recorder at a new one and replays
 * the commands, so that Prim3D_End hands its vertices to AddPrimitive instead of the batch. The
 * vertices stay in memory and the device buffers are copies of them, so a colour change or the
 * release of the device can drop the buffers. Draw bypasses the batch, so it flushes it first and
 * marks it unbound afterwards.
 */
#include "Files/Graphics/Graphics_3D_Model.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Files/Base/Console_Class.h"
#include "Files/Graphics/Graphics_3D_Prim.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics/Graphics_RenderState.h"
#include "Files/Graphics/Graphics_Settings.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TextureRecord.h"
#include "Files/Graphics/Graphics_View.h"
#include "Files/IO/LoadSave.h"
#include "Files/Support/Support_Stream.h"
#include "Linux/SystemM.h"

std::vector<std::unique_ptr<Model3D>> GR_Models;

// Saving, loading and Replay must agree on this layout, or an integer's bits would be taken for a
// float. Bit n stands for values[n]: 1u << 3 says that the colour of a coloured vertex follows x,
// y and z.
uint32_t Model_IntegerSlots(int32_t kind) {
    switch (kind) {
        case MODEL_VERTEX_COLOUR: return 1u << 3;
        case MODEL_VERTEX_TEXTURE_COLOUR: return 1u << 5;
        case MODEL_VERTEX_NORMAL_COLOUR: return 1u << 6;
        case MODEL_VERTEX_NORMAL_TEXTURE_COLOUR: return 1u << 8;
        case MODEL_CYLINDER:
        case MODEL_CONE: return 1u << 8 | 1u << 9;
        case MODEL_ELLIPSOID: return 1u << 8;
        default: return 0;
    }
}

// ---- The recorder ----------------------------------------------------------------

namespace {

void Append(RecordedList* list, const Vertex36* vertices, int32_t count) {
    if (count <= 0) return;
    list->vertices.insert(list->vertices.end(), vertices, vertices + count);
}

void Release(RecordedList* list) {
    if (list->buffer) list->buffer->Release();
    list->buffer = nullptr;
}

// The list's static buffer, made from its vertices at the first draw.
DeviceVertexBuffer* BufferOf(RecordedList* list) {
    if (list->buffer || !GR_Device) return list->buffer;
    list->vertices.shrink_to_fit();
    uint64_t bytes = static_cast<uint64_t>(list->vertices.size()) * sizeof(Vertex36);
    // The size is counted in 64 bits so that a huge list is refused here and not wrapped by the
    // cast below. The vertices stay in the list after the copy, to refill a buffer that was
    // released.
    if (bytes == 0 || bytes > 0x7FFFFFFF) return nullptr;
    DevicePool pool = GR_Display.usePlainObject ? DPOOL_MANAGED : DPOOL_DEFAULT;
    DeviceVertexBuffer* buffer = nullptr;
    if (!Device_Succeeded(GR_Device->CreateVertexBuffer(static_cast<uint32_t>(bytes), DUSAGE_WRITEONLY,
                                                        FVF_POSITION_NORMAL_COLOUR_TEXTURE, pool, &buffer)))
        return nullptr;
    void* data = nullptr;
    if (!Device_Succeeded(buffer->Lock(0, 0, &data, 0)) || !data) {
        buffer->Release();
        return nullptr;
    }
    std::memcpy(data, list->vertices.data(), static_cast<size_t>(bytes));
    buffer->Unlock();
    list->buffer = buffer;
    return buffer;
}

void DrawList(RecordedList* list, uint32_t type, uint32_t perPrimitive) {
    // The division drops an incomplete last primitive: 7 vertices of a triangle list give 2
    // triangles. An empty list leaves before a buffer is asked for.
    uint32_t primitives = static_cast<uint32_t>(list->vertices.size()) / perPrimitive;
    if (primitives == 0) return;
    DeviceVertexBuffer* buffer = BufferOf(list);
    if (!buffer) return;
    GR_Device->SetStreamSource(0, buffer, 0, sizeof(Vertex36));
    GR_Device->SetFVF(FVF_POSITION_NORMAL_COLOUR_TEXTURE);
    GR_Device->DrawPrimitive(type, 0, primitives);
}

}  // namespace

void GraphicsRecorder::AddPrimitive(int32_t kind, int32_t n, const Vertex36* v) {
    switch (kind) {
        case DPT_POINTLIST: Append(&points, v, n); break;
        case DPT_LINELIST: Append(&lines, v, n); break;
        case DPT_LINESTRIP:
            for (int32_t i = 0; i + 1 < n; i++) {
                Append(&lines, &v[i], 2);
            }
            break;
        case DPT_TRIANGLELIST: Append(&triangles, v, n); break;
        case DPT_TRIANGLESTRIP:
            // Five strip vertices give the triangles 0 1 2, 3 2 1 and 2 3 4; without the swap in
            // the middle one, culling would take it as facing the other way. Fewer than three
            // vertices give none.
            for (int32_t i = 0; i + 2 < n; i++) {
                // Every other triangle is turned round so that all keep the
                // strip's winding.
                const Vertex36 triangle[3] = {i % 2 == 0 ? v[i] : v[i + 2], v[i + 1], i % 2 == 0 ? v[i + 2] : v[i]};
                Append(&triangles, triangle, 3);
            }
            break;
        case DPT_TRIANGLEFAN:
            for (int32_t i = 0; i + 2 < n; i++) {
                const Vertex36 triangle[3] = {v[0], v[i + 1], v[i + 2]};
                Append(&triangles, triangle, 3);
            }
            break;
        default: break;
    }
}

// The old key finds the vertices to repaint, so it may be replaced only after the loop. The static
// buffers still hold the old colours and are dropped, which makes the next draw upload the list
// again.
void GraphicsRecorder::Recolour(uint32_t colour) {
    uint32_t next = colour & ~1u;
    for (RecordedList* list : {&triangles, &lines, &points})
        for (Vertex36& vertex : list->vertices)
            if (vertex.colour == colourKey) vertex.colour = next;
    ReleaseBuffers();
    colourKey = next;
}

void GraphicsRecorder::Draw(float x, float y, float z) {
    // Vertices waiting in the batch belong to the current world matrix, texture and repeat
    // setting, so they must go out before these change.
    Batch_Flush();
    float world[16], moved[16], translation[16];
    GR_GetMatrix(MATRIX_WORLD, world);
    Matrix_Identity(translation);
    // Elements 12 to 14 are the translation row. The offset applies before the world transform:
    // under a world scale of 2, an x of 10 moves the model by 20.
    translation[12] = x, translation[13] = y, translation[14] = z;
    Matrix_Multiply(moved, translation, world);
    GR_SetMatrix(MATRIX_WORLD, moved);
    bool repeat = Texture_GetRepeat();
    // Shapes recorded with a repeat count above 1 carry texture coordinates beyond 1, which tile
    // only while repeat is on.
    Texture_SetRepeat(true);
    RenderState_Flush();
    if (GR_Device) {
        // The texture slot is looked up at every draw: a texture freed since
        // the recording draws as none.
        Texture_SetStage(GR_Batch.textureStage, textureId >= 0 ? Texture_GetNative(textureId) : nullptr);
        DrawList(&triangles, DPT_TRIANGLELIST, 3);
        DrawList(&lines, DPT_LINELIST, 2);
        DrawList(&points, DPT_POINTLIST, 1);
    }
    // The next batch binds its own stream and format again.
    GR_Batch.type = -1;
    Texture_SetRepeat(repeat);
    GR_SetMatrix(MATRIX_WORLD, world);
}

void GraphicsRecorder::ReleaseBuffers() {
    Release(&triangles);
    Release(&lines);
    Release(&points);
}

void GraphicsRecorder::Free() {
    ReleaseBuffers();
    for (RecordedList* list : {&triangles, &lines, &points}) std::vector<Vertex36>().swap(list->vertices);
}

// ---- Models -----------------------------------------------------------------------

int32_t Model_Create() {
    // A freed slot is used again, so the index of a destroyed model can come to name a new one.
    for (size_t index = 0; index < GR_Models.size(); index++)
        if (!GR_Models[index]) {
            GR_Models[index] = std::make_unique<Model3D>();
            return static_cast<int32_t>(index);
        }
    if (GR_Models.size() == GR_Models.capacity()) GR_Models.reserve(GR_Models.size() + 16);
    GR_Models.push_back(std::make_unique<Model3D>());
    return static_cast<int32_t>(GR_Models.size() - 1);
}

Model3D* Model_Get(int64_t index) {
    // The check is made in 64 bits before the cast, so a large value is refused and cannot wrap
    // round to a valid index.
    if (index < 0 || index >= static_cast<int64_t>(GR_Models.size())) return nullptr;
    return GR_Models[static_cast<size_t>(index)].get();
}

void Model_Destroy(int32_t index) {
    Model3D* model = Model_Get(index);
    if (!model) return;
    Model_Clear(model);
    GR_Models[static_cast<size_t>(index)].reset();
}

// Recordings are made from the commands and must go with them, or Model_Draw would still find the
// old shape by its texture value. Destroying a recorder also releases its device buffers.
void Model_Clear(Model3D* model) {
    std::vector<ModelCommand>().swap(model->commands);
    model->recordings.clear();
}

// Copies ten values bit for bit, so the caller must supply ten, unused ones included. Recordings
// already made are left alone: a command added after a draw shows only with texture values not
// drawn before.
void Model_AddCommand(Model3D* model, int32_t kind, const ModelValue values[10]) {
    std::vector<ModelCommand>& commands = model->commands;
    if (commands.size() == commands.capacity()) commands.reserve(commands.empty() ? 32 : commands.size() * 2);
    ModelCommand command;
    command.kind = kind;
    std::memcpy(command.values, values, sizeof command.values);
    commands.push_back(command);
}

void Model_FreeAll() { GR_Models.clear(); }

void Model_ReleaseBuffers() {
    for (const std::unique_ptr<Model3D>& model : GR_Models)
        if (model)
            for (const std::unique_ptr<GraphicsRecorder>& recording : model->recordings) recording->ReleaseBuffers();
}

// ---- The text file -----------------------------------------------------------------

std::string Model_ToText(const Model3D* model) {
    std::string text = "100\n" + std::to_string(model->commands.size()) + "\n";
    char field[64];
    for (const ModelCommand& command : model->commands) {
        text += std::to_string(command.kind);
        uint32_t integers = Model_IntegerSlots(command.kind);
        for (int slot = 0; slot < 10; slot++) {
            // Integer slots are printed with decimals too. A colour of 16777215 becomes
            // 16777215.0000 and loads back exactly, since a float holds whole numbers up to 2^24;
            // larger ones may be rounded on loading. Float slots keep four decimals, so 0.00001 is
            // saved as 0.0000.
            double value = (integers >> slot & 1) ? static_cast<double>(command.values[slot].i)
                                                  : static_cast<double>(command.values[slot].f);
            std::snprintf(field, sizeof field, " %10.4f", value);
            text += field;
        }
        text += "\n";
    }
    return text;
}

bool Model_Save(const Model3D* model, const char* path) {
    if (!path || !*path) return false;
    // The folders of the name are made inside the save area as for every
    // file written there.
    std::string folder(path);
    size_t slash = folder.rfind('/');
    if (slash != std::string::npos && slash > 0) System_MakeDirectories(folder.substr(0, slash));
    std::string text = Model_ToText(model);
    return LoadSave_ReplaceFile(path, text.data(), static_cast<int32_t>(text.size()));
}

// Line ends are skipped before a line and not after it, so a carriage return with a line feed
// counts as one end and blank lines vanish. The position is left on the end of the line just read.
bool Model_ReadLine(const uint8_t* text, int32_t size, int32_t* position, std::string* line) {
    auto isEnd = [](uint8_t c) { return c == '\r' || c == '\n' || c == 0; };
    int32_t at = *position;
    while (at < size && isEnd(text[at])) at++;
    int32_t start = at;
    while (at < size && !isEnd(text[at])) at++;
    *position = at;
    if (at == start) return false;
    line->assign(reinterpret_cast<const char*>(text + start), static_cast<size_t>(at - start));
    return true;
}

namespace {

// A decimal count: leading blanks, an optional sign, digits; what follows
// is ignored; no digits give 0. Saturates far beyond any real count.
int64_t ParseCount(const std::string& line) {
    size_t at = 0;
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) at++;
    bool negative = false;
    if (at < line.size() && (line[at] == '-' || line[at] == '+')) negative = line[at++] == '-';
    int64_t value = 0;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9') {
        // Once the value reaches 2^40, further digits are passed over without being added, so it
        // stays below 1.1 x 10^13 and cannot overflow.
        if (value < (int64_t{1} << 40)) value = value * 10 + (line[at] - '0');
        at++;
    }
    return negative ? -value : value;
}

// The float of an integer slot truncated; 0 for a value that is not a
// number or lies outside the 32-bit integers.
int32_t TruncatedSlot(float value) {
    // Casting a float that does not fit an int32_t is undefined, hence the check first. The upper
    // bound is 2^31 with >=, because 2147483647 has no exact float.
    if (!std::isfinite(value) || value >= 2147483648.0f || value < -2147483648.0f) return 0;
    return static_cast<int32_t>(value);
}

// One command line: the kind and up to ten values, missing values 0. False
// for a line that does not start with a kind.
bool ParseCommand(const std::string& line, ModelCommand* command) {
    const char* at = line.c_str();
    char* end = nullptr;
    long kind = std::strtol(at, &end, 10);
    if (end == at) return false;
    // Kinds far outside the table are kept as one that draws nothing.
    command->kind = kind < -1 || kind > 0x7FFF ? -1 : static_cast<int32_t>(kind);
    // Values are read as floats first, because integer slots are written with decimals as well.
    // The line "2 1.5 4" gives the kind 2, the values 1.5 and 4, and eight zeros.
    float v[10] = {};
    at = end;
    for (float& value : v) {
        value = std::strtof(at, &end);
        if (end == at) break;
        at = end;
    }
    uint32_t integers = Model_IntegerSlots(command->kind);
    for (int slot = 0; slot < 10; slot++) {
        if (integers >> slot & 1)
            command->values[slot].i = TruncatedSlot(v[slot]);
        else
            command->values[slot].f = v[slot];
    }
    return true;
}

}  // namespace

bool Model_FromText(Model3D* model, const uint8_t* text, int32_t size, const char* path) {
    Model_Clear(model);
    int32_t position = 0;
    std::string line;
    if (!Model_ReadLine(text, size, &position, &line) || line != "100") {
        Console_Debug->Output("d3d_model_load - %s is not a model file\n", path);
        return false;
    }
    if (!Model_ReadLine(text, size, &position, &line)) return true;
    int64_t count = ParseCount(line);
    // A count below 1, like a text that ends after the marker line, is a valid, empty model and
    // not a failure.
    if (count < 1) return true;
    // The array grows with the lines really there, whatever the count says.
    model->commands.reserve(static_cast<size_t>(std::min<int64_t>(count, 4096)));
    // The count is an upper limit: lines beyond it are ignored, and a text that ends sooner just
    // ends the model. A skipped line uses up its turn, so a count of 3 with one bad line among
    // those three keeps two commands.
    for (int64_t read = 0; read < count; read++) {
        if (!Model_ReadLine(text, size, &position, &line)) break;
        ModelCommand command;
        if (ParseCommand(line, &command))
            model->commands.push_back(command);
        else
            Console_Debug->Output("d3d_model_load - %s: a command line without a kind is skipped\n", path);
    }
    return true;
}

bool Model_Load(Model3D* model, const char* path) {
    Model_Clear(model);
    CStream stream;
    stream.LoadFile(path, 0);
    if (stream.GetSize() <= 0 || !stream.GetData()) {
        Console_Debug->Output("d3d_model_load - unable to read %s\n", path);
        return false;
    }
    return Model_FromText(model, stream.GetData(), stream.GetSize(), path);
}

// ---- Drawing ----------------------------------------------------------------------

namespace {

// Replays the commands into the active recorder; true when one of them took
// the drawing colour.
bool Replay(const Model3D* model, int64_t texture) {
    bool plain = false;
    for (const ModelCommand& c : model->commands) {
        const ModelValue* v = c.values;
        auto f = [&](int slot) { return v[slot].f; };
        auto colour = [&](int slot) { return static_cast<uint32_t>(v[slot].i); };
        switch (c.kind) {
            case MODEL_PRIMITIVE_BEGIN:
                // The kind sits in a float slot and is rounded, so 4.9998 still means 5. A value
                // that is not finite or is too large becomes 0, for which LimitOf gives 0, and the
                // vertices that follow are dropped.
                Prim3D_Begin(static_cast<int32_t>(std::isfinite(f(0)) && std::fabs(f(0)) < 1e9f
                                                      ? std::nearbyint(f(0))
                                                      : 0),
                             texture);
                break;
            case MODEL_PRIMITIVE_END: Prim3D_End(); break;
            case MODEL_VERTEX: Prim3D_Vertex(f(0), f(1), f(2)); break;
            case MODEL_VERTEX_COLOUR: Prim3D_VertexColour(f(0), f(1), f(2), colour(3), f(4)); break;
            case MODEL_VERTEX_TEXTURE: Prim3D_VertexTexture(f(0), f(1), f(2), f(3), f(4)); break;
            case MODEL_VERTEX_TEXTURE_COLOUR:
                Prim3D_VertexTextureColour(f(0), f(1), f(2), f(3), f(4), colour(5), f(6));
                break;
            case MODEL_VERTEX_NORMAL: Prim3D_VertexNormal(f(0), f(1), f(2), f(3), f(4), f(5)); break;
            case MODEL_VERTEX_NORMAL_COLOUR:
                Prim3D_VertexNormalColour(f(0), f(1), f(2), f(3), f(4), f(5), colour(6), f(7));
                break;
            case MODEL_VERTEX_NORMAL_TEXTURE:
                Prim3D_VertexNormalTexture(f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7));
                break;
            case MODEL_VERTEX_NORMAL_TEXTURE_COLOUR:
                Prim3D_VertexNormalTextureColour(f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7), colour(8), f(9));
                break;
            case MODEL_BLOCK: Prim3D_DrawBlock(f(0), f(1), f(2), f(3), f(4), f(5), texture, f(6), f(7)); break;
            case MODEL_CYLINDER:
                // Only the low byte of the flag counts: 1 closes the cylinder, 256 does not.
                Prim3D_DrawCylinder(f(0), f(1), f(2), f(3), f(4), f(5), texture, f(6), f(7), (v[8].i & 0xFF) != 0,
                                    v[9].i);
                break;
            case MODEL_CONE:
                Prim3D_DrawCone(f(0), f(1), f(2), f(3), f(4), f(5), texture, f(6), f(7), (v[8].i & 0xFF) != 0,
                                v[9].i);
                break;
            case MODEL_ELLIPSOID:
                Prim3D_DrawEllipsoid(f(0), f(1), f(2), f(3), f(4), f(5), texture, f(6), f(7), v[8].i);
                break;
            case MODEL_WALL: Prim3D_DrawWall(f(0), f(1), f(2), f(3), f(4), f(5), texture, f(6), f(7)); break;
            case MODEL_FLOOR: Prim3D_DrawFloor(f(0), f(1), f(2), f(3), f(4), f(5), texture, f(6), f(7)); break;
            default: continue;  // not a command: it takes nothing either
        }
        bool ownColour = c.kind == MODEL_VERTEX_COLOUR || c.kind == MODEL_VERTEX_TEXTURE_COLOUR ||
                         c.kind == MODEL_VERTEX_NORMAL_COLOUR || c.kind == MODEL_VERTEX_NORMAL_TEXTURE_COLOUR;
        // Begin and end add no vertices of their own, and the four coloured kinds bring their
        // colour along; the other kinds, shapes included, draw with the current colour.
        if (c.kind >= MODEL_VERTEX && !ownColour) plain = true;
    }
    return plain;
}

}  // namespace

void Model_Draw(Model3D* model, float x, float y, float z, int64_t texture) {
    // The same masking as in PlainColour, so the key equals the colour word stored in the plain
    // vertices.
    uint32_t key = Draw_GetColourWord() & ~1u;
    for (const std::unique_ptr<GraphicsRecorder>& recording : model->recordings) {
        if (recording->textureValue != texture) continue;
        if (recording->colourKey != key) recording->Recolour(Draw_GetColourWord());
        recording->Draw(x, y, z);
        return;
    }
    auto made = std::make_unique<GraphicsRecorder>();
    GraphicsRecorder* recording = made.get();
    recording->colourKey = key;
    recording->textureValue = texture;
    // Coordinates on a texture page are worked into the vertices during the replay, so afterwards
    // only the slot to bind is needed.
    recording->textureId = Prim3D_TextureSlotOf(texture);
    model->recordings.push_back(std::move(made));
    // The recorder is a shared switch: while it is set, Prim3D_End writes into this recording. It
    // must be null again after the replay, or later direct drawing would end up in the model.
    GR_Prim3D.recorder = recording;
    bool plain = Replay(model, texture);
    GR_Prim3D.recorder = nullptr;
    if (!plain) recording->colourKey = 0;
    recording->Draw(x, y, z);
}
