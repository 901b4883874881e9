// A benchmark program on the benchmarks' own main: one benchmark that runs,
// and one whose set-up is refused, which must fail the program's run.
#include <benchmark/benchmark.h>

namespace {

void BM_Runs(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
}
BENCHMARK(BM_Runs)->Iterations(10);

void BM_Refused(benchmark::State& state) { state.SkipWithError("the set-up was refused"); }
BENCHMARK(BM_Refused);

}  // namespace
