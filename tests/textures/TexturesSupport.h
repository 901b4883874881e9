// Shared by the picture tests: running an independent image tool, files in
// a scratch directory, the vertices the batch received on the null device,
// and a clean texture state around every test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_TextureRecord.h"
#include "tests/graphics/GraphicsFixture.h"

// Runs a program (found on PATH) with its arguments, no shell; answers its
// exit status and what it wrote to standard output.
int RunProgram(const std::vector<std::string>& argv, std::string* output = nullptr);

// ImageMagick's reading of an image file as 8-bit R, G, B, A bytes.
std::vector<uint8_t> MagickPixels(const std::string& file);

std::vector<uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// A fresh private directory for one test (removed by the caller or left in
// the temporary directory).
std::string ScratchDirectory();

// Level 0 of a record's device texture as the device holds it, rows packed
// (4 bytes a pixel); empty without a texture. A texture made from an image
// file has no memory copy: this is where its pixels are.
std::vector<uint8_t> DevicePixels(const TextureRecord* record);

// Every vertex written to the batch since the last ForgetVertices (the batch
// is flushed first).
std::vector<Vertex24> BatchVertices();
void ForgetVertices();

// A scratch directory as the user data folder: the save area is `save`
// (the game's folder in it) and the bundle `bundle`; both put back after.
struct ScratchAreas {
    ScratchAreas();
    ~ScratchAreas();
    std::string root, save, bundle;
    std::string oldDataHome;
    bool hadDataHome = false;
};

// The display on a null device, no texture slots, no page entries, the
// drawing state at its defaults.
class TextureTest : public NullDisplayTest {
protected:
    void SetUp() override;
    void TearDown() override;
    NullDevice* device = nullptr;
};
