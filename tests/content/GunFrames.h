// A gun's firing frame against its frame at rest, for the tests of the
// arms' pictures.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "tests/content/Cover.h"
#include "tests/content/Light.h"
#include "tools/builder/Builder_Image.h"

// The pixels of `a` that `b` draws too, `dx` pixels along in `b`.
inline int64_t Kept(const Image& a, const Image& b, int32_t dx = 0) {
    int64_t kept = 0;
    for (int32_t y = 0; y < a.height; y++) {
        for (int32_t x = std::max(0, -dx); x < std::min(a.width, b.width - dx); x++)
            kept += a.Alpha(x, y) && b.Alpha(x + dx, y);
    }
    return kept;
}

// The pixels of the gun at rest that its firing frame still draws, kicked
// back by its recoil (2 px at most) or not.
inline int64_t KeptThroughTheKick(const Image& rest, const Image& firing) {
    int64_t most = 0;
    for (int32_t dx = -2; dx <= 0; dx++) most = std::max(most, Kept(rest, firing, dx));
    return most;
}

// The flash of a shot in `firing`: its pixels ahead of the middle of the
// gun at rest (a gun is drawn from the grip forward, its muzzle at the
// front) that give far more light than `rest` there (by more than 96 of
// 255, alpha weighing), wherever the muzzle lies (a bayonet may reach past
// it).
inline int64_t FlashPixels(const Image& rest, const Image& firing) {
    const Cover gun = Measure(rest);
    int64_t flash = 0;
    for (int32_t y = 0; y < rest.height; y++) {
        for (int32_t x = (gun.left + gun.right) / 2 + 1; x < rest.width; x++) {
            const double before = Luminance(rest.At(x, y)) * rest.Alpha(x, y) / 255.0;
            const double after = Luminance(firing.At(x, y)) * firing.Alpha(x, y) / 255.0;
            flash += after - before > 96;
        }
    }
    return flash;
}

// A gun's firing frame shows the shot: it is the gun at rest (nine in ten
// of its pixels kept through the kick, or `kept` of them for a gun whose
// shot leaves it, as a crossbow's bolt and drawn string do) with the flash
// or streak of the shot ahead of it (8 pixels of it at least).
inline bool ShowsTheShot(const Image& rest, const Image& firing, double kept = 0.9) {
    const Cover a = Measure(rest);
    return a.pixels > 0 && KeptThroughTheKick(rest, firing) >= kept * a.pixels && FlashPixels(rest, firing) >= 8;
}

// The share of the gun at rest that its firing frame keeps: a crossbow's
// bolt and drawn string leave it as it shoots, and its string stands
// straight between the limbs instead.
inline double KeptAsItFires(const std::string& name) { return name == "spr_arm_bow" ? 0.75 : 0.9; }
