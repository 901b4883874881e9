// Every benchmark program runs in a test area of its own (a home, save areas,
// configuration and caches that are removed at exit), so a benchmark
// never writes into the user's files, also when it is started by hand. The
// area is entered before main, before anything reads the environment.
#include <cstdio>
#include <cstdlib>

#include "tests/support/TestArea.h"

namespace {

struct BenchArea {
    TestArea area;
    BenchArea() {
        if (!TestArea_Enter(&area)) {
            std::fprintf(stderr, "benchmark: no test area could be made; nothing is run\n");
            std::exit(1);
        }
    }
    ~BenchArea() { TestArea_Remove(area); }
};

const BenchArea Area;

}  // namespace
