// List box benchmarks: filling a sorted list box with a directory-sized batch of names in one
// step (as LB_DIR does), and painting and scrolling a page of a list of a million entries, which
// should cost what a page of a short list costs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "controls/controls.h"
#include "gdi/fonts.h"
#include "host/headless/headless.h"
#include "runtime/runtime.h"
#include "win16.h"

namespace {

// Names shaped like a real directory's: shared prefixes, mixed case, a few extensions.
std::vector<std::string> MakeNames(size_t count) {
    static const char* kExt[] = {".txt", ".EXE", ".c", ".h", ".dat", ""};
    std::mt19937 random(7);
    std::vector<std::string> names;
    names.reserve(count);
    char buf[64];
    for (size_t i = 0; i < count; ++i) {
        unsigned r = random();
        std::snprintf(buf, sizeof buf, "%s%07u%s", (r & 1) ? "File" : "img_", r % 10000000u,
                      kExt[r % 6]);
        names.emplace_back(buf);
    }
    return names;
}

// Names in Japanese and Chinese, as long in characters as MakeNames's: every character but the
// extension is one the list font lacks, drawn from the face that has it.
std::vector<std::string> MakeCjkNames(size_t count) {
    static const char* kExt[] = {".txt", ".EXE", ".c", ".h", ".dat", ""};
    std::mt19937 random(7);
    std::vector<std::string> names;
    names.reserve(count);
    auto append = [](std::string* s, char32_t cp) {
        s->push_back(char(0xE0 | (cp >> 12)));
        s->push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        s->push_back(char(0x80 | (cp & 0x3F)));
    };
    for (size_t i = 0; i < count; ++i) {
        unsigned r = random();
        std::string name;
        for (int k = 0; k < 11; ++k) {
            unsigned c = random();
            // Half kana, half the commonest ideographs.
            append(&name, (c & 1) ? char32_t(0x30A2 + c % 80) : char32_t(0x4E00 + c % 3000));
        }
        name += kExt[r % 6];
        names.push_back(std::move(name));
    }
    return names;
}

// One platform, one parent and one sorted list box shared by all benchmarks.
struct Scene {
    Scene() {
        plat::StartPlatform(std::make_unique<plat::host::HeadlessBackend>(), 800, 600);
        parent = CreateWindow("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, 0, 0, 0,
                              nullptr);
        list = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_SORT |
                                               LBS_NOTIFY,
                            10, 10, 115, 199, parent, 0, 0, nullptr);
        cjkList = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_SORT |
                                                  LBS_NOTIFY,
                               150, 10, 115, 199, parent, 0, 0, nullptr);
        // The list font, as the program makes it.
        HFONT font = CreateFont(16, 8, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                                PROOF_QUALITY, 0, "arial");
        SendMessage(list, WM_SETFONT, WPARAM(font), 0);
        SendMessage(cjkList, WM_SETFONT, WPARAM(font), 0);
    }
    HWND parent = 0;
    HWND list = 0;
    HWND cjkList = 0;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_BulkFillSorted(benchmark::State& state) {
    Scene& scene = TheScene();
    const std::vector<std::string> names = MakeNames(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        SendMessage(scene.list, LB_RESETCONTENT, 0, 0);
        std::vector<std::string> batch = names;
        state.ResumeTiming();
        plat::controls::ListBoxAddMany(scene.list, std::move(batch));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BulkFillSorted)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// One LB_ADDSTRING at a time into a sorted list, in the shuffled order of the names: each
// insertion moves one block of entries, so the cost per entry grows with log n, not with n.
void BM_AddStringSorted(benchmark::State& state) {
    Scene& scene = TheScene();
    const std::vector<std::string> names = MakeNames(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        SendMessage(scene.list, LB_RESETCONTENT, 0, 0);
        state.ResumeTiming();
        for (const std::string& name : names)
            SendMessage(scene.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddStringSorted)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void FillMillion(const Scene& scene) {
    if (SendMessage(scene.list, LB_GETCOUNT, 0, 0) == 1000000) return;
    SendMessage(scene.list, LB_RESETCONTENT, 0, 0);
    plat::controls::ListBoxAddMany(scene.list, MakeNames(1000000));
    SendMessage(scene.list, LB_SETCURSEL, 3, 0);
}

void FillMillionCjk(const Scene& scene) {
    if (SendMessage(scene.cjkList, LB_GETCOUNT, 0, 0) == 1000000) return;
    plat::controls::ListBoxAddMany(scene.cjkList, MakeCjkNames(1000000));
    SendMessage(scene.cjkList, LB_SETCURSEL, 3, 0);
}

// A page of ASCII names (0) or of CJK names (1), which the list font lacks: once the first
// page has found their faces, a page costs what a page of ASCII costs.
void BM_PaintPageOfMillion(benchmark::State& state) {
    Scene& scene = TheScene();
    HWND list = state.range(0) ? scene.cjkList : scene.list;
    state.range(0) ? FillMillionCjk(scene) : FillMillion(scene);
    const int rankings = plat::gdi::FallbackRankings();
    for (auto _ : state) {
        InvalidateRect(list, nullptr, FALSE);
        UpdateWindow(list);
    }
    state.counters["rankings"] = plat::gdi::FallbackRankings() - rankings;
}
BENCHMARK(BM_PaintPageOfMillion)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What a face's first missing character costs: fontconfig ranks the other faces for it, the face
// that has it is opened and sized, its glyph rendered. Each round is a font of its own size.
void BM_FirstFallbackCharacter(benchmark::State& state) {
    Scene& scene = TheScene();
    HDC dc = GetDC(scene.parent);
    int round = 0;
    for (auto _ : state) {
        HFONT font = CreateFont(17 + round % 100, round / 100, 0, 0, FW_NORMAL, 0, 0, 0,
                                DEFAULT_CHARSET, 0, 0, PROOF_QUALITY, 0, "arial");
        ++round;
        HGDIOBJ old = SelectObject(dc, font);
        TextOut(dc, 0, 0, "\xe6\x97\xa5", 3);
        SelectObject(dc, old);
        DeleteObject(font);
    }
    ReleaseDC(scene.parent, dc);
}
BENCHMARK(BM_FirstFallbackCharacter)->Unit(benchmark::kMicrosecond);

// The same, once, as the first of the process: fontconfig reads the character sets of every
// installed face for it. Only the first when run alone
// (--benchmark_filter=BM_FirstFallbackOfTheProcess).
void BM_FirstFallbackOfTheProcess(benchmark::State& state) {
    Scene& scene = TheScene();
    HDC dc = GetDC(scene.parent);
    HFONT font = CreateFont(16, 8, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, PROOF_QUALITY,
                            0, "arial");
    HGDIOBJ old = SelectObject(dc, font);
    TextOut(dc, 0, 0, "ASCII", 5);  // the face itself, found and sized outside the timing
    for (auto _ : state) TextOut(dc, 0, 0, "\xe6\x97\xa5", 3);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(scene.parent, dc);
}
BENCHMARK(BM_FirstFallbackOfTheProcess)->Iterations(1)->Unit(benchmark::kMicrosecond);

void BM_ScrollPageOfMillion(benchmark::State& state) {
    Scene& scene = TheScene();
    FillMillion(scene);
    for (auto _ : state) {
        SendMessage(scene.list, WM_VSCROLL, SB_PAGEDOWN, 0);
        UpdateWindow(scene.list);
    }
}
BENCHMARK(BM_ScrollPageOfMillion)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
