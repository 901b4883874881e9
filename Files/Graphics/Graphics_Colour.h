// Colour arithmetic. Scripts hold colours as 24-bit numbers with red in bits
// 0-7, green in 8-15 and blue in 16-23; vertices and the device take ARGB
// words (alpha 24-31, red 16-23, green 8-15, blue 0-7). Hue, saturation and
// value are bytes 0..255 each.
#pragma once

#include <cstdint>

// A script colour and an alpha byte as a device ARGB word (red and blue
// change places). Inline: every drawn vertex takes one.
inline uint32_t Colour_ToARGB(uint32_t colour, uint32_t alpha) {
    return (alpha & 0xFF) << 24 | (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}
// An alpha 0..1 as a byte: limited to 0..1, times 255, truncated (0.5 gives
// 127). NaN gives 0.
inline uint32_t Colour_AlphaToByte(float alpha) {
    if (!(alpha > 0.0f)) return 0;
    if (alpha > 1.0f) alpha = 1.0f;
    return static_cast<uint32_t>(alpha * 255.0f);
}
// The low 24 bits of a colour word with the alpha byte on top.
uint32_t Colour_WithAlpha(uint32_t word, uint32_t alpha);
// Red, green and blue bytes as a script colour.
uint32_t Colour_Make(uint32_t red, uint32_t green, uint32_t blue);

// Channel by channel (1 - amount) x c1 + amount x c2, rounded to the nearest
// whole number (halves to even) and kept to 8 bits. Colour_Merge works in
// single precision, Colour_Lerp in double precision.
uint32_t Colour_Merge(uint32_t colour1, uint32_t colour2, float amount);
uint32_t Colour_Lerp(uint32_t colour1, uint32_t colour2, double amount);

// The two records of the HSV conversion. The RGB record holds blue, green,
// red in that byte order; the HSV record hue, saturation, value.
struct ColourRGB {
    uint8_t bytes[3];
};
struct ColourHSV {
    uint8_t hue, saturation, value;
};

void ColourRGB_Set(ColourRGB* record, uint8_t red, uint8_t green, uint8_t blue);
// The record as a script colour.
uint32_t ColourRGB_Pack(const ColourRGB& record);
void ColourHSV_Set(ColourHSV* record, uint8_t hue, uint8_t saturation, uint8_t value);
ColourHSV ColourRGB_ToHSV(const ColourRGB& record);
// A hue byte of 255 is 360 degrees, which is the hue 0.
ColourRGB ColourHSV_ToRGB(const ColourHSV& record);
ColourHSV Colour_ToHSV(uint32_t colour);
uint32_t ColourHSV_ToColour(const ColourHSV& record);
