// The codecs under the data-structure maps and the buffer built-ins, and a
// buffer's typed writes.
#include <benchmark/benchmark.h>

#include <vector>

#include "Files/Buffer/IBuffer.h"
#include "Files/Support/Support_Crc32.h"
#include "Files/Support/Support_Digest.h"

namespace {

// Fills `count` bytes from a fixed seed, so every run hashes the same data. The sequence wraps
// modulo 2^32.
std::vector<uint8_t> Bytes(size_t count) {
    std::vector<uint8_t> bytes(count);
    uint32_t seed = 12345;
    for (auto& byte : bytes) {
        seed = seed * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a sequence repeat quickly: with an
        // odd multiplier and an odd increment, the lowest bit merely alternates.
        byte = static_cast<uint8_t>(seed >> 24);
    }
    return bytes;
}

void BM_Crc32(benchmark::State& state) {
    std::vector<uint8_t> bytes = Bytes(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(CRC32_OfBytes(bytes.data(), static_cast<int32_t>(bytes.size())));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Crc32)->Arg(16)->Arg(64 << 10);

// Map keys are short texts.
void BM_Crc32Text(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(CRC32_OfText("player_inventory_slot_12"));
}
BENCHMARK(BM_Crc32Text);

void BM_Md5(benchmark::State& state) {
    std::vector<uint8_t> bytes = Bytes(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        // Each pass needs a fresh context, so the cost of starting and finishing a digest is part
        // of the figure. It weighs most at 64 bytes: that input fills one MD5 block exactly, and
        // the padding with the length takes a second one.
        MD5Context context;
        MD5_Init(&context);
        MD5_Update(&context, bytes.data(), static_cast<uint32_t>(bytes.size()));
        MD5_Final(&context);
        benchmark::DoNotOptimize(context.digest);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Md5)->Arg(64)->Arg(64 << 10);

void BM_Sha1(benchmark::State& state) {
    std::vector<uint8_t> bytes = Bytes(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        SHA1Context context;
        SHA1_Reset(&context);
        SHA1_Input(&context, bytes.data(), static_cast<int32_t>(bytes.size()));
        SHA1_Result(&context);
        benchmark::DoNotOptimize(context.intermediateHash);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Sha1)->Arg(64 << 10);

// 4096 typed writes into a grow buffer that starts small, as a save does.
void BM_BufferTypedWrites(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    ScriptValue value{};
    // The same real is written whatever the type. 1234.5 has a fraction and lies above 255, so
    // neither BUFFER_U8 nor BUFFER_S32 can hold it as it stands.
    value.real = 1234.5;
    for (auto _ : state) {
        // Made anew in each pass, so the growth is measured every time. 4096 writes of BUFFER_F64
        // come to 32768 bytes, 512 times the starting size.
        Buffer_Standard buffer(64, BUFFER_GROW, 1);
        for (int i = 0; i < 4096; ++i) buffer.Write(type, &value);
        benchmark::DoNotOptimize(buffer.GetData());
    }
    state.SetItemsProcessed(state.iterations() * 4096);
}
BENCHMARK(BM_BufferTypedWrites)->Arg(BUFFER_U8)->Arg(BUFFER_S32)->Arg(BUFFER_F64);

void BM_BufferStringWrites(benchmark::State& state) {
    for (auto _ : state) {
        Buffer_Standard buffer(64, BUFFER_GROW, 1);
        // 13 characters a write, so the text alone comes to 13312 bytes and the buffer has to grow
        // here too.
        for (int i = 0; i < 1024; ++i) buffer.WriteString("variable_name");
        benchmark::DoNotOptimize(buffer.GetData());
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_BufferStringWrites);

// Typed writes into a fixed buffer that is large enough: the plain cost.
void BM_BufferFixedWrites(benchmark::State& state) {
    ScriptValue value{};
    value.real = 77;
    // 16384 bytes hold exactly 4096 values of four bytes. The buffer is made outside the loop,
    // which keeps its allocation out of the figure.
    Buffer_Standard buffer(4096 * 4, BUFFER_FIXED, 4);
    for (auto _ : state) {
        // Back to the start before each pass: the pass before has filled the buffer to its end,
        // and a fixed buffer has no room for more.
        buffer.Seek(0, 0);
        for (int i = 0; i < 4096; ++i) buffer.Write(BUFFER_S32, &value);
        benchmark::DoNotOptimize(buffer.GetData());
    }
    state.SetItemsProcessed(state.iterations() * 4096);
}
BENCHMARK(BM_BufferFixedWrites);

}  // namespace
