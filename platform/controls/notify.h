// Small helpers the controls share: telling the parent, asking it for colours, fonts.
#pragma once

#include "win16.h"

namespace plat::controls {

// Sends the parent WM_COMMAND with wParam = the control's id and lParam = MAKELONG(hwnd, code).
// Returns whether hwnd still exists afterwards: the parent may destroy it while handling.
bool NotifyParent(HWND hwnd, int code);

// Asks the parent for the colours of a control with WM_CTLCOLOR (lParam = MAKELONG(hwnd,
// type)); the parent sets the DC's text colour and background mode and returns the background
// brush. Without a parent, or when it answers 0, the DC gets the window colours and the brush is
// the window colour's. Brushes made here are released by the object's destructor.
class ControlColors {
public:
    ControlColors(HWND hwnd, HDC hdc, int type);
    ~ControlColors();
    ControlColors(const ControlColors&) = delete;
    ControlColors& operator=(const ControlColors&) = delete;
    HBRUSH Brush() const { return brush_; }

private:
    HBRUSH brush_ = 0;
    HBRUSH owned_ = 0;
};

// The font a control draws with: the one set by WM_SETFONT, or the system font.
HFONT FontOrSystem(HFONT font);
// The cell height (tmHeight) of font on this window's DC.
int FontHeight(HWND hwnd, HFONT font);

// A solid brush of a system colour, deleted when it goes out of scope.
class SysBrush {
public:
    explicit SysBrush(int colorIndex) : brush_(CreateSolidBrush(GetSysColor(colorIndex))) {}
    ~SysBrush() { DeleteObject(brush_); }
    SysBrush(const SysBrush&) = delete;
    SysBrush& operator=(const SysBrush&) = delete;
    operator HBRUSH() const { return brush_; }

private:
    HBRUSH brush_;
};

}  // namespace plat::controls
