#include "Files/Graphics/Graphics_Light.h"

void Light_OnViewChange() {}
