// The argument checks of the render device's calls, shared by every device
// (the OpenGL device and the null device), so that a call one refuses the
// other refuses too. Each answers whether the call's arguments are
// acceptable; a device refuses a call they reject with DEVICE_INVALID_CALL
// before it does anything. What a device can do beyond them (a lost
// context, a driver that fails) it reports itself.
#pragma once

#include <cstdint>

#include "Files/Graphics/Graphics_Device.h"

// Bytes per pixel of a format that textures and render targets take (the
// colour formats); 0 for any other.
uint32_t DeviceCheck_ColourFormatBytes(DeviceFormat format);
bool DeviceCheck_IsDepthFormat(DeviceFormat format);

// Sizes from 1 up to the caps' largest texture.
bool DeviceCheck_Size(const DeviceCaps& caps, uint32_t width, uint32_t height);
bool DeviceCheck_CreateTexture(const DeviceCaps& caps, uint32_t width, uint32_t height, uint32_t usage,
                               DeviceFormat format, DevicePool pool, const void* out);
// samplesOk: the device's CheckMultiSampleType for the sample count.
bool DeviceCheck_CreateRenderTarget(const DeviceCaps& caps, uint32_t width, uint32_t height, DeviceFormat format,
                                    bool samplesOk, const void* out);
bool DeviceCheck_CreateDepthStencil(const DeviceCaps& caps, uint32_t width, uint32_t height, DeviceFormat format,
                                    bool samplesOk, const void* out);
bool DeviceCheck_CreateVertexBuffer(uint32_t length, const void* out);
bool DeviceCheck_Reset(const DeviceCaps& caps, const PresentParameters& parameters, bool samplesOk);

bool DeviceCheck_SetRenderTarget(const DeviceCaps& caps, uint32_t index, const DeviceSurface* surface);
bool DeviceCheck_GetTarget(uint32_t index, const void* out);
// Null or a depth surface.
bool DeviceCheck_SetDepthStencil(const DeviceSurface* surface);
// Two colour surfaces, the destination single-sampled, each rectangle (null:
// the whole surface) non-empty and inside its surface; the areas are given
// back.
bool DeviceCheck_StretchRect(const DeviceSurface* source, const DeviceRect* sourceRect,
                             const DeviceSurface* destination, const DeviceRect* destinationRect,
                             DeviceRect* sourceArea, DeviceRect* destinationArea);
// A colour surface, a non-empty rectangle inside it, rows of at least its
// width in 32-bit pixels.
bool DeviceCheck_ReadSurface(const DeviceSurface* surface, const DeviceRect& rect, const void* pixels,
                             uint32_t pitch);

bool DeviceCheck_RenderState(uint32_t state);
bool DeviceCheck_SamplerState(uint32_t stage, uint32_t state);
bool DeviceCheck_TextureStageState(uint32_t stage, uint32_t state);
bool DeviceCheck_TextureStage(uint32_t stage);
bool DeviceCheck_Transform(DeviceTransform kind, const float* matrix);
bool DeviceCheck_StreamSource(uint32_t stream);
// A light slot below DEVICE_LIGHTS; for SetLight also a known type, finite
// colours, a direction of some length for directional and spot lights, and
// for point and spot lights a finite position, a range from 0 to the square
// root of the largest float and attenuations of 0 or more, not all 0.
bool DeviceCheck_LightIndex(uint32_t index);
bool DeviceCheck_Light(uint32_t index, const DeviceLight& light);

// The bytes per vertex that the current vertex format reads: the flexible
// format's when one is set (0 for transformed positions or none at all,
// which this device does not draw), else the declaration's extent (0
// without one). A draw with a format of 0 bytes is accepted and draws
// nothing.
uint32_t DeviceCheck_FormatStride(uint32_t fvf, const DeviceVertexDeclaration* declaration);
// A draw from the stream: at least one vertex, a stream with a stride no
// smaller than the format's, every vertex inside the buffer. start and end
// are the byte range drawn.
bool DeviceCheck_DrawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primitiveCount,
                               const DeviceVertexBuffer* stream, uint32_t streamOffset, uint32_t streamStride,
                               uint32_t formatStride, uint64_t* start, uint64_t* end);
bool DeviceCheck_DrawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* vertices, uint32_t stride,
                                 uint32_t formatStride);

bool DeviceCheck_ShaderCode(const ShaderCode& code, DeviceShaderKind kind, const void* out);
// Null or a program of the kind.
bool DeviceCheck_SetShader(const DeviceShader* shader, DeviceShaderKind kind);

// A lock of a vertex buffer of `length` bytes, not locked now: size 0 means
// the rest from the offset (given back in size).
bool DeviceCheck_LockVertexBuffer(uint32_t length, bool locked, uint32_t offset, uint32_t* size, const void* out);
// A lock of a texture level of width x height: a texture that is not a
// render target, a level it has that is not locked now, a non-empty
// rectangle (null: the whole level) inside the level, given back in area.
bool DeviceCheck_LockTexture(const DeviceTexture& texture, uint32_t level, bool locked, const DeviceRect* rect,
                             const void* out, DeviceRect* area);
// An unlock of a level that is locked.
bool DeviceCheck_UnlockTexture(const DeviceTexture& texture, uint32_t level, bool locked);
// An unlock of a vertex buffer that is locked.
inline bool DeviceCheck_UnlockVertexBuffer(bool locked) { return locked; }
