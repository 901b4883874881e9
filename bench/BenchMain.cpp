// The benchmark programs' main: Google Benchmark's own, except that a
// benchmark that could not run (SkipWithError: a set-up that failed, a
// check that did not hold) fails the program. Every benchmark still runs;
// the program then names those that could not and exits 1.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Passes every report on to the display reporter the flags choose, noting
// the runs that ended in an error.
class ErrorWatch : public benchmark::BenchmarkReporter {
public:
    explicit ErrorWatch(benchmark::BenchmarkReporter* display) : display_(display) {}

    bool ReportContext(const Context& context) override { return display_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.error_occurred) failed.push_back(run.benchmark_name() + ": " + run.error_message);
        display_->ReportRuns(runs);
    }
    void Finalize() override { display_->Finalize(); }

    std::vector<std::string> failed;

private:
    benchmark::BenchmarkReporter* display_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::unique_ptr<benchmark::BenchmarkReporter> display(benchmark::CreateDefaultDisplayReporter());
    ErrorWatch watch(display.get());
    benchmark::RunSpecifiedBenchmarks(&watch);
    benchmark::Shutdown();
    if (watch.failed.empty()) return 0;
    std::fprintf(stderr, "%zu benchmark(s) could not run:\n", watch.failed.size());
    for (const std::string& line : watch.failed) std::fprintf(stderr, "  %s\n", line.c_str());
    return 1;
}
