#include "Files/Option/Options_Main.h"

GameOptions Options;
