// The look of a push button: a black frame with its corner pixels cut off (a second, inner frame
// for the default button), a face with a two-pixel bevel (white at the top and left, dark grey at
// the bottom and right; pressed, a one-pixel dark grey line at the top and left only), and the
// caption centred on it with its mnemonic underlined, inside a dotted focus rectangle while the
// button has the focus.
#include <initializer_list>

#include "controls/button.h"
#include "controls/notify.h"

namespace plat::controls {

namespace {

void Fill(HDC hdc, int left, int top, int right, int bottom, HBRUSH brush) {
    if (right <= left || bottom <= top) return;
    RECT r{left, top, right, bottom};
    FillRect(hdc, &r, brush);
}

void DrawFrame(HDC hdc, const RECT& c, bool isDefault, HBRUSH background) {
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    for (POINT p : {POINT{c.left, c.top}, POINT{c.right - 1, c.top}, POINT{c.left, c.bottom - 1},
                    POINT{c.right - 1, c.bottom - 1}}) {
        Fill(hdc, p.x, p.y, p.x + 1, p.y + 1, background);
    }
    Fill(hdc, c.left + 1, c.top, c.right - 1, c.top + 1, black);
    Fill(hdc, c.left + 1, c.bottom - 1, c.right - 1, c.bottom, black);
    Fill(hdc, c.left, c.top + 1, c.left + 1, c.bottom - 1, black);
    Fill(hdc, c.right - 1, c.top + 1, c.right, c.bottom - 1, black);
    if (!isDefault) return;
    RECT in{c.left + 1, c.top + 1, c.right - 1, c.bottom - 1};
    FrameRect(hdc, &in, black);
}

void DrawFace(HDC hdc, const RECT& f, bool pushed) {
    SysBrush face(COLOR_BTNFACE), shadow(COLOR_BTNSHADOW), light(COLOR_BTNHIGHLIGHT);
    FillRect(hdc, &f, face);
    if (pushed) {
        Fill(hdc, f.left, f.top, f.right, f.top + 1, shadow);
        Fill(hdc, f.left, f.top, f.left + 1, f.bottom, shadow);
        return;
    }
    for (int k = 0; k < 2; ++k) {
        Fill(hdc, f.left, f.top + k, f.right - 1 - k, f.top + k + 1, light);
        Fill(hdc, f.left + k, f.top, f.left + k + 1, f.bottom - 1 - k, light);
        Fill(hdc, f.left + k, f.bottom - 1 - k, f.right, f.bottom - k, shadow);
        Fill(hdc, f.right - 1 - k, f.top + k, f.right - k, f.bottom, shadow);
    }
}

// A pressed button's caption and focus rectangle move right and down by this much, as the face
// seems to sink under its flattened bevel.
constexpr int kPressedShift = 2;

void DrawCaption(HDC hdc, const RECT& c, const char* text, const PushButtonLook& look) {
    const char* caption = text ? text : "";
    RECT extent{0, 0, 0, 0};
    DrawText(hdc, caption, -1, &extent, DT_SINGLELINE | DT_CALCRECT);
    const int shift = look.pushed ? kPressedShift : 0;
    const int x = (c.right - c.left - extent.right) / 2 + shift;
    const int y = (c.bottom - c.top - extent.bottom) / 2 + shift;
    // Grey text would vanish on the grey face; a disabled caption is drawn in the shadow colour.
    COLORREF oldText =
        SetTextColor(hdc, GetSysColor(look.disabled ? COLOR_BTNSHADOW : COLOR_BTNTEXT));
    int oldMode = SetBkMode(hdc, TRANSPARENT);
    RECT at{x, y, x + extent.right, y + extent.bottom};
    DrawText(hdc, caption, -1, &at, DT_SINGLELINE | DT_NOCLIP);
    SetBkMode(hdc, oldMode);
    SetTextColor(hdc, oldText);
    if (look.focused && extent.right > 0) {
        RECT focus{x - 1, y, x + extent.right + 1, y + extent.bottom};
        DrawFocusRect(hdc, &focus);
    }
}

}  // namespace

void PaintPushButton(HDC hdc, const RECT& client, const char* text, const PushButtonLook& look,
                     HBRUSH background) {
    if (client.right - client.left < 2 || client.bottom - client.top < 2) return;
    DrawFrame(hdc, client, look.isDefault, background);
    int border = look.isDefault ? 2 : 1;
    RECT face{client.left + border, client.top + border, client.right - border,
              client.bottom - border};
    if (face.right > face.left && face.bottom > face.top) DrawFace(hdc, face, look.pushed);
    DrawCaption(hdc, client, text, look);
}

}  // namespace plat::controls
