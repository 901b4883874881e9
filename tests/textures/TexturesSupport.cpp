/*
 * Gives picture tests a known starting state and two independent views of a result: pixels decoded
 * by a separate program, and pixels or vertices read back through device locks. The fixture and
 * the scratch areas change process-wide state such as texture slots, drawing settings, an
 * environment variable and the bundle directory, so setup and teardown must stay paired. The batch
 * helpers flush first, so that pending vertices are handled before the buffers are read or
 * released.
 */
#include "tests/textures/TexturesSupport.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/IO/LoadSave.h"
#include "Files/Run/Run_State.h"
#include "Files/Runner/Runner_Load.h"
#include "Linux/SystemM.h"

extern char** environ;

int RunProgram(const std::vector<std::string>& argv, std::string* output) {
    std::vector<char*> args;
    // The pointers borrow the strings' storage, so argv must outlive the call. The null pointer
    // added after the loop ends the list, as exec-style calls require.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its own write end before reading. While it stayed open, read would
    // wait for more data instead of returning 0, and the loop below would not end.
    close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    // Checked only after the pipe and the file actions are released, so a failed spawn leaks
    // neither. *output is left unchanged in that case.
    if (spawned != 0) return -1;
    int status = 0;
    // The wait follows the draining of the pipe: a child with more output than the pipe holds
    // would block while writing and never exit.
    waitpid(pid, &status, 0);
    if (output) *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<uint8_t> MagickPixels(const std::string& file) {
    std::string bytes;
    EXPECT_EQ(RunProgram({"convert", file, "-depth", "8", "rgba:-"}, &bytes), 0) << file;
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    std::string s = content.str();
    return std::vector<uint8_t>(s.begin(), s.end());
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string ScratchDirectory() { return System_MakeTempDirectory("hollin-textures"); }

ScratchAreas::ScratchAreas() {
    root = ScratchDirectory();
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may not survive the change.
    if (const char* old = getenv("XDG_DATA_HOME")) {
        hadDataHome = true;
        oldDataHome = old;
    }
    setenv("XDG_DATA_HOME", root.c_str(), 1);
    Run_SetGameDisplayName("pictures");
    save = root + "pictures/";
    bundle = root + "bundle/";
    System_MakeDirectories(save);
    System_MakeDirectories(bundle);
    LoadSave_SetBundleDirectory(bundle.c_str());
}

ScratchAreas::~ScratchAreas() {
    LoadSave_SetBundleDirectory(nullptr);
    Run_SetGameDisplayName(nullptr);
    if (hadDataHome)
        setenv("XDG_DATA_HOME", oldDataHome.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    System_RemoveTree(root);
}

std::vector<Vertex24> BatchVertices() {
    Batch_Flush();
    std::vector<Vertex24> vertices;
    for (DynamicVertexBuffer* buffer = GR_Batch.first; buffer; buffer = buffer->next) {
        // writePosition counts vertices, not bytes, as the pointer arithmetic below shows. Buffers
        // of another stride hold a different vertex layout and are skipped.
        if (buffer->stride != 24 || buffer->writePosition == 0) continue;
        void* data = nullptr;
        if (!Device_Succeeded(buffer->buffer->Lock(0, 0, &data, 0))) continue;
        auto* v = static_cast<Vertex24*>(data);
        vertices.insert(vertices.end(), v, v + buffer->writePosition);
        buffer->buffer->Unlock();
    }
    return vertices;
}

void ForgetVertices() {
    Batch_Flush();
    Batch_ReleaseBuffers();
}

void TextureTest::SetUp() {
    NullDisplayTest::SetUp();
    device = Start();
    Texture_ResetSlots();
    Draw_SetAlpha(1.0f);
    Draw_SetCornerId(false);
    RoomDraw_ResetCullRect();
    Form_Unload();
    Texture_SwapCount = 0;
}

void TextureTest::TearDown() {
    Texture_FreeAll();
    Form_Unload();
    Draw_SetCornerId(false);
    Draw_SetAlpha(1.0f);
    NullDisplayTest::TearDown();
}

std::vector<uint8_t> DevicePixels(const TextureRecord* record) {
    std::vector<uint8_t> pixels;
    if (!record || !record->texture) return pixels;
    DeviceTexture* texture = record->texture;
    DeviceLockedRect locked;
    if (!Device_Succeeded(texture->LockRect(0, &locked, nullptr, DLOCK_READONLY)) || !locked.bits) return pixels;
    size_t rowBytes = static_cast<size_t>(texture->width) * 4;
    // Rows are stepped by pitch but copied by width: with a width of 3 and a pitch of 16, 12 bytes
    // are kept and 4 skipped.
    for (uint32_t row = 0; row < texture->height; row++) {
        const uint8_t* at = static_cast<const uint8_t*>(locked.bits) + static_cast<size_t>(locked.pitch) * row;
        pixels.insert(pixels.end(), at, at + rowBytes);
    }
    texture->UnlockRect(0);
    return pixels;
}
