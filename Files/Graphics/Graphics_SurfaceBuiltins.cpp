// The surface built-ins. Ids, the coordinates of reading and copying, and
// colours are rounded to whole numbers (halves to even); positions, sizes,
// scales, angles and alphas are taken in single precision. A surface id that
// names no surface is the non-fatal error "Trying to use non-existing
// surface." and nothing else happens.
#include <cmath>

#include "Files/Base/Error_Main.h"
#include "Files/Base/Pixels_Main.h"
#include "Files/Function/Function_Args.h"
#include "Files/Function/Function_MathArgs.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Float.h"
#include "Files/Graphics/Graphics_ReadBack.h"
#include "Files/Graphics/Graphics_Surface.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Room/Room_Class.h"
#include "Platform/MemoryManager.h"

namespace {

// Gives each built-in the signature that the registration table expects. The two instance
// parameters have no names, so bodies can use only result, argc and args.
#define BUILTIN(name) void name(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
// Silences unused-parameter warnings; it does no harm in bodies that do use the arguments.
#define UNUSED_ARGS (void)result, (void)argc, (void)args

// The colour passed by the variants that take none.
constexpr uint32_t WHITE = 0xFFFFFF;

float F(const ScriptValue* args, int index) { return GR_Float(args[index].real); }
int32_t I(const ScriptValue* args, int index) { return Arg_Round(args, index); }
// Goes through a rounded integer before becoming unsigned, so a script value of -1 turns into
// 0xFFFFFFFF.
uint32_t C(const ScriptValue* args, int index) { return static_cast<uint32_t>(Arg_Round(args, index)); }
double Flag(bool value) { return value ? 1.0 : 0.0; }

// The surface an argument names, or -1 after the report.
int32_t Existing(const ScriptValue* args, int index) {
    // The id is rounded before the lookup, so 1.5 and 2.5 both name surface 2.
    int32_t id = I(args, index);
    if (Surface_Exists(id)) return id;
    // Callers test for a negative id and stop, leaving result unwritten.
    Error_ShowReport("Trying to use non-existing surface.", false);
    return -1;
}

// Without a current room both sizes are 0, which gives the tiled draws an empty region.
float RoomWidth() { return Run_Room ? static_cast<float>(Run_Room->width) : 0.0f; }
float RoomHeight() { return Run_Room ? static_cast<float>(Run_Room->height) : 0.0f; }

// Meant for ids that Existing has accepted; for others Surface_GetTexture yields -1.
TextureRecord* RecordOf(int32_t id) { return Texture_GetNative(Surface_GetTexture(id)); }

BUILTIN(Builtin_SurfaceCreate) {
    UNUSED_ARGS;
    // The negated comparison also refuses NaN, which a test for <= 0 would let through. The result
    // is not written in this case.
    if (!(args[0].real > 0) || !(args[1].real > 0)) {
        Error_ShowReport("Invalid surface dimensions", false);
        return;
    }
    // When no texture can be made the script receives -1, so it has to check the id.
    Result_Real(result, Surface_Create(I(args, 0), I(args, 1)));
}
// Asks the table directly instead of using Existing, since a missing surface is a normal answer
// here and not an error.
BUILTIN(Builtin_SurfaceExists) {
    UNUSED_ARGS;
    Result_Real(result, Flag(Surface_Exists(I(args, 0))));
}
// Does not go through Existing: freeing an id twice, or one that never existed, is ignored without
// a report.
BUILTIN(Builtin_SurfaceFree) {
    UNUSED_ARGS;
    Surface_Free(I(args, 0));
}
// This and the next two getters make no report either; a bad or freed id shows as -1.
BUILTIN(Builtin_SurfaceGetWidth) {
    UNUSED_ARGS;
    Result_Real(result, Surface_GetWidth(I(args, 0)));
}
BUILTIN(Builtin_SurfaceGetHeight) {
    UNUSED_ARGS;
    Result_Real(result, Surface_GetHeight(I(args, 0)));
}
BUILTIN(Builtin_SurfaceGetTexture) {
    UNUSED_ARGS;
    Result_Real(result, Surface_GetTexture(I(args, 0)));
}
BUILTIN(Builtin_SurfaceSetTarget) {
    UNUSED_ARGS;
    int32_t id = Existing(args, 0);
    // Returns 1 or 0 to the script, 0 when the surface exists but could not be made the target.
    if (id >= 0) Result_Real(result, Flag(Surface_SetTarget(id)));
}
BUILTIN(Builtin_SurfaceSetTargetExt) {
    UNUSED_ARGS;
    // Here the surface is the second argument; the first is the render-target index, whose range
    // Surface_SetTargetExt checks, answering 0 for a bad one.
    int32_t id = Existing(args, 1);
    if (id >= 0) Result_Real(result, Flag(Surface_SetTargetExt(I(args, 0), id)));
}
BUILTIN(Builtin_SurfaceResetTarget) {
    UNUSED_ARGS;
    // Gives 0 when no surface was the target, so an unmatched call has no effect on the stack.
    Result_Real(result, Flag(Surface_ResetTarget()));
}

// ---- Drawing -------------------------------------------------------------------

BUILTIN(Builtin_DrawSurface) {
    UNUSED_ARGS;
    int32_t id = Existing(args, 0);
    // The one drawing built-in here that moves to whole pixels. std::floor rounds down, not
    // towards zero: 10.7 becomes 10 and -0.5 becomes -1. The other variants keep fractions.
    if (id >= 0) Surface_Draw(id, GR_Float(std::floor(args[1].real)), GR_Float(std::floor(args[2].real)));
}
BUILTIN(Builtin_DrawSurfaceExt) {
    UNUSED_ARGS;
    int32_t id = Existing(args, 0);
    if (id >= 0) Surface_DrawExt(id, F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), C(args, 6), F(args, 7));
}
// Arguments 1 to 4 are the rectangle inside the surface, 5 and 6 the place to draw it. Scale is
// fixed at 1 and alpha comes from the current draw state, where the _ext form takes both from the
// script.
BUILTIN(Builtin_DrawSurfacePart) {
    UNUSED_ARGS;
    int32_t id = Existing(args, 0);
    if (id >= 0)
        Surface_DrawPart(id, F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), 1, 1, WHITE,
                         Draw_GetAlpha());
}
BUILTIN(Builtin_DrawSurfacePartExt) {
    UNUSED_ARGS;
    int32_t id = Existing(args, 0);
    if (id >= 0)
        Surface_DrawPart(id, F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7),
                         F(args, 8), C(args, 9), F(args, 10));
}
// The four colours, arguments 10 to 13, run clockwise from the top left corner, so bottom right
// comes before bottom left.
BUILTIN(Builtin_DrawSurfaceGeneral) {
    UNUSED_ARGS;
    int32_t id = Existing(args, 0);
    if (id >= 0)
        Surface_DrawGeneral(id, F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7),
                            F(args, 8), F(args, 9), C(args, 10), C(args, 11), C(args, 12), C(args, 13), F(args, 14));
}
// Arguments 3 and 4 are the final size in pixels, not scales; Surface_DrawStretched ignores sizes
// that are not above 0.
BUILTIN(Builtin_DrawSurfaceStretched) {
    UNUSED_ARGS;
    int32_t id = Existing(args, 0);
    if (id >= 0) Surface_DrawStretched(id, F(args, 1), F(args, 2), F(args, 3), F(args, 4), WHITE, Draw_GetAlpha());
}
BUILTIN(Builtin_DrawSurfaceStretchedExt) {
    UNUSED_ARGS;
    int32_t id = Existing(args, 0);
    if (id >= 0) Surface_DrawStretched(id, F(args, 1), F(args, 2), F(args, 3), F(args, 4), C(args, 5), F(args, 6));
}
// Repeats the surface in both directions over a region that starts at (0, 0) and has the room's
// size, 640 x 480 for a room of that size, whatever the view shows.
BUILTIN(Builtin_DrawSurfaceTiled) {
    UNUSED_ARGS;
    int32_t id = Existing(args, 0);
    if (id >= 0)
        Surface_DrawTiled(id, F(args, 1), F(args, 2), 1, 1, true, true, 0, 0, RoomWidth(), RoomHeight(), WHITE,
                          Draw_GetAlpha());
}
BUILTIN(Builtin_DrawSurfaceTiledExt) {
    UNUSED_ARGS;
    int32_t id = Existing(args, 0);
    if (id >= 0)
        Surface_DrawTiled(id, F(args, 1), F(args, 2), F(args, 3), F(args, 4), true, true, 0, 0, RoomWidth(),
                          RoomHeight(), C(args, 5), F(args, 6));
}

// ---- Saving, reading and copying ------------------------------------------------

void SaveRect(int32_t id, const char* name, int32_t x, int32_t y, int32_t width, int32_t height) {
    // The caller must have checked the id. A failed read writes no file and makes no report.
    uint8_t* pixels = GR_ReadTexturePixels(RecordOf(id), x, y, width, height);
    if (!pixels) return;
    // The pixels are read with blue in the first byte, as Builtin_SurfaceGetPixelExt also relies
    // on; the swap puts red first for the PNG writer.
    Pixels_SwapRedBlue(pixels, width, height);
    Image_SavePNG(name, pixels, width, height);
    Memory_Free(pixels);
}

// The file name of a save, or null after the report.
const char* SaveName(const ScriptValue* args, int index) {
    const char* name = Arg_Text(args, index);
    // Arg_Text has to give a terminated string here, as its first character is read to detect an
    // empty name.
    if (*name) return name;
    Error_ShowReport("Trying to save surface to empty image file name.", false);
    return nullptr;
}

BUILTIN(Builtin_SurfaceSave) {
    UNUSED_ARGS;
    int32_t id = Existing(args, 0);
    if (id < 0) return;
    // The surface is checked before the name, so a call with both wrong reports only the surface.
    if (const char* name = SaveName(args, 1)) SaveRect(id, name, 0, 0, Surface_GetWidth(id), Surface_GetHeight(id));
}
BUILTIN(Builtin_SurfaceSavePart) {
    UNUSED_ARGS;
    int32_t id = Existing(args, 0);
    if (id < 0) return;
    // Arguments 2 to 5 are x, y, width and height, passed on as rounded, with no clipping at this
    // level.
    if (const char* name = SaveName(args, 1)) SaveRect(id, name, I(args, 2), I(args, 3), I(args, 4), I(args, 5));
}

// The pixel as the runner's colour form: red in the low byte, alpha on top.
BUILTIN(Builtin_SurfaceGetPixelExt) {
    UNUSED_ARGS;
    int32_t id = Existing(args, 0);
    if (id < 0) return;
    uint8_t* pixel = GR_ReadTexturePixels(RecordOf(id), I(args, 1), I(args, 2), 1, 1);
    // Stays 0 when the pixel cannot be read, which a script cannot tell from a fully transparent
    // black pixel.
    uint32_t colour = 0;
    if (pixel) {
        // The bytes are blue, green, red, alpha. Opaque red is read as 0, 0, 255, 255 and gives
        // 0xFF0000FF, or 4278190335. Each byte is widened to uint32_t first, because shifting an
        // int holding 255 left by 24 would overflow it.
        colour = uint32_t{pixel[2]} | uint32_t{pixel[1]} << 8 | uint32_t{pixel[0]} << 16 | uint32_t{pixel[3]} << 24;
        Memory_Free(pixel);
    }
    Result_Real(result, static_cast<double>(colour));
}
BUILTIN(Builtin_SurfaceGetPixel) {
    // Leaves the lookup, the report and the read to the _ext form and then works on the number it
    // stored.
    Builtin_SurfaceGetPixelExt(result, nullptr, nullptr, argc, args);
    // Cuts off the alpha byte: 4278190335 for opaque red becomes 255.
    Result_Real(result, static_cast<double>(static_cast<uint32_t>(result->real) & 0xFFFFFF));
}

// Both copy built-ins start alike: destination, x and y in it, then source. With whole set, the
// width and height passed in are replaced by the source's size.
void Copy(const ScriptValue* args, int32_t sx, int32_t sy, int32_t width, int32_t height, bool whole) {
    int32_t destination = Existing(args, 0);
    if (destination < 0) return;
    // Checked only once the destination is accepted, so one call makes at most one report.
    int32_t source = Existing(args, 3);
    if (source < 0) return;
    if (whole) {
        width = Surface_GetWidth(source);
        height = Surface_GetHeight(source);
    }
    GR_CopyTextureRect(RecordOf(destination), I(args, 1), I(args, 2), RecordOf(source), sx, sy, width, height);
}
BUILTIN(Builtin_SurfaceCopy) {
    UNUSED_ARGS;
    Copy(args, 0, 0, 0, 0, true);
}
BUILTIN(Builtin_SurfaceCopyPart) {
    UNUSED_ARGS;
    // Arguments 4 to 7 are the source rectangle: x, y, width, height.
    Copy(args, I(args, 4), I(args, 5), I(args, 6), I(args, 7), false);
}

// Writes the count once for both the wrapper template and the table entry, so the two cannot
// disagree.
#define FIXED(name, function, count) {name, Builtin_Padded<function, count>, count}

}  // namespace

// Each count has to cover the highest argument index its function reads: draw_surface_general
// reads args[14] and so is registered with 15. surface_reset_target reads none and is entered
// without the wrapper.
const BuiltinRegistration SURFACE_BUILTINS[] = {
    FIXED("surface_create", Builtin_SurfaceCreate, 2),
    FIXED("surface_exists", Builtin_SurfaceExists, 1),
    FIXED("surface_free", Builtin_SurfaceFree, 1),
    FIXED("surface_get_width", Builtin_SurfaceGetWidth, 1),
    FIXED("surface_get_height", Builtin_SurfaceGetHeight, 1),
    FIXED("surface_get_texture", Builtin_SurfaceGetTexture, 1),
    FIXED("surface_set_target", Builtin_SurfaceSetTarget, 1),
    FIXED("surface_set_target_ext", Builtin_SurfaceSetTargetExt, 2),
    {"surface_reset_target", Builtin_SurfaceResetTarget, 0},
    FIXED("draw_surface", Builtin_DrawSurface, 3),
    FIXED("draw_surface_ext", Builtin_DrawSurfaceExt, 8),
    FIXED("draw_surface_part", Builtin_DrawSurfacePart, 7),
    FIXED("draw_surface_part_ext", Builtin_DrawSurfacePartExt, 11),
    FIXED("draw_surface_general", Builtin_DrawSurfaceGeneral, 15),
    FIXED("draw_surface_stretched", Builtin_DrawSurfaceStretched, 5),
    FIXED("draw_surface_stretched_ext", Builtin_DrawSurfaceStretchedExt, 7),
    FIXED("draw_surface_tiled", Builtin_DrawSurfaceTiled, 3),
    FIXED("draw_surface_tiled_ext", Builtin_DrawSurfaceTiledExt, 7),
    FIXED("surface_save", Builtin_SurfaceSave, 2),
    FIXED("surface_save_part", Builtin_SurfaceSavePart, 6),
    FIXED("surface_getpixel_ext", Builtin_SurfaceGetPixelExt, 3),
    FIXED("surface_getpixel", Builtin_SurfaceGetPixel, 3),
    FIXED("surface_copy", Builtin_SurfaceCopy, 4),
    FIXED("surface_copy_part", Builtin_SurfaceCopyPart, 8),
};
// Computed here because the header declares the array without a size, so sizeof works only where
// the entries are visible.
const int SURFACE_BUILTIN_COUNT = static_cast<int>(sizeof SURFACE_BUILTINS / sizeof SURFACE_BUILTINS[0]);
