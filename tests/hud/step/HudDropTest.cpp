#include "tests/hud/step/HudStepSupport.h"
