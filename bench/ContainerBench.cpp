// Building and loading a container of 1,000 sprites (two frames each, 16 to
// 128 pixels a side) on 2048x2048 texture pages: the chunks walked from
// memory, and the whole container loaded from a file by the runner's real
// chunk readers, its texture pages decoded into textures (on the null
// device).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "Files/Base/Console_Class.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_NullDevice.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Runner/Runner_Load.h"
#include "tools/builder/Builder_Build.h"

namespace {

// Swallows the loader's progress lines while it is measured.
class QuietConsole : public tagIConsole {
public:
    void OutputV(const char*, va_list) override {}
};

// The sprites come from one fixed sequence, so the content is the same in every run and figures
// can be compared. Each sprite draws its width, its height and then two colour values a frame;
// adding, dropping or reordering a draw changes all the sprites after it.
Content ThousandSprites() {
    Content c;
    c.game.pageSize = 2048;
    uint32_t seed = 2101988;
    auto next = [&seed](int32_t range) {
        seed = seed * 1103515245u + 12345u;
        // Gives 0 to range - 1, from the upper half of the state, whose bits vary better than the
        // low ones. With a range of 113, a side becomes 16 + 0 to 16 + 112, that is 16 to 128.
        return static_cast<int32_t>((seed >> 16) % static_cast<uint32_t>(range));
    };
    for (int i = 0; i < 1000; i++) {
        SpriteDef s;
        char name[32];
        std::snprintf(name, sizeof name, "spr_bench_%04d", i);
        s.name = name;
        s.index = i;
        s.width = 16 + next(113);
        s.height = 16 + next(113);
        s.originX = s.width / 2;
        s.originY = s.height - 1;
        // Every eighth sprite (0, 8, up to 992) is precise, 125 in all, and these alone ask for a
        // mask, shared by their frames.
        s.precise = i % 8 == 0;
        s.masks = s.precise ? MaskMode::Shared : MaskMode::None;
        for (int f = 0; f < 2; f++) {
            PictureDef frame;
            DrawOp body;
            body.kind = DrawOp::Rect;
            // The first value is 1 in frame 0 and 2 in frame 1, so the two frames of a sprite are
            // never drawn by identical operations, even if their colours should agree.
            body.v[0] = 1 + f;
            body.v[1] = 2;
            body.v[2] = s.width - 3;
            body.v[3] = s.height - 3;
            body.colour = Colour{static_cast<uint8_t>(next(256)), static_cast<uint8_t>(next(256)), 96, 255};
            DrawOp head;
            head.kind = DrawOp::Circle;
            head.v[0] = s.width / 2;
            head.v[1] = s.height / 3;
            head.v[2] = s.width / 4;
            head.colour = Colour{240, 220, 200, 255};
            frame.ops = {body, head};
            s.frames.push_back(frame);
        }
        c.sprites.push_back(s);
    }
    return c;
}

// Made at the first call and kept until the program ends, so the reference stays valid and all the
// benchmarks here work on the same content.
const Content& Sprites() {
    static const Content content = ThousandSprites();
    return content;
}

// Built once, at the first call. Both loading benchmarks call this ahead of their loops, which
// keeps the building out of their times.
const BuildOutput& Built() {
    static BuildOutput output = [] {
        BuildOutput out;
        BuildDiagnostics diag;
        Build_Container(Sprites(), &out, diag);
        return out;
    }();
    return output;
}

// What a sprite reader does with the chunk: every record, its frames' page
// entries looked up by offset.
int32_t frames_seen = 0;
bool WalkSprites(const FormReader& chunk) {
    FormList list = chunk.List(0, "SPRT list");
    for (uint32_t i = 0; i < list.count; i++) {
        FormReader record = chunk.From(list.Offset(i), "sprite");
        benchmark::DoNotOptimize(record.Text(0));
        // The frame count is at byte 56 of a record and the offsets of the page entries follow
        // from byte 60, four bytes each: frame 0 at 60, frame 1 at 64.
        uint32_t frames = record.U32(56);
        for (uint32_t f = 0; f < frames; f++) {
            frames_seen += Form_PageEntries().Find(record.U32(60 + 4 * f)) ? 1 : 0;
        }
    }
    return chunk.Ok();
}

void BM_BuildThousandSprites(benchmark::State& state) {
    // Declared outside the loop so that the counters below can read the last build.
    BuildOutput out;
    for (auto _ : state) {
        BuildDiagnostics diag;
        if (!Build_Container(Sprites(), &out, diag)) state.SkipWithError(diag.Text().c_str());
    }
    state.counters["pages"] = out.pageCount;
    state.counters["entries"] = out.pageEntryCount;
    state.counters["MB"] = static_cast<double>(out.container.size()) / 1e6;
}
BENCHMARK(BM_BuildThousandSprites)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadThousandSprites(benchmark::State& state) {
    const BuildOutput& built = Built();
    QuietConsole quiet;
    // `quiet` lives on this function's stack, so the saved console has to be put back before the
    // return; otherwise Console_Debug would point at a dead object.
    tagIConsole* saved = Console_Debug;
    Console_Debug = &quiet;
    Form_RegisterChunkReader(Form_Tag("SPRT"), WalkSprites, nullptr);
    for (auto _ : state) {
        // Counted afresh in each pass: the check below wants exactly 2000 (1,000 sprites of two
        // frames), and a second pass would otherwise reach 4000.
        frames_seen = 0;
        bool ok = RunnerLoadGame_FromMemory(built.container.data(), static_cast<uint32_t>(built.container.size()),
                                            "bench.hgd") &&
                  Form_PreLoad() && LoadGameData();
        if (!ok || frames_seen != 2000) state.SkipWithError(Form_LoadError().c_str());
    }
    Form_Unload();
    // The readers outlast this function, so WalkSprites is dropped here, before another benchmark
    // registers readers of its own.
    Form_ClearChunkReaders();
    Console_Debug = saved;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(built.container.size()));
}
BENCHMARK(BM_LoadThousandSprites)->Unit(benchmark::kMillisecond);

// The window and the size go unused: a null device is made from the presentation parameters alone,
// and the load below passes no window.
IRenderDevice* MakeNullDevice(PlatformWindow*, uint32_t, uint32_t, const PresentParameters& parameters) {
    return new NullDevice(parameters);
}

void BM_LoadContainerFileNullDevice(benchmark::State& state) {
    const BuildOutput& built = Built();
    // A writable array, not a pointer to a literal, because mkstemp replaces the X's in place.
    // Afterwards it holds the real name, which the loader and unlink use.
    char path[] = "/tmp/hollin-container-XXXXXX";
    int descriptor = mkstemp(path);
    // A negative descriptor ends the test before write is tried. A short write counts as a failure
    // too, since a truncated container would not be the one to measure.
    if (descriptor < 0 || write(descriptor, built.container.data(), built.container.size()) !=
                              static_cast<ssize_t>(built.container.size())) {
        state.SkipWithError("cannot write the container file");
        if (descriptor >= 0) close(descriptor);
        return;
    }
    close(descriptor);
    QuietConsole quiet;
    tagIConsole* saved = Console_Debug;
    Console_Debug = &quiet;
    // The chunk readers and the device factory must be in place before the loop: loading uses the
    // first, GR_D3D_Init the second.
    Startup_RegisterModules();
    GR_SetDeviceFactory(MakeNullDevice);
    for (auto _ : state) {
        // The order matters: the device has to exist before LoadGameData, which makes textures on
        // it. The first step that fails stops the rest.
        bool ok = RunnerLoadGame(path) && Form_PreLoad() && GR_D3D_Init(nullptr, 640, 480, 0) && LoadGameData();
        if (!ok) {
            state.SkipWithError(Form_LoadError().c_str());
            break;
        }
        state.PauseTiming();
        // Takes the loaded game down with the clock stopped, so each pass starts from an unloaded
        // state and only loading is timed.
        Startup_Shutdown();
        state.ResumeTiming();
    }
    GR_SetDeviceFactory(nullptr);
    Form_ClearChunkReaders();
    Console_Debug = saved;
    unlink(path);
    state.counters["pages"] = built.pageCount;
    // The rate is in bytes of the container file, not of the decoded pixels.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(built.container.size()));
}
BENCHMARK(BM_LoadContainerFileNullDevice)->Unit(benchmark::kMillisecond);

}  // namespace
