// The render device on OpenGL 3.3 core (through libepoxy) in an SDL window.
#pragma once

#include <cstddef>

#include "Files/Graphics/Graphics_Device.h"

struct PlatformWindow;

// A device drawing into the window's context (which must be current); null
// when the context lacks what the device needs.
IRenderDevice* GLDevice_Create(PlatformWindow* window, const PresentParameters& parameters);

// The window's context is about to go: the device and everything it made
// stop touching OpenGL.
void GLDevice_ContextGone(PlatformWindow* window);

// Test aids. The fixed pipeline draws with the general program, which decides
// every choice per pixel, instead of the programs generated for each state
// (general false goes back to those); and how many generated programs the
// device holds; and how many clears of the window it has dropped, left
// nothing to do by what followed them; and whether a texture of the device
// has taken its memory (a render target takes it when first used).
void GLDevice_UseGeneralProgram(IRenderDevice* device, bool general);
size_t GLDevice_GeneratedProgramCount(IRenderDevice* device);
size_t GLDevice_DroppedClears(IRenderDevice* device);
bool GLDevice_TextureHasMemory(DeviceTexture* texture);
