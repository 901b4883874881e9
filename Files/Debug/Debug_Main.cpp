#include "Files/Debug/Debug_Main.h"

#include <cstring>

#include "Files/Buffer/IBuffer.h"

namespace {
constexpr size_t CAPTURE_SIZE = 32768;
char capture[CAPTURE_SIZE];
size_t capture_length = 0;
}  // namespace

bool DebugWindow_Exists() { return false; }
void DebugWindow_Print(const char*) {}
void DebugWindow_Refresh() {}

bool Debug_RemoteConnected() { return false; }

void Debug_CaptureText(const char* text) {
    if (!text) return;
    size_t length = std::strlen(text);
    if (capture_length + length >= CAPTURE_SIZE - 1) return;
    std::memcpy(capture + capture_length, text, length + 1);
    capture_length += length;
}

const char* Debug_CapturedText() { return capture; }

void Debug_Poll() {}

bool Debug_ServerExists() { return false; }
bool Debug_WaitWhilePaused() { return false; }

void Debug_WriteCapturedText(IBuffer* buffer) {
    buffer->WriteString(capture);
    capture[0] = '\0';
    capture_length = 0;
}
