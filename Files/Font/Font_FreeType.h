// The FreeType library of the font module: started once by Font_Init.
#pragma once

struct FT_FaceRec_;
struct FT_LibraryRec_;

// Starts the library when it is not running; false (with the message on the
// debug console) when it cannot be started.
[[nodiscard]] bool FontFreeType_Start();
// The running library, or null.
FT_LibraryRec_* FontFreeType_Library();
void FontFreeType_CloseFace(FT_FaceRec_* face);
