// The display adapters (one per screen), their display modes and the two
// choices made from them at device creation: the adapter whose mode fits the
// game window best, and whether the driver needs drawn clears.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DisplayModeInfo {
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t bitsPerPixel = 0;
    uint8_t frequency = 0;
    uint16_t modeNumber = 0;
    uint32_t adapterOrdinal = 0;
};

constexpr uint32_t ADAPTER_PORTRAIT = 0x1;

struct AdapterInfo {
    uint32_t flags = 0;
    uint32_t adaptersInGroup = 1;
    std::string driverName;
    std::string description;
    std::string deviceName;
    std::vector<DisplayModeInfo> modes;  // 16 and 32 bits per pixel only, in enumeration order
    int32_t desktopX = 0, desktopY = 0, desktopWidth = 640, desktopHeight = 480;
    int32_t desktopBits = 8, desktopFrequency = 60;
    uint32_t ordinal = 0;
};

extern std::vector<AdapterInfo> GR_Adapters;

// Reads every adapter of the platform into GR_Adapters.
void GR_EnumerateAdapters();
// The index in the first adapter's mode list of the mode that fits a
// w x h window best, or -1 when that adapter has no mode.
int Display_FindBestMode(int32_t w, int32_t h);
// True when a driver name holds "intel" in any case.
bool GR_IsIntelDriverName(const std::string& name);
// Unless switched off, sets the manual-clear and retire-buffer flags for the
// first adapter's driver when it is an Intel one.
void GR_DetectIntelDriver();
