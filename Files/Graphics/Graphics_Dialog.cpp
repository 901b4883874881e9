/*
 * Switches the display to windowed mode ahead of a dialog, closing and reopening an open frame
 * around the reset.
 */
#include "Files/Graphics/Graphics_Dialog.h"

#include "Files/Graphics/Graphics_Display.h"

void GR_PrepareForDialog() {
    GR_ShowWindowOnce();
    if (!GR_Display.fullscreen) return;
    // Graphics::Reset reads this flag to choose the mode.
    GR_Display.fullscreen = false;
    bool frameOpen = GR_Display.frameDepth == 1;
    if (frameOpen) GR_D3D_EndFrame(false);
    Graphics::Reset();
    if (frameOpen) GR_D3D_StartFrame();
}
