// The sprite part of the resource family.
#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "Files/Base/Console_Class.h"
#include "Files/Base/Error_Main.h"
#include "Files/Function/Function_Resource.h"
#include "Files/Function/Function_ResourceInternal.h"
#include "Files/Graphics/Graphics_Bitmap.h"
#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Graphics/Graphics_ReadBack.h"
#include "Files/Graphics/Graphics_Surface.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Room/Room_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

using Args = ScriptValue*;

int32_t Index(const ScriptValue* args, int i) { return Arg_Round(args, i); }
// Turns a script argument into a sprite pointer, or null when no sprite has that index. Existence
// is tested before Sprite_Get is called, so callers only have to check the pointer.
CSprite* Named(const ScriptValue* args, int i) {
    return Sprite_Exists(Index(args, i)) ? Sprite_Get(Index(args, i)) : nullptr;
}
void Report(const char* message) { Error_ShowReport(message, false); }

// ---- Queries ------------------------------------------------------------------------

void Exists(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    Result_Real(result, Sprite_Exists(Index(args, 0)) ? 1 : 0);
}
void GetName(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    // No existence test is made here, unlike in the getters: the answer for an unknown index is
    // whatever Sprite_GetName gives.
    Result_Text(result, Sprite_GetName(Index(args, 0)));
}

// One body serves all the property queries. The field reader is a template argument, so each
// instantiation is a plain function with the built-in signature and can stand directly in the
// table.
template <double (*Field)(const CSprite&)>
void Getter(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    // The -1 is stored first and stays when the sprite does not exist. An origin can itself be -1,
    // so a script that must tell the two apart has to ask sprite_exists.
    Result_Real(result, -1);
    if (const CSprite* sprite = Named(args, 0)) Result_Real(result, Field(*sprite));
}
// These readers widen one field to the double that a script real holds; flags become exactly 1 or
// 0. They take a reference, so Getter must have ruled out null before calling them.
double Number(const CSprite& s) { return s.frameCount; }
double Width(const CSprite& s) { return s.width; }
double Height(const CSprite& s) { return s.height; }
double Transparent(const CSprite& s) { return s.transparent ? 1 : 0; }
double Smooth(const CSprite& s) { return s.smooth ? 1 : 0; }
double Preload(const CSprite& s) { return s.preload ? 1 : 0; }
double XOffset(const CSprite& s) { return s.xOrigin; }
double YOffset(const CSprite& s) { return s.yOrigin; }
double BoxMode(const CSprite& s) { return s.boxMode; }
double BoxLeft(const CSprite& s) { return s.box.left; }
double BoxRight(const CSprite& s) { return s.box.right; }
double BoxTop(const CSprite& s) { return s.box.top; }
double BoxBottom(const CSprite& s) { return s.box.bottom; }
double Precise(const CSprite& s) { return s.precise ? 1 : 0; }

// The cache sizes and page entries mean nothing on this platform.
void ZeroResult(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args) { Result_Real(result, 0); }

void Unsupported(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args) {
    // The result is set as well as the console line, so a script that calls one of these names
    // still gets a defined value.
    Result_Real(result, -1);
    Console_Debug->Output("unsupported function\n");
}

// ---- Geometry -----------------------------------------------------------------------

void CollisionMask(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    CSprite* sprite = Named(args, 0);
    if (!sprite) {
        Report("Trying to change the collision mask of a non-existing sprite.");
        return;
    }
    // The flag is set before the mask is built, so the call below works on a sprite already marked
    // precise.
    sprite->precise = true;
    // Argument 1 is read as a flag and arguments 2 to 8 as seven rounded whole numbers, handed on
    // in script order without range checks here.
    sprite->CollisionMask(Arg_FlagAbove(args, 1), Index(args, 2), Index(args, 3), Index(args, 4), Index(args, 5),
                          Index(args, 6), Index(args, 7), Index(args, 8));
    // An instance's box depends on its sprite, so a change to the sprite's shape must be followed
    // by marking the instances that use it. The other geometry setters end the same way.
    Sprite_MarkUsersDirty(Index(args, 0));
}

void SetOffset(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    CSprite* sprite = Named(args, 0);
    // A missing sprite is passed over silently here and in the next three setters, whereas the
    // collision mask built-in reports it.
    if (!sprite) return;
    sprite->xOrigin = Index(args, 1);
    sprite->yOrigin = Index(args, 2);
    // Marking comes after both origin fields are written, so a box worked out again later uses the
    // new pair.
    Sprite_MarkUsersDirty(Index(args, 0));
}
void SetBoxMode(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    CSprite* sprite = Named(args, 0);
    if (!sprite) return;
    sprite->SetBBoxMode(Index(args, 1));
    Sprite_MarkUsersDirty(Index(args, 0));
}
void SetBox(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    CSprite* sprite = Named(args, 0);
    if (!sprite) return;
    sprite->SetBBox(Index(args, 1), Index(args, 2), Index(args, 3), Index(args, 4));
    Sprite_MarkUsersDirty(Index(args, 0));
}
void SetPrecise(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    CSprite* sprite = Named(args, 0);
    if (!sprite) return;
    // Arg_Flag and Arg_FlagAbove are separate conversions, and the built-ins here use both.
    // Swapping one for the other can change which script values count as true.
    sprite->SetPrecise(Arg_Flag(args, 1));
    Sprite_MarkUsersDirty(Index(args, 0));
}
void SetAlphaFromSprite(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    CSprite* sprite = Named(args, 0);
    const CSprite* source = Named(args, 1);
    // Both sprites must exist; if either is missing nothing changes and nothing is reported.
    if (sprite && source) sprite->SetAlphaFromSprite(*source);
}

// ---- Creating and loading -----------------------------------------------------------

void Add(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    // The script sets the file name, one number, two flags and two final numbers. The two literal
    // false values fill parameters that a script cannot reach through this built-in.
    Result_Real(result, Sprite_Add(Arg_Text(args, 0), Index(args, 1), false, Arg_Flag(args, 2),
                                   Arg_FlagAbove(args, 3), false, Index(args, 4), Index(args, 5)));
}

// A one-frame sprite from a picture, in a new sprite whose index is the
// result even when there is no picture.
void CreateFrom(ScriptValue* result, TBitmap* picture, bool removeBack, bool smooth, bool preload, int32_t xOrigin,
                int32_t yOrigin) {
    int32_t index = Sprite_AddEmpty();
    Result_Real(result, index);
    if (!picture) return;
    // The last argument is the opposite of removeBack, so exactly one of the two options is on in
    // any call.
    Sprite_Get(index)->CreateFromBitmap(picture, true, removeBack, smooth, preload, xOrigin, yOrigin, !removeBack);
    // This function takes ownership of the picture and frees it once the sprite has been built.
    // Callers must not use or delete it afterwards, and the sprite must not hold on to the
    // pointer.
    delete picture;
}

void CreateFromScreen(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    TBitmap* picture = GR_ScreenToBitmap(Index(args, 0), Index(args, 1), Index(args, 2), Index(args, 3));
    // Preload is fixed to true here but to false for surfaces; scripts have no argument for it in
    // either case.
    CreateFrom(result, picture, Arg_FlagAbove(args, 4), Arg_FlagAbove(args, 5), true, Index(args, 6),
               Index(args, 7));
}
void CreateFromSurface(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    // Argument 0 names the surface, which moves each later argument one place up from the screen
    // version: the flags are 5 and 6, the origin 7 and 8.
    TBitmap* picture = Surface_ToBitmap(Index(args, 0), Index(args, 1), Index(args, 2), Index(args, 3),
                                        Index(args, 4));
    CreateFrom(result, picture, Arg_FlagAbove(args, 5), Arg_FlagAbove(args, 6), false, Index(args, 7),
               Index(args, 8));
}

// Appends one picture to an existing sprite and frees it, under the same ownership rule as
// CreateFrom. A null picture leaves the sprite unchanged without a report.
void AddFrame(CSprite* sprite, TBitmap* picture, bool removeBack, bool smooth) {
    if (!picture) return;
    sprite->AddFromBitmap(picture, removeBack, smooth, !removeBack);
    delete picture;
}

void AddFromScreen(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    CSprite* sprite = Named(args, 0);
    // The sprite is checked before the screen is read. A picture taken first would need freeing on
    // this early return.
    if (!sprite) {
        Report("Trying to add to non-existing sprite.");
        return;
    }
    AddFrame(sprite, GR_ScreenToBitmap(Index(args, 1), Index(args, 2), Index(args, 3), Index(args, 4)),
             Arg_FlagAbove(args, 5), Arg_FlagAbove(args, 6));
}
void AddFromSurface(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    CSprite* sprite = Named(args, 0);
    if (!sprite) {
        Report("Trying to add to non-existing sprite.");
        return;
    }
    // The new bitmap goes straight into AddFrame, which deletes it, so no pointer is kept here.
    AddFrame(sprite, Surface_ToBitmap(Index(args, 1), Index(args, 2), Index(args, 3), Index(args, 4), Index(args, 5)),
             Arg_FlagAbove(args, 6), Arg_FlagAbove(args, 7));
}

void Replace(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, Args args) {
    Result_Real(result, 0);
    // The sprite is looked up before the argument kinds are checked, so a call wrong in both ways
    // reports only the missing sprite.
    if (!Named(args, 0)) {
        Report("Trying to replace non-existing sprite.");
        return;
    }
    bool kinds = Value_IsReal(&args[0]) && Value_IsString(&args[1]);
    // The test of i against argc comes before args[i] is read. With argc at 5, i = 5 makes kinds
    // false without touching args[5], and the call ends in the report below.
    for (int i = 2; i < 7; i++) kinds = kinds && i < argc && Value_IsReal(&args[i]);
    if (!kinds) {
        Report("sprite_replace: illegal argument type");
        return;
    }
    bool ok = Sprite_Replace(Index(args, 0), Arg_Text(args, 1), Index(args, 2), true, Arg_FlagAbove(args, 3),
                             Arg_FlagAbove(args, 4), true, Index(args, 5), Index(args, 6));
    // The 0 stored at the start is replaced only here, so both early returns answer 0 just as a
    // failed replacement does.
    Result_Real(result, ok ? 1 : 0);
}

// ---- Copies and deletion ------------------------------------------------------------

void Delete(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    Result_Real(result, 0);
    // The check gives a missing sprite its own message; a deletion that fails later answers 0
    // without a report from this function.
    if (!Named(args, 0)) {
        Report("Trying to delete non-existing sprite.");
        return;
    }
    Result_Real(result, Sprite_Delete(Index(args, 0)) ? 1 : 0);
}
void Duplicate(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    Result_Real(result, 0);
    if (!Named(args, 0)) {
        Report("Trying to duplicate non-existing sprite.");
        return;
    }
    // On success the script gets the value of Sprite_Duplicate unchanged, not a 1 or 0 as with
    // deletion.
    Result_Real(result, Sprite_Duplicate(Index(args, 0)));
}
void Assign(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    // Neither index is checked here. Sprite_Assign judges both, and one message covers each way it
    // can fail.
    if (!Sprite_Assign(Index(args, 0), Index(args, 1))) Report("Error assigning a sprite.");
}
void Merge(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    CSprite* destination = Named(args, 0);
    const CSprite* source = Named(args, 1);
    // The destination is tested first, so when both sprites are missing only that one is reported.
    if (!destination) Report("Trying to merge to non-existing sprite.");
    else if (!source) Report("Trying to merge from non-existing sprite.");
    else destination->Merge(*source);
}

// ---- Saving -------------------------------------------------------------------------

// The sprite to save and the file name, or null after the report.
CSprite* SaveTarget(const ScriptValue* args, int name_argument, const char** name) {
    CSprite* sprite = Named(args, 0);
    if (!sprite) {
        Report("Trying to save non-existing sprite bitmap.");
        return nullptr;
    }
    *name = Arg_Text(args, name_argument);
    // The name is set only after the sprite was found, so callers must test the returned pointer
    // before using it. Reading the first character relies on Arg_Text giving a non-null text.
    if (!**name) {
        Report("Trying to save sprite bitmap to empty image file name.");
        return nullptr;
    }
    return sprite;
}

void Save(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    const char* name = nullptr;
    // The name is argument 2 here because argument 1 is the frame; the strip version has no frame
    // argument and passes 1.
    CSprite* sprite = SaveTarget(args, 2, &name);
    if (!sprite) return;
    // The bitmap returned here belongs to this function: Resource_SavePNG does not free it, so it
    // is deleted after saving.
    TBitmap* image = sprite->GetFrameForSave(Index(args, 1));
    if (!image) {
        Console_Debug->Output("sprite_save() failed - no bitmap data available\n");
        return;
    }
    (void)Resource_SavePNG(image, name);  // sprite_save gives no result
    delete image;
}

void SaveStrip(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    const char* name = nullptr;
    CSprite* sprite = SaveTarget(args, 1, &name);
    // SaveTarget has already reported a null sprite. A sprite without frames ends here with no
    // file and no message.
    if (!sprite || sprite->frameCount < 1) return;
    // The product is formed in 64 bits because 32 could overflow: 40000 frames of 60000 pixels
    // make 2400000000, above the int32 limit of 2147483647.
    int64_t stripWidth = int64_t{sprite->frameCount} * sprite->width;
    // This must come before the bitmap is made: it keeps the cast to int32 below exact and turns
    // away sizes that are not sensible before memory is asked for.
    if (stripWidth > 0x7FFFFFFF || !Bitmap_SizeIsSensible(stripWidth, sprite->height)) {
        Console_Debug->Output("sprite_save_strip() failed - Missing bitmap data\n");
        return;
    }
    CBitmap32 strip(static_cast<int32_t>(stripWidth), sprite->height, 0);
    for (int32_t frame = 0; frame < sprite->frameCount; frame++) {
        // The frame count and the bitmap list are separate fields, so the index is checked against
        // the list and a frame without an entry counts as missing.
        const CBitmap32* image =
            frame < static_cast<int32_t>(sprite->bitmaps.size()) ? sprite->bitmaps[static_cast<size_t>(frame)] : nullptr;
        // One unusable frame drops the whole strip. Nothing has been written to disk yet, because
        // saving happens only after the loop.
        if (!image || !image->IsValid() || !strip.IsValid()) {
            Console_Debug->Output("sprite_save_strip() failed - Missing bitmap data\n");
            return;
        }
        // The copy is clipped to the sprite's cell. For a 32-pixel sprite, a frame image 40 wide
        // gives 32 pixels per row, so it cannot run into the next cell; a smaller image leaves the
        // rest of its cell untouched.
        int32_t w = std::min(image->GetWidth(), sprite->width), h = std::min(image->GetHeight(), sprite->height);
        for (int32_t y = 0; y < h; y++) {
            // Offsets count pixels, not bytes. With 4 frames of width 32 the strip is 128 wide, so
            // row 3 of frame 2 starts at 3 * 128 + 2 * 32 = 448. The source steps by its own
            // width, which may differ from the sprite's.
            std::memcpy(strip.GetPixels() + int64_t{y} * strip.GetWidth() + int64_t{frame} * sprite->width,
                        image->GetPixels() + int64_t{y} * image->GetWidth(), sizeof(uint32_t) * size_t(w));
        }
    }
    // The conversion may give null, in which case no file is written; otherwise the new bitmap is
    // freed here after saving.
    if (TBitmap* image = strip.ToTBitmap()) {
        (void)Resource_SavePNG(image, name);  // sprite_save_strip gives no result
        delete image;
    }
}

// Each row ties a script name to its function and argument count. The count must cover the highest
// argument the function reads: the collision mask reads args[8], hence 9.
const BuiltinRegistration SPRITE_BUILTINS[] = {
    RESOURCE_FIXED("sprite_name", GetName, 1),
    RESOURCE_FIXED("sprite_exists", Exists, 1),
    RESOURCE_FIXED("sprite_get_name", GetName, 1),
    RESOURCE_FIXED("sprite_get_number", Getter<Number>, 1),
    RESOURCE_FIXED("sprite_get_width", Getter<Width>, 1),
    RESOURCE_FIXED("sprite_get_height", Getter<Height>, 1),
    RESOURCE_FIXED("sprite_get_transparent", Getter<Transparent>, 1),
    RESOURCE_FIXED("sprite_get_smooth", Getter<Smooth>, 1),
    RESOURCE_FIXED("sprite_get_preload", Getter<Preload>, 1),
    RESOURCE_FIXED("sprite_get_xoffset", Getter<XOffset>, 1),
    RESOURCE_FIXED("sprite_get_yoffset", Getter<YOffset>, 1),
    RESOURCE_FIXED("sprite_get_bbox_mode", Getter<BoxMode>, 1),
    RESOURCE_FIXED("sprite_get_bbox_left", Getter<BoxLeft>, 1),
    RESOURCE_FIXED("sprite_get_bbox_right", Getter<BoxRight>, 1),
    RESOURCE_FIXED("sprite_get_bbox_top", Getter<BoxTop>, 1),
    RESOURCE_FIXED("sprite_get_bbox_bottom", Getter<BoxBottom>, 1),
    RESOURCE_FIXED("sprite_get_precise", Getter<Precise>, 1),
    RESOURCE_FIXED("sprite_collision_mask", CollisionMask, 9),
    RESOURCE_FIXED("sprite_set_cache_size", ZeroResult, 2),
    RESOURCE_FIXED("sprite_set_cache_size_ext", ZeroResult, 3),
    RESOURCE_FIXED("font_set_cache_size", ZeroResult, 2),
    RESOURCE_FIXED("sprite_get_tpe", ZeroResult, 2),
    RESOURCE_FIXED("sprite_set_offset", SetOffset, 3),
    RESOURCE_FIXED("sprite_set_bbox_mode", SetBoxMode, 2),
    RESOURCE_FIXED("sprite_set_bbox", SetBox, 5),
    RESOURCE_FIXED("sprite_set_precise", SetPrecise, 2),
    RESOURCE_FIXED("sprite_set_alpha_from_sprite", SetAlphaFromSprite, 2),
    RESOURCE_FIXED("sprite_add", Add, 6),
    RESOURCE_FIXED("sprite_create_from_screen", CreateFromScreen, 8),
    RESOURCE_FIXED("sprite_add_from_screen", AddFromScreen, 7),
    RESOURCE_FIXED("sprite_create_from_surface", CreateFromSurface, 9),
    RESOURCE_FIXED("sprite_add_from_surface", AddFromSurface, 8),
    RESOURCE_FIXED("sprite_replace", Replace, 7),
    RESOURCE_FIXED("sprite_add_sprite", Unsupported, 1),
    RESOURCE_FIXED("sprite_replace_sprite", Unsupported, 2),
    RESOURCE_FIXED("sprite_save_strip", SaveStrip, 2),
    RESOURCE_FIXED("sprite_delete", Delete, 1),
    RESOURCE_FIXED("sprite_duplicate", Duplicate, 1),
    RESOURCE_FIXED("sprite_assign", Assign, 2),
    RESOURCE_FIXED("sprite_merge", Merge, 2),
    RESOURCE_FIXED("sprite_save", Save, 3),
};

}  // namespace

// Call this after changing anything in a sprite that instance boxes depend on. It only marks the
// instances; no box is worked out here.
void Sprite_MarkUsersDirty(int32_t sprite) {
    // Sprites can be changed while no room is running, and then there are no instance lists to
    // walk.
    if (!Run_Room) return;
    // Deactivated instances are marked too; otherwise one that is activated later could come back
    // with a box from the old sprite shape.
    for (CObjectInstance* list : {Run_Room->active.head, Run_Room->deactivated.head}) {
        for (CObjectInstance* instance = list; instance; instance = instance->next) {
            // The mask index counts as well as the drawn sprite, since an instance can take its
            // collision shape from a different sprite than the one it shows.
            if (instance->spriteIndex == sprite || instance->maskIndex == sprite) Instance_MarkBoxDirty(instance);
        }
    }
}

// Writes the pixels and leaves the bitmap with the caller, who still has to delete it. A null
// image or one without pixels gives false before any file is touched.
bool Resource_SavePNG(TBitmap* image, const char* name) {
    if (!image || !image->Pixels()) return false;
    return Image_SavePNG(name, image->Pixels(), image->GetWidth(), image->GetHeight());
}

void Resource_RegisterSprites() { Resource_RegisterAll(SPRITE_BUILTINS); }
