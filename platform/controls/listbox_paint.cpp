// Painting of the list box: only the rows inside the update area are drawn, so a list of a
// million entries paints as fast as one of ten.
#include <algorithm>
#include <string_view>

#include "controls/listbox.h"
#include "controls/notify.h"

namespace plat::controls {

namespace {

RECT ToRECT(const Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// A row's text, kept to its row: text cut at the list's edge is what the platform's tip shows
// whole when the pointer rests on it.
void DrawRowText(HDC hdc, const RECT& row, std::string_view text) {
    ExtTextOut(hdc, row.left + kListTextMargin, row.top, ETO_CLIPPED, &row, text.data(),
               static_cast<UINT>(text.size()), nullptr);
}

// The selected row: highlight colours over the full width, whatever the parent chose.
void DrawSelectedRow(HDC hdc, const RECT& row, std::string_view text, HBRUSH highlight) {
    FillRect(hdc, &row, highlight);
    COLORREF oldText = SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    int oldMode = SetBkMode(hdc, TRANSPARENT);
    DrawRowText(hdc, row, text);
    SetBkMode(hdc, oldMode);
    SetTextColor(hdc, oldText);
}

void DrawRows(HWND hwnd, const ListBox& lb, HDC hdc, const RECT& area) {
    ListView view = ViewOf(hwnd, lb);
    if (view.count == 0) return;
    int first = lb.top + std::max(0, area.top) / lb.rowHeight;
    int last = std::min(view.count - 1, lb.top + std::max(0, area.bottom - 1) / lb.rowHeight);
    SysBrush highlight(COLOR_HIGHLIGHT);
    for (int i = first; i <= last; ++i) {
        RECT row = ToRECT(RowRect(hwnd, lb, i));
        std::string_view text = lb.model.Text(i);
        if (i == lb.sel) {
            DrawSelectedRow(hdc, row, text, highlight);
        } else {
            DrawRowText(hdc, row, text);
        }
    }
}

}  // namespace

void PaintListBox(HWND hwnd, ListBox& lb) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (!hdc) return;
    {
        ControlColors colors(hwnd, hdc, CTLCOLOR_LISTBOX);
        if (!IsWindow(hwnd)) return;
        HGDIOBJ oldFont = SelectObject(hdc, FontOrSystem(lb.font));
        FillRect(hdc, &ps.rcPaint, colors.Brush());
        DrawRows(hwnd, lb, hdc, ps.rcPaint);
        // An empty list shows its focus mark where the first entry would be.
        if (lb.focused) {
            RECT caret = ToRECT(RowRect(hwnd, lb, lb.caret));
            DrawFocusRect(hdc, &caret);
        }
        SelectObject(hdc, oldFont);
    }
    EndPaint(hwnd, &ps);
}

}  // namespace plat::controls
