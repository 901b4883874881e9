#pragma once
// Leaves full screen so that a modal dialog can show. Until the display
// exists there is no full screen to leave.
void GR_PrepareForDialog();
