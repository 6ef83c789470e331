// The "BUTTON" class: push buttons drawn as Windows 3.1 draws them, and owner-drawn buttons that
// their parent paints on WM_DRAWITEM.
#pragma once

#include "win16.h"

namespace plat::controls {

LRESULT CALLBACK ButtonWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void ForgetButtons();

// What a push button looks like at one moment.
struct PushButtonLook {
    bool isDefault = false;
    bool pushed = false;
    bool focused = false;
    bool disabled = false;
};

// Paints a push button filling client (from (0, 0)) through hdc, with background the brush
// that shows in its rounded-off corners. The DC's font is the one the text is drawn in.
void PaintPushButton(HDC hdc, const RECT& client, const char* text, const PushButtonLook& look,
                     HBRUSH background);

}  // namespace plat::controls
