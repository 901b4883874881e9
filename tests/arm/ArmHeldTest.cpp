#include "tests/arm/ArmGame.h"
