/*
 * Declares Low, which High and the platform part both call.
 */
#pragma once
int Low();
