/*
 * Fills GR_Adapters from the platform layer, then chooses a display mode and driver workarounds
 * from its first entry. Each enumeration starts the list anew. It must run before either choice:
 * with an empty list the mode search returns -1 and the driver check changes nothing.
 */
#include "Files/Graphics/Graphics_Adapter.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "Files/Base/Console_Class.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Linux/Graphics_DisplayM.h"

std::vector<AdapterInfo> GR_Adapters;

void GR_EnumerateAdapters() {
    GR_Adapters.clear();
    int count = DisplayM_AdapterCount();
    for (int index = 0; index < count; index++) {
        AdapterInfo adapter;
        adapter.ordinal = static_cast<uint32_t>(index);
        // A skipped adapter leaves a gap in the ordinals, so list position and ordinal can differ.
        if (!DisplayM_ReadAdapter(index, &adapter)) continue;
        if (adapter.desktopWidth < adapter.desktopHeight) adapter.flags |= ADAPTER_PORTRAIT;
        GR_Adapters.push_back(std::move(adapter));
    }
}

int Display_FindBestMode(int32_t w, int32_t h) {
    if (GR_Adapters.empty()) return -1;
    const std::vector<DisplayModeInfo>& modes = GR_Adapters[0].modes;
    int best = -1;
    int64_t bestWidth = 999999999, bestHeight = 999999999;
    for (size_t index = 0; index < modes.size(); index++) {
        int64_t dw = int64_t{modes[index].width} - w;
        int64_t dh = int64_t{modes[index].height} - h;
        // Both margins must shrink to replace the pick: for 800x600, 1024x768 (224 and 168 over)
        // gives way to an exact 800x600.
        if (dh >= 0 && dh < bestHeight && dw >= 0 && dw < bestWidth) {
            bestWidth = dw;
            bestHeight = dh;
            best = static_cast<int>(index);
        }
    }
    if (best >= 0) return best;

    // No mode covers the window, so the nearest area wins: 1920x1080 against 4000x3000 differs by
    // about 0.83.
    double area = static_cast<double>(w) * static_cast<double>(h);
    if (area <= 0.0) area = 1.0;
    double bestDifference = 0.0;
    for (size_t index = 0; index < modes.size(); index++) {
        const DisplayModeInfo& mode = modes[index];
        double d = std::fabs(1.0 - static_cast<double>(mode.width) * mode.height / area);
        if (best < 0 || d < bestDifference) {
            best = static_cast<int>(index);
            bestDifference = d;
        } else if (d == bestDifference && mode.bitsPerPixel == 32) {
            // On equal area a 32-bit mode beats another depth, and between two 32-bit modes the
            // rate nearer 60 wins.
            const DisplayModeInfo& current = modes[static_cast<size_t>(best)];
            if (current.bitsPerPixel != 32 ||
                std::abs(60 - int{mode.frequency}) < std::abs(60 - int{current.frequency}))
                best = static_cast<int>(index);
        }
    }
    return best;
}

bool GR_IsIntelDriverName(const std::string& name) {
    std::string lower;
    lower.reserve(name.size());
    // The unsigned cast matters because tolower is undefined for negative char values.
    for (char c : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return lower.find("intel") != std::string::npos;
}

void GR_DetectIntelDriver() {
    if (GR_Display.skipDriverDetection || GR_Adapters.empty()) return;
    if (!GR_IsIntelDriverName(GR_Adapters[0].driverName)) return;
    GR_Display.manualClears = true;
    // Makes Batch_Flush use each buffer for one draw per frame.
    GR_Display.retireBuffers = true;
    Console_Debug->Output("Switching to manual clears\n");
}
