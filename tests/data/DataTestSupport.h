// Shared by the data tests: files, the fixture container, a chunk lookup and
// a clean loader state around every test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Files/Runner/Runner_Form.h"

std::vector<uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::string ReadTextFile(const std::string& path);

// The container built from tests/data/fixture by the build.
const std::vector<uint8_t>& FixtureContainer();

// The data of the first chunk with a tag (offset and size in the container).
FormChunk FindChunk(const std::vector<uint8_t>& container, const char (&tag)[5]);

inline FormImage ImageOf(const std::vector<uint8_t>& bytes) {
    return FormImage{bytes.data(), static_cast<uint32_t>(bytes.size())};
}

inline uint32_t GetU32(const std::vector<uint8_t>& b, uint32_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
inline void SetU32(std::vector<uint8_t>& b, uint32_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Empties the loader, its registered readers and the compiled-game record
// before and after each test.
class LoaderTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads a container from memory through both passes; the console lines go
    // to `log`.
    bool Load(const std::vector<uint8_t>& bytes, std::string* log = nullptr);
};
