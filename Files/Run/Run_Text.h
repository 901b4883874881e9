// Small text routines of the runner's start-up and options.
#pragma once

#include <cstdint>

// In place: each '#' becomes a carriage return (13) and "\#" becomes '#';
// multi-byte UTF-8 characters stay whole. Answers the number of characters.
int32_t Text_ConvertLineBreaks(char* text);
// The field receives a tracked copy of the text without its leading and
// trailing characters below 33 (an all-blank text gives the empty text, a
// null text frees the field); the field's block is reused when large enough.
void String_Assign(char** field, const char* text);
