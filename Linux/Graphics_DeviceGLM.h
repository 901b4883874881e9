// The render device on OpenGL 3.3 core (through libepoxy) in an SDL window.
#pragma once

#include <cstddef>

#include "Files/Graphics/Graphics_Device.h"

struct PlatformWindow;

// A device drawing into the window's context (which must be current); null
// when the context lacks what the device needs.
IRenderDevice* GLDevice_Create(PlatformWindow* window, const PresentParameters& parameters);

// Whether the device drops the drawing of the frames to come (drop false
// draws again): draws and clears do nothing past their checks of the call,
// and nothing else the device draws reaches a pixel either (OpenGL's
// rasteriser discards it), while everything else (textures, surfaces and
// their copies, reads, state) goes on as usual. The pixels of every target
// stay as they were, and the device's record of what they hold with them,
// so a frame drawn after dropped ones draws as it would after them had its
// targets been left alone. For runs that look at a few frames' pictures
// only: neither the device's analysis of a draw nor the driver's work on it
// is spent on frames no one reads.
void GLDevice_DropDrawing(IRenderDevice* device, bool drop);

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
// A test aid: how many draws held over a clear of the window the device has
// dropped with it.
size_t GLDevice_DroppedDraws(IRenderDevice* device);
// A test aid: how many runs of opaque draws the device has made nearest
// first.
size_t GLDevice_OpaqueRuns(IRenderDevice* device);
// A test aid: how many grids of one picture's quads the device has drawn as
// one quad.
size_t GLDevice_OneQuadDraws(IRenderDevice* device);
// Test aids: every draw is made as it is given (given false goes back to
// the device's shortcuts: the nearest texel where every sample falls on a
// texel centre, blending off for a source that replaces its target, no draw
// for one that leaves its target as it was); and how many draws have taken
// the nearest texel for bilinear filters, been made without blending, been
// left out.
void GLDevice_MakeDrawsAsGiven(IRenderDevice* device, bool given);
size_t GLDevice_NearestTexelDraws(IRenderDevice* device);
size_t GLDevice_UnblendedDraws(IRenderDevice* device);
size_t GLDevice_LeftOutDraws(IRenderDevice* device);
