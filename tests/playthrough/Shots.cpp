/*
 * Brings the device's frame and PNG files into one layout, red first, so that CompareShot can set
 * one against the other byte by byte. TakeFrame and ReadPicture each copy the pixels out of a
 * buffer they must give back, and swap red and blue on the way. Failures come back as values: an
 * empty picture from TakeFrame, a non-empty reason from ReadPicture and WritePicture.
 */
#include "tests/playthrough/Shots.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Files/Base/Pixels_Main.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_Image.h"
#include "Files/Graphics/Graphics_NullDevice.h"
#include "Files/Graphics/Graphics_ReadBack.h"
#include "Linux/Graphics_DeviceGLM.h"
#include "Linux/Graphics_WindowM.h"
#include "Platform/MemoryManager.h"

ShotComparison CompareShot(const Picture& taken, const Picture& reference) {
    ShotComparison out;
    // Two empty pictures agree in size, so they need their own check: the share would be 0/0, and
    // NaN is not above any tolerance, so Fails() would say no.
    if (taken.width != reference.width || taken.height != reference.height || taken.Empty()) {
        out.sizes_differ = true;
        out.share = 1;
        out.difference = taken;
        return out;
    }
    out.difference = reference;
    for (int y = 0; y < taken.height; y++)
        for (int x = 0; x < taken.width; x++) {
            // b is both the reference pixel and the output, so all three channels must be compared
            // before either branch below overwrites it.
            const uint8_t* a = taken.At(x, y);
            uint8_t* b = out.difference.At(x, y);
            bool differs = false;
            for (int channel = 0; channel < 3; channel++)
                differs = differs || std::abs(int(a[channel]) - int(b[channel])) > SHOT_CHANNEL_TOLERANCE;
            if (differs) {
                out.differing++;
                b[0] = 255, b[1] = 0, b[2] = 0;
            } else {
                for (int channel = 0; channel < 3; channel++) b[channel] = static_cast<uint8_t>(b[channel] / 4);
            }
            b[3] = 255;
        }
    // At 1024 x 768 (786432 pixels) 157 differing pixels still pass and 158 fail.
    out.share = static_cast<double>(out.differing) / (static_cast<double>(taken.width) * taken.height);
    return out;
}

Picture TakeFrame() {
    Picture frame;
    // The null device draws nothing that could be read.
    if (!GR_Device || dynamic_cast<NullDevice*>(GR_Device)) return frame;
    int32_t width = 0, height = 0;
    uint8_t* pixels = GR_ReadScreenPixels(Window_GetWidth(), Window_GetHeight(), 0, 0, Window_GetWidth(),
                                          Window_GetHeight(), &width, &height);
    if (!pixels) return frame;
    Pixels_SwapRedBlue(pixels, width, height);
    frame.width = width;
    frame.height = height;
    frame.rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    Memory_Free(pixels);
    for (size_t at = 3; at < frame.rgba.size(); at += 4) frame.rgba[at] = 255;
    return frame;
}

void RasteriseFrames(bool draw) {
    if (!GR_Device || dynamic_cast<NullDevice*>(GR_Device)) return;
    GLDevice_DropDrawing(GR_Device, !draw);
}

std::string ReadPicture(const std::string& path, Picture* picture) {
    *picture = Picture{};
    std::ifstream in(path, std::ios::binary);
    if (!in) return "there is no " + path;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int32_t width = -1, height = -1;
    const uint8_t* pixels = PNG_Decode(bytes.data(), static_cast<uint32_t>(bytes.size()), &width, &height);
    if (!pixels) {
        // Copied into a string before the release, as the success path below copies the pixels
        // before its own.
        std::string why = PNG_LastError();
        PNG_Release();
        return path + " does not decode as PNG: " + (why.empty() ? "unknown reason" : why);
    }
    picture->width = width;
    picture->height = height;
    picture->rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    PNG_Release();
    // The decoder gives blue, green, red, alpha.
    Pixels_SwapRedBlue(picture->rgba.data(), width, height);
    return "";
}

std::string WritePicture(const std::string& path, const Picture& picture) {
    if (picture.Empty()) return "no picture to write to " + path;
    std::error_code error;
    // With the error_code overload a failure becomes a returned reason instead of an exception.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (error) return "cannot make the directory of " + path + ": " + error.message();
    if (!Image_WritePNGFile(path.c_str(), picture.rgba.data(), picture.width, picture.height))
        return "cannot write " + path;
    return "";
}

bool ShotNameIsSafe(const std::string& name) {
    if (name.empty()) return false;
    // Refusing the dot as well as the slash rules out ".." and names that bring their own
    // extension. The cast is needed because isalnum is undefined for negative char values.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}
