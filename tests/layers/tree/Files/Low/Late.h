/*
 * Declares Late, a Low function that takes its result from High.
 */
#pragma once
int Late();
