#include "Files/Graphics/Graphics_Light.h"

LightTable GR_Lights;

void Light_OnViewChange() {}
