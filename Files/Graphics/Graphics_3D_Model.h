// 3-D models: lists of drawing commands (primitive begin and end, vertices
// of ten kinds, the six shapes) that scripts build, save to and load from a
// text file, and draw at a position with a texture. The first draw with a
// texture value replays the commands once through the primitive builder into
// a recording (triangle, line and point lists, each in a static device
// vertex buffer); later draws with that value draw the recording.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Files/Graphics/Graphics_Batch.h"

class DeviceVertexBuffer;

enum ModelCommandKind : int32_t {
    MODEL_PRIMITIVE_BEGIN = 0,
    MODEL_PRIMITIVE_END = 1,
    MODEL_VERTEX = 2,
    MODEL_VERTEX_COLOUR = 3,
    MODEL_VERTEX_TEXTURE = 4,
    MODEL_VERTEX_TEXTURE_COLOUR = 5,
    MODEL_VERTEX_NORMAL = 6,
    MODEL_VERTEX_NORMAL_COLOUR = 7,
    MODEL_VERTEX_NORMAL_TEXTURE = 8,
    MODEL_VERTEX_NORMAL_TEXTURE_COLOUR = 9,
    MODEL_BLOCK = 10,
    MODEL_CYLINDER = 11,
    MODEL_CONE = 12,
    MODEL_ELLIPSOID = 13,
    MODEL_WALL = 14,
    MODEL_FLOOR = 15,
};

// One value slot: a float, or for a colour, a closed flag or a steps count
// an integer.
union ModelValue {
    float f;
    int32_t i;
};

struct ModelCommand {
    int32_t kind = 0;
    ModelValue values[10] = {};
};

// The slots of a kind that hold integers, one bit per slot.
uint32_t Model_IntegerSlots(int32_t kind);

// One vertex list of a recording and its device buffer (none until drawn).
struct RecordedList {
    std::vector<Vertex36> vertices;
    DeviceVertexBuffer* buffer = nullptr;
};

class GraphicsRecorder {
public:
    GraphicsRecorder() = default;
    GraphicsRecorder(const GraphicsRecorder&) = delete;
    GraphicsRecorder& operator=(const GraphicsRecorder&) = delete;
    ~GraphicsRecorder() { Free(); }

    uint32_t colourKey = 0;     // the drawing colour (lowest bit clear) of the plain vertices, or 0
    int64_t textureValue = -1;  // the texture value it was recorded for
    int32_t textureId = -1;     // the texture slot it binds, -1 for none
    RecordedList triangles, lines, points;

    // Turns one primitive of a kind (1 point list .. 6 triangle fan) into
    // the lists: strips and fans become triangle and line lists.
    void AddPrimitive(int32_t kind, int32_t count, const Vertex36* vertices);
    // Gives the vertices of the old key the new colour (lowest bit cleared).
    void Recolour(uint32_t colour);
    // Draws the lists at (x, y, z) in the space of the world transform.
    void Draw(float x, float y, float z);
    void ReleaseBuffers();
    void Free();
};

struct Model3D {
    std::vector<ModelCommand> commands;
    // In the order they were made; a search takes the first of a value.
    std::vector<std::unique_ptr<GraphicsRecorder>> recordings;
};

// The model table: a free slot holds none; create takes the lowest free.
extern std::vector<std::unique_ptr<Model3D>> GR_Models;

int32_t Model_Create();
void Model_Destroy(int32_t index);
// The model of an index, or null for one outside the table or a free slot.
Model3D* Model_Get(int64_t index);
void Model_Clear(Model3D* model);
void Model_AddCommand(Model3D* model, int32_t kind, const ModelValue values[10]);
bool Model_Save(const Model3D* model, const char* path);
// A failed load leaves the model empty; the reason goes to the debug console.
bool Model_Load(Model3D* model, const char* path);
void Model_Draw(Model3D* model, float x, float y, float z, int64_t texture);
// The text form of a model and the reading of it (what save and load use).
std::string Model_ToText(const Model3D* model);
bool Model_FromText(Model3D* model, const uint8_t* text, int32_t size, const char* path);
// The next line from `position` (skipping line ends and zero bytes) into
// `line`; false when only line ends remain.
bool Model_ReadLine(const uint8_t* text, int32_t size, int32_t* position, std::string* line);
// Frees every model (for tests).
void Model_FreeAll();
// Releases the device buffers of every recording (before the device goes);
// they are made again from the kept vertices at the next draw.
void Model_ReleaseBuffers();
