// Script values: copies, frees, arithmetic through the mixed operators and
// text appends, the operations compiled game code does most.
#include <benchmark/benchmark.h>

#include "Files/Base/String_Main.h"
#include "Files/Variable/Value.h"
#include "Platform/MemoryManager.h"

// Times the basic operations on ScriptValue and on the two growing text buffers. Each benchmark
// prepares its source outside the loop, and results pass through DoNotOptimize where the compiler
// might otherwise drop the work. Values that own text or arrays are released with Value_Free,
// inside the loop where the release is part of the cost and after it where it is not.
static void BM_CopyFreeReal(benchmark::State& state) {
    ScriptValue source{}, destination{};
    source.real = 3.5;
    for (auto _ : state) {
        Value_Copy(&destination, &source);
        benchmark::DoNotOptimize(destination.real);
        Value_Free(&destination);
    }
}
BENCHMARK(BM_CopyFreeReal);

static void BM_CopyText(benchmark::State& state) {
    ScriptValue source{}, destination{};
    source.kind = VALUE_STRING;
    source.text = String_Duplicate("a text of some length");
    for (auto _ : state) {
        Value_Copy(&destination, &source);  // reuses the destination's block
        benchmark::DoNotOptimize(destination.text);
    }
    Value_Free(&destination);
    Value_Free(&source);
}
BENCHMARK(BM_CopyText);

// Unlike BM_CopyText, the destination starts empty on every pass, so there is no earlier block to
// reuse and the release is timed too.
static void BM_CopyFreeText(benchmark::State& state) {
    ScriptValue source{};
    source.kind = VALUE_STRING;
    source.text = String_Duplicate("a text of some length");
    for (auto _ : state) {
        ScriptValue destination{};
        Value_Copy(&destination, &source);
        Value_Free(&destination);
    }
    Value_Free(&source);
}
BENCHMARK(BM_CopyFreeText);

static void BM_ShareAndFreeArray(benchmark::State& state) {
    ScriptValue array{}, item{};
    item.real = 1;
    // Fills indexes 0 to 99 before timing starts.
    for (int k = 0; k < 100; k++) Value_SetElement(&array, &item, k);
    for (auto _ : state) {
        ScriptValue shared{};
        Value_Copy(&shared, &array);
        // Releases only this pass's copy; the array must stay usable for the next one.
        Value_Free(&shared);
    }
    Value_Free(&array);
}
BENCHMARK(BM_ShareAndFreeArray);

static void BM_RealArithmetic(benchmark::State& state) {
    ScriptValue value{}, result{};
    value.real = 1;
    for (auto _ : state) {
        Value_AddReal(&result, &value, 0.5);
        // Feeds the result back into value, which stays bounded: 1 becomes 1.5 and then 1.4985,
        // and repeated passes settle near 499.5.
        Value_MulReal(&value, &result, 0.999);
        Value_SubInt(&result, &value, 1);
        benchmark::DoNotOptimize(result.real);
    }
}
BENCHMARK(BM_RealArithmetic);

static void BM_TextAppend(benchmark::State& state) {
    for (auto _ : state) {
        StringBuilder builder{nullptr, 0, 0};
        // Sixteen pieces of 6 characters make a text of 96, grown from an empty builder each time.
        for (int k = 0; k < 16; k++) StringBuilder_Append(&builder, "piece ");
        benchmark::DoNotOptimize(builder.text);
        StringBuilder_Free(builder.text);
    }
}
BENCHMARK(BM_TextAppend);

static void BM_TextForm(benchmark::State& state) {
    ScriptValue value{};
    value.real = 1234.5;
    for (auto _ : state) {
        // A new buffer each pass keeps its first allocation in the measurement.
        GrowingText text{nullptr, 0, 0};
        Value_AppendText(&text, &value);
        benchmark::DoNotOptimize(text.base);
        Memory_Free(text.base);
    }
}
BENCHMARK(BM_TextForm);
