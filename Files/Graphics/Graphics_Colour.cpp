/*
 * Mixes packed colours channel by channel and converts them to and from byte-sized hue, saturation
 * and value. Colour_ToHSV unpacks a word into a ColourRGB record and passes it on;
 * ColourHSV_ToColour goes the other way and packs the result. The functions share no state. Mixing
 * wraps a channel that leaves 0..255, while the HSV conversions limit it.
 */
#include "Files/Graphics/Graphics_Colour.h"

#include <cmath>

namespace {

// A rounded channel kept to its low 8 bits; values far out of range (an
// amount well beyond 0..1) wrap like any other integer, without undefined
// behaviour.
uint32_t LowByte(double rounded) {
    // NaN has to be caught first: it fails both comparisons below and would reach the integer
    // cast, which is undefined for it.
    if (std::isnan(rounded)) return 0;
    if (rounded >= 2147483647.0) rounded = 2147483647.0;
    if (rounded <= -2147483648.0) rounded = -2147483648.0;
    return static_cast<uint32_t>(static_cast<int64_t>(rounded)) & 0xFF;
}

// trunc(scaled + 0.5) limited to 0..255.
uint8_t RoundToByte(float scaled) {
    scaled += 0.5f;
    // Written as a negated test so that NaN, like a negative value, gives 0.
    if (!(scaled > 0.0f)) return 0;
    if (scaled >= 255.0f) return 255;
    return static_cast<uint8_t>(scaled);
}
// Rounds where Colour_AlphaToByte truncates: 0.5 gives 128 here, not 127.
uint8_t ToByte(float x) { return RoundToByte(x * 255.0f); }

}  // namespace

uint32_t Colour_WithAlpha(uint32_t word, uint32_t alpha) { return (word & 0xFFFFFF) | (alpha & 0xFF) << 24; }

uint32_t Colour_Make(uint32_t red, uint32_t green, uint32_t blue) {
    return (blue & 0xFF) << 16 | (green & 0xFF) << 8 | (red & 0xFF);
}

uint32_t Colour_Merge(uint32_t colour1, uint32_t colour2, float amount) {
    const float keep = 1.0f - amount;
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        float a = static_cast<float>(colour1 >> shift & 0xFF);
        float b = static_cast<float>(colour2 >> shift & 0xFF);
        // Kept in a float before widening, so the sum is rounded to single precision first. With
        // amount 1.5, channels 0 and 200 mix to 300, which LowByte wraps to 44.
        float mixed = keep * a + amount * b;
        result |= LowByte(std::nearbyint(static_cast<double>(mixed))) << shift;
    }
    return result;
}

uint32_t Colour_Lerp(uint32_t colour1, uint32_t colour2, double amount) {
    const double keep = 1.0 - amount;
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        double a = colour1 >> shift & 0xFF;
        double b = colour2 >> shift & 0xFF;
        result |= LowByte(std::nearbyint(keep * a + amount * b)) << shift;
    }
    return result;
}

void ColourRGB_Set(ColourRGB* record, uint8_t red, uint8_t green, uint8_t blue) {
    record->bytes[0] = blue;
    record->bytes[1] = green;
    record->bytes[2] = red;
}

uint32_t ColourRGB_Pack(const ColourRGB& record) {
    return uint32_t{record.bytes[0]} << 16 | uint32_t{record.bytes[1]} << 8 | record.bytes[2];
}

void ColourHSV_Set(ColourHSV* record, uint8_t hue, uint8_t saturation, uint8_t value) {
    record->hue = hue;
    record->saturation = saturation;
    record->value = value;
}

ColourHSV ColourRGB_ToHSV(const ColourRGB& record) {
    const float r = record.bytes[2] / 255.0f;
    const float g = record.bytes[1] / 255.0f;
    const float b = record.bytes[0] / 255.0f;
    float max = r > g ? r : g;
    if (b > max) max = b;
    float min = r < g ? r : g;
    if (b < min) min = b;
    float saturation = 0.0f, hue = 0.0f;
    // Black would divide by zero here, and a grey has a delta of 0 below; both keep the hue 0.
    if (max != 0.0f) {
        float delta = max - min;
        saturation = delta / max;
        if (saturation != 0.0f) {
            // max is a copy of one channel, so exact comparison works. On a tie red wins over
            // green, and green over blue.
            if (r == max)
                hue = (g - b) * 60.0f / delta;
            else if (g == max)
                hue = (b - r) * 60.0f / delta + 120.0f;
            else
                hue = (r - g) * 60.0f / delta + 240.0f;
            // Only the red case can go negative. Magenta gives -60, becomes 300 and is stored as
            // 213.
            if (hue < 0.0f) hue += 360.0f;
        }
    }
    ColourHSV hsv;
    ColourHSV_Set(&hsv, RoundToByte(hue * 255.0f / 360.0f), ToByte(saturation), ToByte(max));
    return hsv;
}

ColourRGB ColourHSV_ToRGB(const ColourHSV& record) {
    float hue = record.hue * 360.0f / 255.0f;
    // Without this, h would be 6 and the default case would turn pure red into magenta.
    if (hue == 360.0f) hue = 0.0f;
    const float s = record.saturation / 255.0f;
    const float v = record.value / 255.0f;
    float red = v, green = v, blue = v;
    if (s != 0.0f) {
        float h = hue / 60.0f;
        int i = static_cast<int>(h);  // 0..5: the hue lies below 360
        float f = h - static_cast<float>(i);
        // Within a sector p is the lowest channel, q falls from v towards p and t rises from p
        // towards v. Bytes make the round trip inexact: yellow is hue 60, stored as 43, and comes
        // back as red 252, green 255, blue 0.
        float p = v * (1.0f - s);
        float q = v * (1.0f - f * s);
        float t = v * (1.0f - (1.0f - f) * s);
        switch (i) {
            case 0: red = v, green = t, blue = p; break;
            case 1: red = q, green = v, blue = p; break;
            case 2: red = p, green = v, blue = t; break;
            case 3: red = p, green = q, blue = v; break;
            case 4: red = t, green = p, blue = v; break;
            default: red = v, green = p, blue = q; break;
        }
    }
    ColourRGB rgb;
    ColourRGB_Set(&rgb, ToByte(red), ToByte(green), ToByte(blue));
    return rgb;
}

ColourHSV Colour_ToHSV(uint32_t colour) {
    ColourRGB rgb;
    ColourRGB_Set(&rgb, colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);
    return ColourRGB_ToHSV(rgb);
}

uint32_t ColourHSV_ToColour(const ColourHSV& record) { return ColourRGB_Pack(ColourHSV_ToRGB(record)); }
