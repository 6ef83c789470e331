// Presenting the screen: a full repaint of an 800 x 600 screen and a small change, through the
// headless backend and, when a display is at hand, through the SDL one. Presenting copies only
// the changed rectangles, so the small change costs a small fraction of the repaint; the
// presented_px counter shows how many pixels each present copied.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "core/screen.h"
#include "host/headless/headless.h"
#include "host/sdl/sdl.h"

namespace {

using plat::Rect;

constexpr int kWidth = 800, kHeight = 600;
constexpr Rect kSmallChange{300, 200, 320, 216};  // 20 x 16: a caret or a list row's text

// Paints r in a colour that changes each time, so no present ever sees an unchanged picture.
void Paint(const Rect& r, plat::Pixel& colour) {
    colour = (colour + 0x010203) & 0xFFFFFF;
    plat::screen::Pixels().Fill(r, colour);
    plat::screen::MarkDirty(r);
}

void Repaint(benchmark::State& state, plat::host::Backend& backend, const Rect& area) {
    plat::Pixel colour = 0;
    long dirty_pixels = 0;
    for (auto _ : state) {
        Paint(area, colour);
        std::vector<Rect> dirty = plat::screen::TakeDirty();
        for (const Rect& r : dirty) dirty_pixels += long(r.Width()) * r.Height();
        backend.Present(plat::screen::Pixels(), dirty);
    }
    state.counters["presented_px"] =
        benchmark::Counter(double(dirty_pixels), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(int64_t(dirty_pixels));
}

void Headless(benchmark::State& state, const Rect& area) {
    plat::screen::Init(kWidth, kHeight);
    plat::host::HeadlessBackend backend;
    backend.Open(kWidth, kHeight, nullptr);
    backend.Present(plat::screen::Pixels(), plat::screen::TakeDirty());
    backend.ClearPresentCounts();
    Repaint(state, backend, area);
    // What the backend itself copied, which must match what was marked.
    state.counters["copied_px"] =
        benchmark::Counter(double(backend.PresentedPixels()), benchmark::Counter::kAvgIterations);
}

void Sdl(benchmark::State& state, const Rect& area) {
    plat::screen::Init(kWidth, kHeight);
    std::unique_ptr<plat::host::Backend> backend = plat::CreateSdlBackend(1);
    std::string error;
    if (!backend->Open(kWidth, kHeight, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    backend->Present(plat::screen::Pixels(), plat::screen::TakeDirty());
    Repaint(state, *backend, area);
    backend->Close(0);
}

void BM_HeadlessFullRepaint(benchmark::State& state) { Headless(state, {0, 0, kWidth, kHeight}); }
void BM_HeadlessSmallChange(benchmark::State& state) { Headless(state, kSmallChange); }
void BM_SdlFullRepaint(benchmark::State& state) { Sdl(state, {0, 0, kWidth, kHeight}); }
void BM_SdlSmallChange(benchmark::State& state) { Sdl(state, kSmallChange); }

BENCHMARK(BM_HeadlessFullRepaint);
BENCHMARK(BM_HeadlessSmallChange);

// The SDL cases need a display (Xvfb will do); without one they are left out.
const bool sdl_registered = [] {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    benchmark::RegisterBenchmark("BM_SdlFullRepaint", BM_SdlFullRepaint);
    benchmark::RegisterBenchmark("BM_SdlSmallChange", BM_SdlSmallChange);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
