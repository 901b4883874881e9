// Screenshots of the recorded runs: the frame the player sees, read back
// from the graphics device after a step, compared with a stored reference
// picture with a tolerance, and written as PNG through the runner's own
// writer and reader.
//
// A pixel differs when one of its red, green or blue channels differs by
// more than SHOT_CHANNEL_TOLERANCE; a shot fails when more than
// SHOT_SHARE_TOLERANCE of its pixels differ. The channel tolerance absorbs a
// driver's rounding of blended and filtered pixels; the share is smaller
// than a 16 x 16 sprite on the 1024 x 768 frame, so a missing sprite, a
// missing hud, a wrong room or a black frame all fail. Alpha is not
// compared: the window shows every frame opaque.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int SHOT_CHANNEL_TOLERANCE = 24;
constexpr double SHOT_SHARE_TOLERANCE = 0.0002;

// A picture of width x height pixels, rows top to bottom, bytes red, green,
// blue, alpha.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    bool Empty() const { return width < 1 || height < 1; }
    uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

struct ShotComparison {
    bool sizes_differ = false;
    long differing = 0;  // pixels beyond the channel tolerance
    double share = 0;    // differing pixels over all pixels (1 when the sizes differ)
    // The reference dimmed, with the differing pixels in full red (the
    // frame taken when the sizes differ).
    Picture difference;

    bool Fails() const { return sizes_differ || share > SHOT_SHARE_TOLERANCE; }
};

ShotComparison CompareShot(const Picture& taken, const Picture& reference);

// The frame on the screen after the last step at the game's size, opaque;
// empty when the game draws on no device with pixels (no display).
Picture TakeFrame();

// Whether the device rasterises what the next frames draw. Software
// OpenGL spends most of a run's time filling pixels nobody looks at, so a
// run draws in full only the SHOT_LEAD_FRAMES frames up to each shot (a
// run without shots none): the game's events run alike in every frame
// (only the device drops its draws and clears, GLDevice_DropDrawing, before
// it analyses them or the driver sees them), and each shot's picture is
// whole, as a drawing that starts anew each frame does not depend on
// earlier frames' pixels. The references are written from runs that draw
// every frame, so a picture that did depend on them fails its comparison.
constexpr int SHOT_LEAD_FRAMES = 10;
void RasteriseFrames(bool draw);

// Reads a PNG file; "" when it decoded, else why not (a missing file, not a
// PNG, a corrupt one).
std::string ReadPicture(const std::string& path, Picture* picture);
// Writes a picture as PNG, making the missing directories; "" or why not.
std::string WritePicture(const std::string& path, const Picture& picture);

// A shot's name becomes a file name: letters, digits, '_' and '-' only, so
// it cannot lead out of the shots' directory.
bool ShotNameIsSafe(const std::string& name);
