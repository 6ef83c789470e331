// The list box's window procedure, its content messages and the view it keeps.
#include "controls/listbox.h"

#include <algorithm>
#include <cstring>

#include "controls/controls.h"
#include "controls/notify.h"
#include "controls/window_data.h"
#include "dos/dos.h"
#include "kernel/kernel.h"

namespace plat::controls {

namespace {

// One store serves every list box, built on first use. ListBoxWndProc and ListBoxAddMany look up a
// window's state here by its handle.
WindowData<ListBox>& Boxes() {
    static WindowData<ListBox> boxes;
    return boxes;
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

// An index in wParam, a signed 32-bit number: (WPARAM)-1 is -1.
int IndexParam(WPARAM w) { return static_cast<int>(static_cast<int32_t>(w)); }

int ClientHeight(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    return rc.bottom - rc.top;
}

// The scroll bar's position is limited to what a thumb message can carry; longer lists scale
// their top index onto it.
constexpr int kMaxScrollPos = 32767;

// The product is taken in 64 bits because it outgrows an int. With maxTop 100000, top 50000 gives
// 50000 * 32767 / 100000 = 16383.
int ScrollPosForTop(int top, int maxTop) {
    if (maxTop <= kMaxScrollPos) return top;
    return static_cast<int>(int64_t(top) * kMaxScrollPos / maxTop);
}

// The inverse of ScrollPosForTop, rounded to the nearest entry. In a scaled list several tops
// share one position, so the way back is close but not exact: with maxTop 100000, position 16383
// gives 49998, not 50000. Both ends are exact: 0 gives 0 and 32767 gives maxTop.
int TopForScrollPos(int pos, int maxTop) {
    if (maxTop <= kMaxScrollPos) return pos;
    return static_cast<int>((int64_t(pos) * maxTop + kMaxScrollPos / 2) / kMaxScrollPos);
}

// Without LBS_NOINTEGRALHEIGHT the list is as many whole rows high as fit in the height asked for
// at creation: the part of a row at its bottom goes. A new font fits it again to its rows.
void FitWholeRows(HWND hwnd, const ListBox& lb) {
    if (StyleOf(hwnd) & LBS_NOINTEGRALHEIGHT) return;
    RECT wr;
    GetWindowRect(hwnd, &wr);
    const int windowHeight = wr.bottom - wr.top;
    // What the window has beyond its client area. It is taken off before rows are counted and
    // added back afterwards.
    const int frame = windowHeight - ClientHeight(hwnd);
    // Starts from the height asked for at creation, not the present one; otherwise each change of
    // font would cut a little more off the window.
    const int wanted = lb.requestedHeight - frame;
    // A window too low for even one row keeps its size rather than shrinking to nothing.
    if (wanted < lb.rowHeight) return;
    // With 100 asked for, a frame of 2 and rows of 16, wanted is 98, the 2 left over go, and the
    // window becomes 96 + 2 = 98 high.
    const int fitted = wanted - wanted % lb.rowHeight + frame;
    if (fitted == windowHeight) return;
    SetWindowPos(hwnd, 0, 0, 0, wr.right - wr.left, fitted, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// After entries came or went: the selection and caret keep pointing at their entries, the view
// stays within the list.
// With nothing selected the caret keeps its place.
void AfterInsert(HWND hwnd, ListBox& lb, int index) {
    // An entry put in at or before the selected one pushes it down: with sel 3, an insertion at 3
    // makes it 4. A sel of -1 is below any index and stays. The top needs no clamping, since a
    // longer list never lowers MaxTop.
    if (lb.sel >= index) ++lb.sel;
    if (lb.sel >= 0) lb.caret = lb.sel;
    UpdateScrollBar(hwnd, lb);
    InvalidateAll(hwnd, lb);
}

// Callers adjust sel and caret for what they did to the entries first; this only forces them and
// the top back into range before the bar and the rows are brought up to date.
void AfterContentChange(HWND hwnd, ListBox& lb) {
    int count = lb.model.Count();
    if (lb.sel >= count) lb.sel = -1;
    // The inner max keeps the upper bound from falling to -1 in an empty list, where the caret
    // rests at 0.
    lb.caret = std::clamp(lb.caret, 0, std::max(0, count - 1));
    lb.top = ViewOf(hwnd, lb).ClampTop(lb.top);
    UpdateScrollBar(hwnd, lb);
    InvalidateAll(hwnd, lb);
}

// With sorted the model picks the place and insertAt is ignored.
LRESULT AddString(HWND hwnd, ListBox& lb, const char* text, int insertAt, bool sorted) {
    if (!text) text = "";
    int index = sorted ? lb.model.AddSorted(text) : lb.model.Insert(insertAt, text);
    // kNoRoom is negative too, so it must be tested before the general failure below, or a full
    // store would be reported as a bad index.
    if (index == ListModel::kNoRoom) return LB_ERRSPACE;
    if (index < 0) return LB_ERR;
    AfterInsert(hwnd, lb, index);
    return index;
}

LRESULT DeleteString(HWND hwnd, ListBox& lb, int index) {
    if (!lb.model.Erase(index)) return LB_ERR;
    // With entry 5 selected, deleting 2 moves the selection to 4, and deleting 5 clears it. In the
    // second case the caret keeps its index, and so lands on the entry that followed, or on the
    // new last one once AfterContentChange has clamped it.
    if (lb.sel == index) lb.sel = -1;
    else if (lb.sel > index) --lb.sel;
    if (lb.sel >= 0) lb.caret = lb.sel;
    AfterContentChange(hwnd, lb);
    return lb.model.Count();
}

void ResetContent(HWND hwnd, ListBox& lb) {
    lb.model.Clear();
    lb.sel = -1;
    lb.caret = 0;
    lb.top = 0;
    AfterContentChange(hwnd, lb);
}

LRESULT AddMany(HWND hwnd, ListBox& lb, kernel::TextList texts) {
    // An empty batch, such as a directory listing without a match, leaves the list and its view
    // untouched.
    if (texts.Count() == 0) return LB_ERR;
    // The model itself moves lb.sel to where its entry ends up: a sorted merge can put any number
    // of new entries before it, so the single step of AfterInsert would not do.
    int last = lb.model.AddBatch(std::move(texts), (StyleOf(hwnd) & LBS_SORT) != 0, &lb.sel);
    // Unlike after a single insertion, the caret goes back to the first entry when nothing is
    // selected.
    lb.caret = lb.sel >= 0 ? lb.sel : 0;
    AfterContentChange(hwnd, lb);
    return last;
}

// The listing is added to the entries already there; a sender that wants only the listing resets
// the content first.
LRESULT Dir(HWND hwnd, ListBox& lb, UINT mask, const char* pattern) {
    kernel::TextList entries;
    dos::ListForListBox(pattern ? pattern : "*.*", mask, &entries);
    return AddMany(hwnd, lb, std::move(entries));
}

// The buffer must hold the text and its terminator, as the message carries no size. The length
// returned leaves the terminator out; a null buffer asks for the length alone.
LRESULT GetText(const ListBox& lb, int index, char* buffer) {
    if (!lb.model.Valid(index)) return LB_ERR;
    std::string_view text = lb.model.Text(index);
    if (buffer) {
        std::memcpy(buffer, text.data(), text.size());
        buffer[text.size()] = '\0';
    }
    return static_cast<LRESULT>(text.size());
}

LRESULT SelectString(HWND hwnd, ListBox& lb, int start, const char* prefix) {
    int found = lb.model.FindPrefix(start, prefix ? prefix : "");
    if (found < 0) return LB_ERR;
    // Selections made by message do not notify the parent; the input handlers are the ones that
    // pass true.
    Select(hwnd, lb, found, false);
    return found;
}

// An index of -1 clears the selection and is also returned, so that success has the same value as
// LB_ERR.
LRESULT SetCurSel(HWND hwnd, ListBox& lb, int index) {
    if (index != -1 && !lb.model.Valid(index)) return LB_ERR;
    Select(hwnd, lb, index, false);
    return index;
}

LRESULT SetTopIndex(HWND hwnd, ListBox& lb, int index) {
    if (!lb.model.Valid(index)) return LB_ERR;
    // SetTop clamps, so a valid index near the end may not become the top: with 10 entries and 4
    // whole rows, asking for 8 gives 6, and the answer is still 0.
    SetTop(hwnd, lb, index);
    return 0;
}

// An entry scrolled out of view still gets a rectangle, outside the client area: with top 5 and
// rows of 16, entry 3 begins at -32.
LRESULT GetItemRect(HWND hwnd, const ListBox& lb, int index, RECT* out) {
    if (!lb.model.Valid(index) || !out) return LB_ERR;
    Rect r = RowRect(hwnd, lb, index);
    *out = RECT{r.left, r.top, r.right, r.bottom};
    return 0;
}

void SetFont(HWND hwnd, ListBox& lb, HFONT font, bool redraw) {
    lb.font = font;
    // The row height comes first, because the fitting, the clamping and the scroll bar all count
    // rows with it.
    lb.rowHeight = FontHeight(hwnd, font);
    FitWholeRows(hwnd, lb);
    lb.top = ViewOf(hwnd, lb).ClampTop(lb.top);
    UpdateScrollBar(hwnd, lb);
    if (redraw) InvalidateAll(hwnd, lb);
}

void SetRedraw(HWND hwnd, ListBox& lb, bool on) {
    // Set before the calls below, which do nothing while redraw is off. They make up for the
    // updates skipped in the meantime.
    lb.redraw = on;
    if (on) {
        UpdateScrollBar(hwnd, lb);
        InvalidateAll(hwnd, lb);
    }
}

void OnCreate(HWND hwnd, ListBox& lb) {
    lb.redraw = (StyleOf(hwnd) & LBS_NOREDRAW) == 0;
    lb.rowHeight = FontHeight(hwnd, 0);
    RECT wr;
    GetWindowRect(hwnd, &wr);
    // Recorded before FitWholeRows, which reads it and may change the window's height.
    lb.requestedHeight = wr.bottom - wr.top;
    FitWholeRows(hwnd, lb);
    UpdateScrollBar(hwnd, lb);
}

// Messages about the entries; the rest of the procedure deals with the window.
bool ContentMessage(HWND hwnd, ListBox& lb, UINT msg, WPARAM w, LPARAM l, LRESULT* result) {
    const char* text = reinterpret_cast<const char*>(l);
    const bool sorted = (StyleOf(hwnd) & LBS_SORT) != 0;
    switch (msg) {
        case LB_ADDSTRING: *result = AddString(hwnd, lb, text, -1, sorted); break;
        // Goes exactly where the sender says, even in a list with LBS_SORT.
        case LB_INSERTSTRING: *result = AddString(hwnd, lb, text, IndexParam(w), false); break;
        case LB_DELETESTRING: *result = DeleteString(hwnd, lb, IndexParam(w)); break;
        case LB_RESETCONTENT: ResetContent(hwnd, lb); *result = 0; break;
        case LB_GETCOUNT: *result = lb.model.Count(); break;
        case LB_SETCURSEL: *result = SetCurSel(hwnd, lb, IndexParam(w)); break;
        case LB_GETCURSEL: *result = lb.sel >= 0 ? lb.sel : LB_ERR; break;
        case LB_GETTEXT: *result = GetText(lb, IndexParam(w), reinterpret_cast<char*>(l)); break;
        case LB_GETTEXTLEN: *result = GetText(lb, IndexParam(w), nullptr); break;
        case LB_SELECTSTRING: *result = SelectString(hwnd, lb, IndexParam(w), text); break;
        case LB_FINDSTRING: {
            int found = lb.model.FindPrefix(IndexParam(w), text ? text : "");
            *result = found >= 0 ? found : LB_ERR;
            break;
        }
        case LB_FINDSTRINGEXACT: {
            int found = lb.model.FindExact(IndexParam(w), text ? text : "");
            *result = found >= 0 ? found : LB_ERR;
            break;
        }
        case LB_DIR: *result = Dir(hwnd, lb, w, text); break;
        case LB_GETTOPINDEX: *result = lb.top; break;
        case LB_SETTOPINDEX: *result = SetTopIndex(hwnd, lb, IndexParam(w)); break;
        case LB_GETITEMRECT:
            *result = GetItemRect(hwnd, lb, IndexParam(w), reinterpret_cast<RECT*>(l));
            break;
        case LB_GETITEMHEIGHT: *result = lb.rowHeight; break;
        case LB_GETITEMDATA: {
            int i = IndexParam(w);
            *result = lb.model.Valid(i) ? static_cast<LRESULT>(lb.model.Data(i)) : LB_ERR;
            break;
        }
        case LB_SETITEMDATA: {
            int i = IndexParam(w);
            if (!lb.model.Valid(i)) { *result = LB_ERR; break; }
            lb.model.SetData(i, static_cast<uint32_t>(l));
            *result = 0;
            break;
        }
        case LB_GETCARETINDEX: *result = lb.caret; break;
        case LB_GETSEL: {
            int i = IndexParam(w);
            *result = lb.model.Valid(i) ? (i == lb.sel ? 1 : 0) : LB_ERR;
            break;
        }
        // False passes the message on to WindowMessage.
        default: return false;
    }
    return true;
}

// Messages about the window, its input and its looks.
bool WindowMessage(HWND hwnd, ListBox& lb, UINT msg, WPARAM w, LPARAM l, LRESULT* result) {
    // Signed, because a captured mouse above the client area reports a negative y: 0xFFFB is -5,
    // which starts scrolling upwards.
    const int y = static_cast<int16_t>(HIWORD(l));
    *result = 0;
    switch (msg) {
        case WM_CREATE: OnCreate(hwnd, lb); break;
        case WM_SIZE:
            // A taller window holds more rows and so lowers MaxTop: with 10 entries and top 6,
            // growing from 4 rows to 7 brings the top to 3 and leaves no gap at the bottom.
            lb.top = ViewOf(hwnd, lb).ClampTop(lb.top);
            UpdateScrollBar(hwnd, lb);
            break;
        case WM_ERASEBKGND: *result = 1; break;  // WM_PAINT covers every pixel
        case WM_PAINT: PaintListBox(hwnd, lb); break;
        case WM_SETFOCUS: OnListFocus(hwnd, lb, true); break;
        case WM_KILLFOCUS: OnListFocus(hwnd, lb, false); break;
        case WM_LBUTTONDOWN: OnListButtonDown(hwnd, lb, y, false); break;
        case WM_LBUTTONDBLCLK: OnListButtonDown(hwnd, lb, y, true); break;
        case WM_MOUSEMOVE: OnListMouseMove(hwnd, lb, y); break;
        case WM_LBUTTONUP:
        case WM_CANCELMODE: OnListButtonUp(hwnd, lb); break;
        case WM_TIMER: OnListTimer(hwnd, lb, w); break;
        case WM_KEYDOWN: OnListKeyDown(hwnd, lb, w); break;
        case WM_CHAR: OnListChar(hwnd, lb, w); break;
        case WM_GETDLGCODE: *result = DLGC_WANTARROWS | DLGC_WANTCHARS; break;
        case WM_VSCROLL: OnListVScroll(hwnd, lb, w, LOWORD(l)); break;
        case WM_SETFONT: SetFont(hwnd, lb, static_cast<HFONT>(w), LOWORD(l) != 0); break;
        case WM_GETFONT: *result = lb.font; break;
        case WM_SETREDRAW: SetRedraw(hwnd, lb, w != 0); break;
        default: return false;
    }
    return true;
}

}  // namespace

// Worked out afresh on each call from the client area and row height, so no row count needs
// keeping in step. A view already taken goes stale when the entries, the top or the size change.
ListView ViewOf(HWND hwnd, const ListBox& lb) {
    return ListView{lb.model.Count(), lb.top, WholeRows(ClientHeight(hwnd), lb.rowHeight)};
}

Rect RowRect(HWND hwnd, const ListBox& lb, int index) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    int top = (index - lb.top) * lb.rowHeight;
    return {0, top, rc.right, top + lb.rowHeight};
}

void InvalidateRow(HWND hwnd, const ListBox& lb, int index) {
    // Callers may pass a sel of -1. Rows skipped while redraw is off are covered by the full
    // repaint when it comes back on.
    if (!lb.redraw || index < 0) return;
    Rect r = RowRect(hwnd, lb, index);
    RECT rc{r.left, r.top, r.right, r.bottom};
    InvalidateRect(hwnd, &rc, FALSE);
}

void InvalidateAll(HWND hwnd, const ListBox& lb) {
    if (lb.redraw) InvalidateRect(hwnd, nullptr, FALSE);
}

// While redraw is off the bar stays as it is: a list that is emptied and filled again (a
// refill) does not hide and show its bar on the way. Turning redraw on brings it up to date.
void UpdateScrollBar(HWND hwnd, const ListBox& lb) {
    if (!(StyleOf(hwnd) & WS_VSCROLL) || !lb.redraw) return;
    ListView view = ViewOf(hwnd, lb);
    int maxTop = view.MaxTop();
    int maxPos = std::min(maxTop, kMaxScrollPos);
    // The range goes first because a position is held to the range in force; it is set without
    // drawing, so the bar is drawn with the new position.
    SetScrollRange(hwnd, SB_VERT, 0, maxPos, FALSE);
    SetScrollPos(hwnd, SB_VERT, ScrollPosForTop(lb.top, maxTop), lb.redraw);
    ShowScrollBar(hwnd, SB_VERT, maxTop > 0);
}

void SetTop(HWND hwnd, ListBox& lb, int top) {
    top = ViewOf(hwnd, lb).ClampTop(top);
    if (top == lb.top) return;
    // Stored before the bar is updated, since UpdateScrollBar reads the top from lb.
    lb.top = top;
    InvalidateAll(hwnd, lb);
    UpdateScrollBar(hwnd, lb);
}

// The index is not checked here: it must be -1 or a valid entry.
bool Select(HWND hwnd, ListBox& lb, int index, bool notify, bool evenIfSame) {
    int old = lb.sel;
    // The old caret and selection rows are marked while lb still names them and before the view
    // scrolls, as RowRect depends on the top.
    InvalidateRow(hwnd, lb, lb.caret);
    InvalidateRow(hwnd, lb, lb.sel);
    lb.sel = index;
    if (index >= 0) lb.caret = index;
    InvalidateRow(hwnd, lb, lb.caret);
    if (index >= 0) SetTop(hwnd, lb, ViewOf(hwnd, lb).TopShowing(index));
    if (!notify || (old == index && !evenIfSame) || !(StyleOf(hwnd) & LBS_NOTIFY)) return true;
    // The parent may destroy the list box while handling this, so a caller that gets false must
    // leave the window alone.
    return NotifyParent(hwnd, LBN_SELCHANGE);
}

void OnListVScroll(HWND hwnd, ListBox& lb, int code, int pos) {
    ListView view = ViewOf(hwnd, lb);
    switch (code) {
        case SB_LINEUP: SetTop(hwnd, lb, lb.top - 1); break;
        case SB_LINEDOWN: SetTop(hwnd, lb, lb.top + 1); break;
        case SB_PAGEUP: SetTop(hwnd, lb, lb.top - view.Page()); break;
        // Steps may overshoot either end; SetTop clamps them.
        case SB_PAGEDOWN: SetTop(hwnd, lb, lb.top + view.Page()); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: SetTop(hwnd, lb, TopForScrollPos(pos, view.MaxTop())); break;
        case SB_TOP: SetTop(hwnd, lb, 0); break;
        case SB_BOTTOM: SetTop(hwnd, lb, view.MaxTop()); break;
        default: break;
    }
}

LRESULT CALLBACK ListBoxWndProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_NCCREATE) Boxes().Create(hwnd);
    // Holding a shared pointer keeps the ListBox alive until this call returns, even if a handler
    // notifies the parent and the parent destroys the window, which removes the entry through a
    // nested WM_NCDESTROY.
    std::shared_ptr<ListBox> lb = Boxes().Find(hwnd);
    if (msg == WM_NCDESTROY) Boxes().Remove(hwnd);
    if (!lb || msg == WM_NCDESTROY) return DefWindowProc(hwnd, msg, w, l);
    LRESULT result = 0;
    if (ContentMessage(hwnd, *lb, msg, w, l, &result)) return result;
    if (WindowMessage(hwnd, *lb, msg, w, l, &result)) return result;
    return DefWindowProc(hwnd, msg, w, l);
}

void ForgetListBoxes() { Boxes().Clear(); }

// Takes the same path as LB_DIR, so a long list costs one sort and one update of the view instead
// of one for each text.
LRESULT ListBoxAddMany(HWND hwnd, const std::vector<std::string>& texts) {
    std::shared_ptr<ListBox> lb = Boxes().Find(hwnd);
    if (!lb) return LB_ERR;
    kernel::TextList batch;
    batch.items.reserve(texts.size());
    for (const std::string& t : texts) batch.Add(t);
    return AddMany(hwnd, *lb, std::move(batch));
}

}  // namespace plat::controls
