/*
 * Declares Other, whose result High adds to that of Low.
 */
#pragma once
int Other();
