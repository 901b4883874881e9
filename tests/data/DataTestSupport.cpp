/*
 * Supplies the data tests with file access, one shared copy of the fixture container, chunk lookup
 * and a harness that runs the loader on bytes in memory. The loader works on global state, so
 * LoaderTest resets it both before and after a test.
 */
#include "tests/data/DataTestSupport.h"

#include <fstream>
#include <sstream>

#include "Files/Code/Code_Game.h"
#include "Files/Code/Code_Main.h"
#include "Files/Function/Function_Table.h"
#include "Files/Run/Run_Reset.h"
#include "Files/Runner/Runner_Load.h"

// A file that cannot be opened gives an empty vector and no failure.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    std::string s = content.str();
    return std::vector<uint8_t>(s.begin(), s.end());
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadTextFile(const std::string& path) {
    std::vector<uint8_t> bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

const std::vector<uint8_t>& FixtureContainer() {
    static const std::vector<uint8_t> bytes = ReadBytes(DATA_FIXTURE_CONTAINER);
    return bytes;
}

FormChunk FindChunk(const std::vector<uint8_t>& container, const char (&tag)[5]) {
    FormChunk chunk;
    // Adds a failure without ending the test; the caller then receives a default chunk.
    if (!Form_FindChunk(ImageOf(container), Form_Tag(tag), &chunk)) ADD_FAILURE() << "no chunk " << tag;
    return chunk;
}

void LoaderTest::SetUp() {
    Runtime_Reset();
    TexturePages_SetCreator(nullptr);
    Runner_SetEmbeddedContainer(nullptr, 0);
}

void LoaderTest::TearDown() { SetUp(); }

bool LoaderTest::Load(const std::vector<uint8_t>& bytes, std::string* log) {
    testing::internal::CaptureStdout();
    // A stage runs only if the one before it succeeded. The result is kept until the captured
    // output has been collected.
    bool ok = RunnerLoadGame_FromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), "test.hgd") &&
              Form_PreLoad() && LoadGameData();
    std::string output = testing::internal::GetCapturedStdout();
    if (log) *log = output;
    return ok;
}
