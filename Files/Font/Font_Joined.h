// The joined forms of a font's characters: the form a character takes
// inside a word, between two letters or digits, is the font's glyph
// FONT_JOINED_FORMS + the character's code (in the private-use area), for
// characters below FONT_JOINED_LIMIT. The content builder makes them (its
// `join`) and the text layer draws them (CFontHN::JoinWords).
#pragma once

#include <cstdint>

constexpr uint16_t FONT_JOINED_FORMS = 0xE000;
constexpr uint16_t FONT_JOINED_LIMIT = 0x2000;
