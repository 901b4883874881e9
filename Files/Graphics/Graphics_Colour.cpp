#include "Files/Graphics/Graphics_Colour.h"

uint32_t Colour_ToARGB(uint32_t colour, uint32_t alpha) {
    return (alpha & 0xFF) << 24 | (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}
