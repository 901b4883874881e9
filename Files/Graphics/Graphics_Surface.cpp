#include "Files/Graphics/Graphics_Surface.h"

void Surface_FreeAll() {}
