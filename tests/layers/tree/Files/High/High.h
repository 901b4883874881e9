/*
 * Declares High for Other.cpp beside it and Late.cpp in Low.
 */
#pragma once
int High();
