// The "LISTBOX" class: a single-selection list of text entries, optionally sorted, with a
// vertical scroll bar, mouse and keyboard selection and notifications to its parent.
#pragma once

#include <memory>

#include "controls/listmodel.h"
#include "core/geometry.h"
#include "win16.h"

namespace plat::controls {

struct ListBox {
    ListModel model;
    int sel = -1;    // the selected entry, or -1
    int caret = 0;   // the entry with the focus rectangle; follows the selection
    int top = 0;     // the first entry shown
    int rowHeight = 16;
    int requestedHeight = 0;  // the window height asked for at creation, before fitting rows
    HFONT font = 0;  // 0: the system font
    bool focused = false;
    bool redraw = true;
    bool tracking = false;     // the left button went down in the list and is held
    bool autoScrolling = false;
};

// Entries are drawn this many pixels in from the row's left edge.
constexpr int kListTextMargin = 2;
// While a drag holds the mouse above or below the list, it scrolls one entry per tick.
constexpr UINT kDragScrollTimer = 0xFE02;
constexpr UINT kDragScrollMs = 100;

LRESULT CALLBACK ListBoxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void ForgetListBoxes();

// Shared between the parts of the list box (listbox*.cpp).
ListView ViewOf(HWND hwnd, const ListBox& lb);
Rect RowRect(HWND hwnd, const ListBox& lb, int index);
void InvalidateRow(HWND hwnd, const ListBox& lb, int index);
void InvalidateAll(HWND hwnd, const ListBox& lb);
void UpdateScrollBar(HWND hwnd, const ListBox& lb);
void SetTop(HWND hwnd, ListBox& lb, int top);
// Moves the selection (and the caret) to index (-1 clears it) and scrolls it into view. With
// notify, and LBS_NOTIFY, a change is reported as LBN_SELCHANGE; with evenIfSame also a
// selection of the entry already selected (a mouse press always reports, so that a parent which
// acts on a choice sees a click on the current entry). Returns false when the list box no longer
// exists afterwards.
bool Select(HWND hwnd, ListBox& lb, int index, bool notify, bool evenIfSame = false);

void PaintListBox(HWND hwnd, ListBox& lb);

// Input: mouse, keyboard, focus and the scroll bar.
void OnListButtonDown(HWND hwnd, ListBox& lb, int y, bool doubleClick);
void OnListMouseMove(HWND hwnd, ListBox& lb, int y);
void OnListButtonUp(HWND hwnd, ListBox& lb);
void OnListTimer(HWND hwnd, ListBox& lb, UINT id);
void OnListKeyDown(HWND hwnd, ListBox& lb, int vk);
void OnListChar(HWND hwnd, ListBox& lb, int ch);
void OnListFocus(HWND hwnd, ListBox& lb, bool gained);
void OnListVScroll(HWND hwnd, ListBox& lb, int code, int pos);

}  // namespace plat::controls
