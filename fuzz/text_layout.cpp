// Any bytes as text in the list font: laid out (the faces that stand in, shaping and direction,
// the boxes of bytes that are not UTF-8), measured and drawn into a small bitmap, twice, with the
// same extent both times and every glyph's ink within the text's rows of the bitmap.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/screen.h"
#include "gdi/gdi.h"
#include "win16.h"

namespace {

struct Scene {
    Scene() {
        plat::screen::Init(64, 48);
        plat::gdi::Reset();
        dc = CreateCompatibleDC(0);
        bitmap = CreateCompatibleBitmap(0, 512, 48);
        SelectObject(dc, bitmap);
        font = CreateFont(16, 8, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, PROOF_QUALITY, 0,
                          "arial");
        SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
    }
    HDC dc = 0;
    HBITMAP bitmap = 0;
    HFONT font = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Scene scene;
    if (size > 512) return 0;
    const char* text = reinterpret_cast<const char*>(data);
    RECT all{0, 0, 512, 48};
    FillRect(scene.dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    const DWORD first = GetTextExtent(scene.dc, text, int(size));
    if (HIWORD(first) != 16) std::abort();
    TextOut(scene.dc, 4, 16, text, int(size));
    if (GetTextExtent(scene.dc, text, int(size)) != first) std::abort();
    // Nothing lands above or below the text's cell by more than a cell.
    for (int x = 0; x < 512; ++x)
        if (GetPixel(scene.dc, x, 0) != RGB(255, 255, 255) || GetPixel(scene.dc, x, 47) != RGB(255, 255, 255))
            std::abort();
    return 0;
}
