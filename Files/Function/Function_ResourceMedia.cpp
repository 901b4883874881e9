// The background, legacy sound and font parts of the resource family.
#include "Files/Background/Background_Main.h"
#include "Platform/MemoryManager.h"
#include "Files/Base/Console_Class.h"
#include "Files/Base/Error_Main.h"
#include "Files/Font/Font_Class.h"
#include "Files/Font/Font_Main.h"
#include "Files/Function/Function_ResourceInternal.h"
#include "Files/Graphics/Graphics_Bitmap.h"
#include "Files/Graphics/Graphics_ReadBack.h"
#include "Files/Graphics/Graphics_Surface.h"
#include "Files/Option/Options_Main.h"
#include "Files/Sound/CSound.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {
// A sound's voice slot is forgotten on discard and made again on restore.
void Sound_ReleaseVoice(int32_t index) {
    // An index without a sound is passed over silently, so the lookup doubles as the existence
    // check.
    if (CSound* sound = Sound_Get(index)) sound->ReleaseVoice();
}
void Sound_RestoreVoice(int32_t index) {
    // GetVoice is called for its effect alone and the voice it returns is dropped here.
    if (CSound* sound = Sound_Get(index)) sound->GetVoice();
}
}  // namespace

namespace {

using Args = ScriptValue*;

// Shorthand for any whole-number argument, so sizes, coordinates and colours go through it as well
// as resource indexes.
int32_t Index(const ScriptValue* args, int i) { return Arg_Round(args, i); }
// The false makes the report non-fatal, so control comes back to the caller. A built-in that must
// not go on has to return by itself after reporting.
void Report(const char* message) { Error_ShowReport(message, false); }

// Stands in for two background names that take one and two arguments. It never reads its
// arguments, so the same function fits both counts.
void Unsupported(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args) {
    Result_Real(result, -1);
    Console_Debug->Output("unsupported function\n");
}

// ---- Backgrounds --------------------------------------------------------------------

CBackground* NamedBackground(const ScriptValue* args, int i) {
    // Existence is tested before the lookup, so callers need only a null test. The pointer is
    // looked up afresh on each call and not stored by the built-ins, which suits a table that
    // scripts can change between calls.
    return Background_Exists(Index(args, i)) ? Background_Get(Index(args, i)) : nullptr;
}

void BackgroundExists(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    Result_Real(result, Background_Exists(Index(args, 0)) ? 1 : 0);
}
void BackgroundName(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    // The index goes over unchecked; the answer for one that names nothing comes from
    // Background_GetName itself.
    Result_Text(result, Background_GetName(Index(args, 0)));
}

// The field reader is a template argument, so each use, such as BackgroundGetter<Width>, is a
// separate plain function with the built-in signature and can stand in the registration table. A
// new getter needs only a one-line reader and a table entry.
template <double (*Field)(const CBackground&)>
void BackgroundGetter(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    // Written first and overwritten on success: a background 640 wide answers 640, a missing one
    // keeps the -1.
    Result_Real(result, -1);
    if (const CBackground* background = NamedBackground(args, 0)) Result_Real(result, Field(*background));
}
double Width(const CBackground& b) { return b.width; }
double Height(const CBackground& b) { return b.height; }
// Script results are reals, so this and the next two readers turn a flag into 1 or 0. That keeps a
// cleared flag (0) distinct from a missing background (-1).
double Transparent(const CBackground& b) { return b.transparent ? 1 : 0; }
double Smooth(const CBackground& b) { return b.smooth ? 1 : 0; }
double Preload(const CBackground& b) { return b.preload ? 1 : 0; }

void SetAlphaFromBackground(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    CBackground* background = NamedBackground(args, 0);
    const CBackground* source = NamedBackground(args, 1);
    // The first argument is the one changed and the second is only read. If either is missing,
    // nothing happens and nothing is reported.
    if (background && source) background->SetAlphaFromBackground(*source);
}

// Adds an empty slot first, then fills it through its index, which is also the script's answer.
// The colour is rounded as a signed number and then cast, which keeps its 32 bits: -1 becomes
// 0xFFFFFFFF.
void CreateColour(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    int32_t index = Background_AddEmpty();
    Result_Real(result, index);
    Background_Get(index)->CreateColour(Index(args, 0), Index(args, 1), static_cast<uint32_t>(Index(args, 2)), true);
}
void CreateGradient(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    int32_t index = Background_AddEmpty();
    Result_Real(result, index);
    // Arguments 2 and 3 are both colours and get the unsigned cast; argument 4 stays a signed
    // whole number.
    Background_Get(index)->CreateGradient(Index(args, 0), Index(args, 1), static_cast<uint32_t>(Index(args, 2)),
                                          static_cast<uint32_t>(Index(args, 3)), Index(args, 4), true);
}

// Shared end of the two capture built-ins. It takes ownership of the picture and deletes it once
// the background has been made from it, so callers must pass one that nobody else will free, or
// null.
void CreateFrom(ScriptValue* result, TBitmap* picture, bool removeBack, bool smooth) {
    int32_t index = Background_AddEmpty();
    Result_Real(result, index);
    // By now the slot exists and its index is the answer, so a capture that gave no picture still
    // yields a new background, left as Background_AddEmpty made it.
    if (!picture) return;
    // The last argument is the opposite of removeBack: with removeBack true the call ends in
    // false, false; with it false, in false, true.
    Background_Get(index)->CreateFromBitmap(picture, removeBack, smooth, false, !removeBack);
    delete picture;
}
void CreateFromScreen(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    // The flags here are true only above 0.5, while background_add and background_replace count
    // from 0.5 up. A script value of exactly 0.5 is therefore false here and true there.
    CreateFrom(result, GR_ScreenToBitmap(Index(args, 0), Index(args, 1), Index(args, 2), Index(args, 3)),
               Arg_FlagAbove(args, 4), Arg_FlagAbove(args, 5));
}
void CreateFromSurface(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    CreateFrom(result,
               Surface_ToBitmap(Index(args, 0), Index(args, 1), Index(args, 2), Index(args, 3), Index(args, 4)),
               Arg_FlagAbove(args, 5), Arg_FlagAbove(args, 6));
}

void BackgroundAdd(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    Result_Real(result, Background_Add(Arg_Text(args, 0), Arg_Flag(args, 1), Arg_Flag(args, 2), true));
}
void BackgroundReplace(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    // The 0 stands for every early exit. Only a missing target is reported here; a replacement
    // that fails later answers 0 without a report from this function.
    Result_Real(result, 0);
    if (!NamedBackground(args, 0)) {
        Report("Trying to replace non-existing background.");
        return;
    }
    bool ok = Background_Replace(Index(args, 0), Arg_Text(args, 1), Arg_Flag(args, 2), Arg_Flag(args, 3), true);
    Result_Real(result, ok ? 1 : 0);
}
void BackgroundDelete(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    Result_Real(result, 0);
    if (!NamedBackground(args, 0)) {
        Report("Trying to delete non-existing background.");
        return;
    }
    Result_Real(result, Background_Delete(Index(args, 0)) ? 1 : 0);
}
void BackgroundDuplicate(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    Result_Real(result, 0);
    if (!NamedBackground(args, 0)) {
        Report("Trying to duplicate non-existing background.");
        return;
    }
    // On success the answer is the value Background_Duplicate returns, not a 1 for success as in
    // the delete and replace built-ins.
    Result_Real(result, Background_Duplicate(Index(args, 0)));
}
void BackgroundAssign(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    // Neither index is checked beforehand; one report covers every reason for which
    // Background_Assign returns false, and the script gets no result.
    if (!Background_Assign(Index(args, 0), Index(args, 1))) Report("Error assigning a background.");
}
void BackgroundSave(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    // The checks run in the order background, file name, pixels. The first two failures raise an
    // error report, while missing pixels only leave a line on the debug console.
    const CBackground* background = NamedBackground(args, 0);
    if (!background) {
        Report("Trying to save non-existing background bitmap.");
        return;
    }
    const char* name = Arg_Text(args, 1);
    if (!*name) {
        Report("Trying to save background bitmap to empty image file name.");
        return;
    }
    // A background can exist without a bitmap, for instance one whose capture gave no picture, so
    // the member is tested before the conversion. Both a missing bitmap and a failed conversion
    // end in the null test below.
    TBitmap* image = background->bitmap ? background->bitmap->ToTBitmap() : nullptr;
    if (!image) {
        Console_Debug->Output("background_save() failed - no bitmap data available\n");
        return;
    }
    (void)Resource_SavePNG(image, name);  // background_save gives no result
    // The converted image belongs to this function and is freed whether or not the file was
    // written. The background's own bitmap is untouched.
    delete image;
}

// The number in each entry must cover the highest argument index its function reads:
// background_create_from_surface reads 0 to 6 and so has 7. Missing arguments read as 0 only
// within that count, so a function that starts reading another argument needs its count raised
// too. The entries are registered in this order.
const BuiltinRegistration BACKGROUND_BUILTINS[] = {
    RESOURCE_FIXED("background_name", BackgroundName, 1),
    RESOURCE_FIXED("background_exists", BackgroundExists, 1),
    RESOURCE_FIXED("background_get_name", BackgroundName, 1),
    RESOURCE_FIXED("background_get_width", BackgroundGetter<Width>, 1),
    RESOURCE_FIXED("background_get_height", BackgroundGetter<Height>, 1),
    RESOURCE_FIXED("background_get_transparent", BackgroundGetter<Transparent>, 1),
    RESOURCE_FIXED("background_get_smooth", BackgroundGetter<Smooth>, 1),
    RESOURCE_FIXED("background_get_preload", BackgroundGetter<Preload>, 1),
    RESOURCE_FIXED("background_set_alpha_from_background", SetAlphaFromBackground, 2),
    RESOURCE_FIXED("background_create_color", CreateColour, 3),
    RESOURCE_FIXED("background_replace", BackgroundReplace, 4),
    RESOURCE_FIXED("background_create_from_screen", CreateFromScreen, 6),
    RESOURCE_FIXED("background_create_from_surface", CreateFromSurface, 7),
    RESOURCE_FIXED("background_create_gradient", CreateGradient, 5),
    RESOURCE_FIXED("background_add", BackgroundAdd, 3),
    RESOURCE_FIXED("background_add_background", Unsupported, 1),
    RESOURCE_FIXED("background_replace_background", Unsupported, 2),
    RESOURCE_FIXED("background_delete", BackgroundDelete, 1),
    RESOURCE_FIXED("background_duplicate", BackgroundDuplicate, 1),
    RESOURCE_FIXED("background_assign", BackgroundAssign, 2),
    RESOURCE_FIXED("background_save", BackgroundSave, 2),
};

// ---- Legacy sounds ------------------------------------------------------------------
// With the new audio system the legacy table is not used: the changing
// built-ins do nothing at all and the getters find nothing in it.

bool NewAudio() { return Options.newAudio; }

void SoundExists(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    int32_t sound = Index(args, 0);
    // The one sound getter that asks the new audio system when it is in use; name, kind and
    // preload look only in the legacy table.
    Result_Real(result, (NewAudio() ? Audio_Exists(sound) : Sound_Exists(sound)) ? 1 : 0);
}
void SoundName(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    int32_t sound = Index(args, 0);
    char* name = Sound_GetName(sound);
    // The name is a buffer this function has to free, unlike the background and font names. The
    // result must be set before Memory_Free, since the text is gone afterwards, and a null name is
    // swapped for a literal before it reaches Result_Text.
    Result_Text(result, name ? name : "");
    Memory_Free(name);
}
void SoundKind(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    const CSound* sound = Sound_Get(Index(args, 0));
    // No existence test is needed first, because a null from Sound_Get already selects the -1.
    Result_Real(result, sound ? sound->kind : -1);
}
void SoundPreload(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    const CSound* sound = Sound_Get(Index(args, 0));
    Result_Real(result, sound ? (sound->preload ? 1 : 0) : -1);
}
void SoundDiscard(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    // Only the voice is let go. The sound keeps its table entry and index, which is what lets
    // sound_restore bring the voice back later.
    if (!NewAudio() && Sound_Exists(Index(args, 0))) Sound_ReleaseVoice(Index(args, 0));
}
void SoundRestore(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    if (!NewAudio() && Sound_Exists(Index(args, 0))) Sound_RestoreVoice(Index(args, 0));
}
void SoundAdd(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    // This return comes before any write, so under the new audio system the result stays as the
    // caller set it up. The replace and delete built-ins do the same, testing the audio system
    // ahead of their 0.
    if (NewAudio()) return;
    Result_Real(result, Sound_Add(Arg_Text(args, 0), Index(args, 1), Arg_Flag(args, 2)));
}
void SoundReplace(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    if (NewAudio()) return;
    // From here on the legacy table is in use, so a missing sound is a real script error: it is
    // reported and answers 0.
    Result_Real(result, 0);
    if (!Sound_Exists(Index(args, 0))) {
        Report("Trying to replace non-existing sound.");
        return;
    }
    bool ok = Sound_Replace(Index(args, 0), Arg_Text(args, 1), Index(args, 2), Arg_Flag(args, 3));
    Result_Real(result, ok ? 1 : 0);
}
void SoundDelete(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    if (NewAudio()) return;
    Result_Real(result, 0);
    if (!Sound_Exists(Index(args, 0))) {
        Report("Trying to delete non-existing sound.");
        return;
    }
    Result_Real(result, Sound_Delete(Index(args, 0)) ? 1 : 0);
}

// Each count covers the highest argument its function reads, as in the background table:
// sound_replace reads 0 to 3 and has 4.
const BuiltinRegistration SOUND_BUILTINS[] = {
    RESOURCE_FIXED("sound_name", SoundName, 1),
    RESOURCE_FIXED("sound_exists", SoundExists, 1),
    RESOURCE_FIXED("sound_get_name", SoundName, 1),
    RESOURCE_FIXED("sound_get_kind", SoundKind, 1),
    RESOURCE_FIXED("sound_get_preload", SoundPreload, 1),
    RESOURCE_FIXED("sound_discard", SoundDiscard, 1),
    RESOURCE_FIXED("sound_restore", SoundRestore, 1),
    RESOURCE_FIXED("sound_add", SoundAdd, 3),
    RESOURCE_FIXED("sound_replace", SoundReplace, 4),
    RESOURCE_FIXED("sound_delete", SoundDelete, 1),
};

// ---- Fonts --------------------------------------------------------------------------

CFontHN* NamedFont(const ScriptValue* args, int i) {
    // Same pattern as NamedBackground: null for an index that names no font.
    return Font_Exists(Index(args, i)) ? Font_Get(Index(args, i)) : nullptr;
}

void FontExists(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    Result_Real(result, Font_Exists(Index(args, 0)) ? 1 : 0);
}
void FontName(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    Result_Text(result, Font_GetName(Index(args, 0)));
}
void FontFaceName(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    const CFontHN* font = NamedFont(args, 0);
    // Asks the font object for its own name rather than the resource table, so unlike FontName it
    // needs a font that exists.
    Result_Text(result, font ? font->GetName() : "");
}

// Works as BackgroundGetter does, for fonts: -1 unless the font exists, otherwise what the reader
// returns.
template <double (*Field)(const CFontHN&)>
void FontGetter(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    Result_Real(result, -1);
    if (const CFontHN* font = NamedFont(args, 0)) Result_Real(result, Field(*font));
}
double Size(const CFontHN& f) { return f.GetSize(); }
double Bold(const CFontHN& f) { return f.GetBold() ? 1 : 0; }
double Italic(const CFontHN& f) { return f.GetItalic() ? 1 : 0; }
double First(const CFontHN& f) { return f.GetFirst(); }
double Last(const CFontHN& f) { return f.GetLast(); }

void FontAdd(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    // Arguments in order: text, number, two flags, two numbers. FontReplace takes the same six
    // after the index of the font to change, so a change to one list usually concerns the other.
    Result_Real(result, Font_Add(Arg_Text(args, 0), Index(args, 1), Arg_Flag(args, 2), Arg_Flag(args, 3),
                                 Index(args, 4), Index(args, 5)));
}
void FontAddSprite(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    // The sprite is checked before Font_AddSprite is called. On this exit the report is the only
    // outcome, as the result is written on the success path alone.
    if (!Sprite_Exists(Index(args, 0))) {
        Report("Trying to create font from non-existing sprite.");
        return;
    }
    Result_Real(result, Font_AddSprite(Index(args, 0), Index(args, 1), Arg_Flag(args, 2), Index(args, 3)));
}
void FontAddSpriteExt(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    if (!Sprite_Exists(Index(args, 0))) {
        Report("Trying to create font from non-existing sprite.");
        return;
    }
    // Differs from the plain form only in argument 1, read as text here and as a number there.
    Result_Real(result, Font_AddSpriteExt(Index(args, 0), Arg_Text(args, 1), Arg_Flag(args, 2), Index(args, 3)));
}
void FontReplace(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    Result_Real(result, 0);
    if (!NamedFont(args, 0)) {
        Report("Trying to replace non-existing font.");
        return;
    }
    // Font_Replace is reached only for an existing font, so a 0 without a report from here means
    // the replacement itself failed.
    bool ok = Font_Replace(Index(args, 0), Arg_Text(args, 1), Index(args, 2), Arg_Flag(args, 3), Arg_Flag(args, 4),
                           Index(args, 5), Index(args, 6));
    Result_Real(result, ok ? 1 : 0);
}
// The two sprite forms differ in their third argument: a first character or
// a text of characters.
bool ReplaceSpriteTargets(const ScriptValue* args) {
    // The font is tested before the sprite and the first failure ends the check, so a call with
    // both missing raises just the font report. Both callers keep the font in argument 0 and the
    // sprite in argument 1, which this relies on.
    if (!NamedFont(args, 0)) {
        Report("Trying to replace non-existing font.");
        return false;
    }
    if (!Sprite_Exists(Index(args, 1))) {
        Report("Trying to replace font from non-existing sprite.");
        return false;
    }
    return true;
}
void FontReplaceSprite(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    Result_Real(result, 0);
    // The report has already been made by the check; returning here leaves the 0 written above as
    // the answer.
    if (!ReplaceSpriteTargets(args)) return;
    bool ok = Font_ReplaceSprite(Index(args, 0), Index(args, 1), Index(args, 2), Arg_Flag(args, 3), Index(args, 4));
    Result_Real(result, ok ? 1 : 0);
}
void FontReplaceSpriteExt(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    Result_Real(result, 0);
    if (!ReplaceSpriteTargets(args)) return;
    bool ok =
        Font_ReplaceSpriteExt(Index(args, 0), Index(args, 1), Arg_Text(args, 2), Arg_Flag(args, 3), Index(args, 4));
    Result_Real(result, ok ? 1 : 0);
}
void FontDelete(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    Result_Real(result, 0);
    if (!NamedFont(args, 0)) {
        Report("Trying to delete non-existing font.");
        return;
    }
    Result_Real(result, Font_Delete(Index(args, 0)) ? 1 : 0);
}

// font_name and font_get_name share one function, as the background and sound pairs do. The counts
// follow the same rule as in the other tables: font_replace reads 0 to 6 and has 7.
const BuiltinRegistration FONT_BUILTINS[] = {
    RESOURCE_FIXED("font_name", FontName, 1),
    RESOURCE_FIXED("font_exists", FontExists, 1),
    RESOURCE_FIXED("font_get_name", FontName, 1),
    RESOURCE_FIXED("font_get_fontname", FontFaceName, 1),
    RESOURCE_FIXED("font_get_size", FontGetter<Size>, 1),
    RESOURCE_FIXED("font_get_bold", FontGetter<Bold>, 1),
    RESOURCE_FIXED("font_get_italic", FontGetter<Italic>, 1),
    RESOURCE_FIXED("font_get_first", FontGetter<First>, 1),
    RESOURCE_FIXED("font_get_last", FontGetter<Last>, 1),
    RESOURCE_FIXED("font_add", FontAdd, 6),
    RESOURCE_FIXED("font_replace", FontReplace, 7),
    RESOURCE_FIXED("font_add_sprite", FontAddSprite, 4),
    RESOURCE_FIXED("font_add_sprite_ext", FontAddSpriteExt, 4),
    RESOURCE_FIXED("font_replace_sprite", FontReplaceSprite, 5),
    RESOURCE_FIXED("font_replace_sprite_ext", FontReplaceSpriteExt, 5),
    RESOURCE_FIXED("font_delete", FontDelete, 1),
};

}  // namespace

// The tables are private to this file, so these three functions are the way the registrar reaches
// them. The entry count is deduced from the array, so adding an entry to a table is enough to
// register it; the counts noted beside the declarations (21, 10 and 16) are comments and must be
// kept up by hand.
void Resource_RegisterBackgrounds() { Resource_RegisterAll(BACKGROUND_BUILTINS); }
void Resource_RegisterSounds() { Resource_RegisterAll(SOUND_BUILTINS); }
void Resource_RegisterFonts() { Resource_RegisterAll(FONT_BUILTINS); }
