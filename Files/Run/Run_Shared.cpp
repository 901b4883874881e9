/*
 * Defines the section, which starts with the focus byte set and the rest zero.
 */
#include "Files/Run/Run_Shared.h"

uint8_t Run_SharedSection[8] = {0, 1, 0, 0, 0, 0, 0, 0};
