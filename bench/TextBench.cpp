// Text on the null device (the runner's own work): a paragraph wrapped and
// drawn with the default font, the same measured, and a line of a font file
// through FreeType's glyph cache once its glyphs are in their cells.
#include <benchmark/benchmark.h>

#include "Files/Font/Font_Class.h"
#include "Files/Font/Font_Main.h"
#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_NullDevice.h"
#include "Files/Graphics/Graphics_Text.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/IO/LoadSave.h"

namespace {

const char* const PARAGRAPH =
    "The lantern flickers as you step into the cellar. Something moves between the barrels, "
    "and the smell of damp earth fills the air.#Press E to light a glowstick.";

IRenderDevice* MakeNullDevice(PlatformWindow*, uint32_t, uint32_t, const PresentParameters& parameters) {
    return new NullDevice(parameters);
}

bool StartDisplay() {
    static bool started = false;
    if (started) return true;
    GR_SetDeviceFactory(MakeNullDevice);
    GR_SetGameSize(640, 480);
    started = GR_D3D_Init(nullptr, 640, 480, 0);
    Texture_ResetSlots();
    Font_Init();
    return started;
}

void BM_DrawWrappedParagraph(benchmark::State& state) {
    if (!StartDisplay()) return state.SkipWithError("no device");
    Draw_SetFont(-1);
    for (auto _ : state) {
        Text_Draw(10, 10, PARAGRAPH, -1, 300);
        Batch_Flush();
        Batch_EndFrame();
    }
}
BENCHMARK(BM_DrawWrappedParagraph);

void BM_MeasureWrappedParagraph(benchmark::State& state) {
    if (!StartDisplay()) return state.SkipWithError("no device");
    Draw_SetFont(-1);
    for (auto _ : state) benchmark::DoNotOptimize(Text_Height(PARAGRAPH, -1, 300));
}
BENCHMARK(BM_MeasureWrappedParagraph);

// The line's font is DejaVu Sans from the system's fonts (fonts-dejavu-core);
// a file that is missing or does not load would leave a font without glyphs
// and time nothing worth timing, so the benchmark refuses to run then.
void BM_DrawFreeTypeLine(benchmark::State& state) {
    if (!StartDisplay()) return state.SkipWithError("no device");
    LoadSave_SetBundleDirectory("/usr/share/fonts/truetype/dejavu/");
    static int32_t font = Font_Add("DejaVuSans.ttf", 16, false, false, 32, 127);
    CFontHN* loaded = Font_Get(font);
    if (!loaded || !loaded->FindGlyph('H'))
        return state.SkipWithError("DejaVuSans.ttf did not load from /usr/share/fonts/truetype/dejavu/");
    Draw_SetFont(font);
    for (auto _ : state) {
        Text_Draw(10, 10, "Health 100  Ammo 24/120  Research 3", -1, -1);
        Batch_Flush();
        Batch_EndFrame();
    }
}
BENCHMARK(BM_DrawFreeTypeLine);

}  // namespace
