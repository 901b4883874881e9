#include "Files/Graphics/Graphics_Dialog.h"

void GR_PrepareForDialog() {}
