#include "Files/Debug/Debug_ToolImages.h"

#include <cstring>

namespace {

// One character a pixel: '.' transparent, k black, g green, r red, b blue,
// y yellow, w white, s grey.
using Picture = const char* const[DEBUG_TOOL_IMAGE_HEIGHT];

const Picture TOOL_IMAGES[DEBUG_TOOL_IMAGE_COUNT] = {
    {// Run: a green arrow head
     "................", "....k...........", "....kk..........", "....kgk.........", "....kggk........",
     "....kgggk.......", "....kggggk......", "....kgggggk.....", "....kggggk......", "....kgggk.......",
     "....kggk........", "....kgk.........", "....kk..........", "....k...........", "................"},
    {// Pause: two bars
     "................", "................", "...kkkk..kkkk...", "...kbbk..kbbk...", "...kbbk..kbbk...",
     "...kbbk..kbbk...", "...kbbk..kbbk...", "...kbbk..kbbk...", "...kbbk..kbbk...", "...kbbk..kbbk...",
     "...kbbk..kbbk...", "...kbbk..kbbk...", "...kkkk..kkkk...", "................", "................"},
    {// Step: an arrow head against a bar
     "................", "................", "...k......kkk...", "...kk.....kgk...", "...kgk....kgk...",
     "...kggk...kgk...", "...kgggk..kgk...", "...kggggk.kgk...", "...kgggk..kgk...", "...kggk...kgk...",
     "...kgk....kgk...", "...kk.....kgk...", "...k......kkk...", "................", "................"},
    {// Restart: an arrow turning back
     "................", ".....kkkkk......", "...kk.....kk....", "..k.........k...", "..k.........k...",
     ".k...........k..", ".k...........k..", ".k........kkkkk.", ".k.........kkk..", "..k.........k...",
     "..k.............", "...kk.....k.....", ".....kkkkk......", "................", "................"},
    {// Stop: a red square
     "................", "................", "...kkkkkkkkkk...", "...krrrrrrrrk...", "...krrrrrrrrk...",
     "...krrrrrrrrk...", "...krrrrrrrrk...", "...krrrrrrrrk...", "...krrrrrrrrk...", "...krrrrrrrrk...",
     "...krrrrrrrrk...", "...kkkkkkkkkk...", "................", "................", "................"},
    {// Add Watch: a glass and a plus
     "................", "..kkkk..........", ".kwwwwk.........", "kwwwwwwk........", "kwwwwwwk........",
     "kwwwwwwk........", ".kwwwwk.........", "..kkkkkk........", "......kkk...g...", ".......kkk..g...",
     "........kk.ggggg", "............g...", "............g...", "................", "................"},
    {// Change Watch: a pencil
     "................", "...........kk...", "..........kyyk..", ".........kyyyk..", "........kyyyk...",
     ".......kyyyk....", "......kyyyk.....", ".....kyyyk......", "....kyyyk.......", "...kyyyk........",
     "...kssk.........", "...kkk..........", "...k............", "................", "................"},
    {// Delete Watch: a red cross
     "................", "..rr........rr..", "..rrr......rrr..", "...rrr....rrr...", "....rrr..rrr....",
     ".....rrrrrr.....", "......rrrr......", "......rrrr......", ".....rrrrrr.....", "....rrr..rrr....",
     "...rrr....rrr...", "..rrr......rrr..", "..rr........rr..", "................", "................"},
    {// Clear Watches: lines struck through
     "................", "................", ".kkkkkkkkkkkk...", "...........r....", ".kkkkkkkkkrkk...",
     ".........r......", ".kkkkkkkrkkkk...", ".......r........", ".kkkkkrkkkkkk...", ".....r..........",
     ".kkkrkkkkkkkk...", "...r............", "................", "................", "................"},
};

// The icon: a magnifying glass over a bug.
const char* const ICON[DEBUG_ICON_SIZE] = {
    "................", ".....kkkkk......", "....kwwwwwk.....", "...kwwrrrwwk....",
    "...kwrrrrrwk....", "...kwrkrkrwk....", "...kwrrrrrwk....", "...kwwrrrwwk....",
    "....kwwwwwk.....", ".....kkkkkkk....", "..........kkk...", "...........kkk..",
    "............kkk.", ".............kk.", "................", "................",
};

uint32_t Colour(char c) {
    switch (c) {
        case 'k': return 0xFF000000u;
        case 'g': return 0xFF20A020u;
        case 'r': return 0xFFD02020u;
        case 'b': return 0xFF2040C0u;
        case 'y': return 0xFFE0C020u;
        case 'w': return 0xFFFFFFFFu;
        case 's': return 0xFF909090u;
        default: return 0;
    }
}

}  // namespace

uint32_t DebugToolImage_Pixel(int image, int x, int y) {
    if (image < 0 || image >= DEBUG_TOOL_IMAGE_COUNT || x < 0 || x >= DEBUG_TOOL_IMAGE_WIDTH || y < 0 ||
        y >= DEBUG_TOOL_IMAGE_HEIGHT) {
        return 0;
    }
    const char* row = TOOL_IMAGES[image][y];
    return static_cast<int>(std::strlen(row)) > x ? Colour(row[x]) : 0;
}

uint32_t DebugIcon_Pixel(int x, int y) {
    if (x < 0 || x >= DEBUG_ICON_SIZE || y < 0 || y >= DEBUG_ICON_SIZE) return 0;
    const char* row = ICON[y];
    return static_cast<int>(std::strlen(row)) > x ? Colour(row[x]) : 0;
}
