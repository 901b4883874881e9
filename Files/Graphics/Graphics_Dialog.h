#pragma once
// Leaves full screen before a modal dialog so that the dialog can show: the
// window is shown if it has not been yet, and when the game is in full
// screen an open frame is ended without presenting, the device is reset into
// a window and the frame is begun again.
void GR_PrepareForDialog();
