#include "Files/Function/Function_Interaction.h"

#include "Files/IO/IO_Functions.h"
#include "Linux/Graphics_WindowM.h"

void Interaction_RegisterBuiltins() {
    Window_SetCaption("Hollin");
    // The dialog, splash and high-score built-ins join this family with
    // their module; the input built-ins are the input module's.
    IO_RegisterBuiltins();
}
