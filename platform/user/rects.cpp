// Rectangle helpers, system metrics and colours, and the beep.
#include <algorithm>

#include "core/colors.h"
#include "core/host.h"
#include "core/screen.h"
#include "user/scrollbar.h"
#include "win16.h"

// Rectangle arithmetic, fixed system metrics, colour lookup and the beep. Rectangles are
// half-open: right and bottom lie just outside, so zero or negative width or height means empty,
// and a null pointer counts as empty too. Intersection and union rely on this test to choose their
// result, and both zero the destination when they return FALSE for empty results.
BOOL IsRectEmpty(LPCRECT r) { return !r || r->right <= r->left || r->bottom <= r->top; }

void SetRect(LPRECT rect, int left, int top, int right, int bottom) {
    if (rect) *rect = {left, top, right, bottom};
}

void SetRectEmpty(LPRECT rect) { SetRect(rect, 0, 0, 0, 0); }

BOOL PtInRect(LPCRECT r, POINT p) {
    return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}

BOOL IntersectRect(LPRECT dst, LPCRECT a, LPCRECT b) {
    if (!dst || !a || !b) return FALSE;
    // Built in a local so that dst may be the same rectangle as a or b. Spans 0..10 and 10..20
    // give left 10 and right 10, which is empty: touching edges do not intersect.
    RECT r = {std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
              std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        SetRectEmpty(dst);
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

BOOL UnionRect(LPRECT dst, LPCRECT a, LPCRECT b) {
    if (!dst || !a || !b) return FALSE;
    if (IsRectEmpty(a) && IsRectEmpty(b)) {
        SetRectEmpty(dst);
        return FALSE;
    }
    // An empty operand is skipped so that its coordinates cannot stretch the result: {0,0,0,0}
    // with {50,50,60,60} gives the second, not {0,0,60,60}.
    if (IsRectEmpty(a)) {
        *dst = *b;
    } else if (IsRectEmpty(b)) {
        *dst = *a;
    } else {
        *dst = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
    }
    return TRUE;
}

void OffsetRect(LPRECT r, int dx, int dy) {
    if (r) *r = {r->left + dx, r->top + dy, r->right + dx, r->bottom + dy};
}

void InflateRect(LPRECT r, int dx, int dy) {
    // Both sides move, so the width changes by twice dx: with dx -3 a width of 10 becomes 4, and
    // with -6 it becomes -2, which counts as empty.
    if (r) *r = {r->left - dx, r->top - dy, r->right + dx, r->bottom + dy};
}

BOOL EqualRect(LPCRECT a, LPCRECT b) {
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
           a->bottom == b->bottom;
}

BOOL CopyRect(LPRECT dst, LPCRECT src) {
    if (!dst || !src) return FALSE;
    *dst = *src;
    return TRUE;
}

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN: return plat::screen::Width();
        case SM_CYSCREEN: return plat::screen::Height();
        case SM_CXVSCROLL: return 17;
        case SM_CYHSCROLL: return 17;
        // The client top is placed at frame width + 20 - 1, so 20 below a one-pixel border's outer
        // edge and 23 for a dialog frame.
        case SM_CYCAPTION: return 20;
        case SM_CXBORDER:
        case SM_CYBORDER: return 1;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME: return 4;
        case SM_CYVTHUMB:
        case SM_CXHTHUMB: return 17;
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXCURSOR:
        case SM_CYCURSOR: return 32;
        case SM_CYMENU: return 18;
        case SM_CXFULLSCREEN: return plat::screen::Width();
        // The 20 repeats the SM_CYCAPTION value above, so the two have to change together.
        case SM_CYFULLSCREEN: return plat::screen::Height() - 20;
        case SM_MOUSEPRESENT: return 1;
        case SM_CYVSCROLL:
        case SM_CXHSCROLL: return 17;
        case SM_CXMIN: return 100;
        case SM_CYMIN: return 28;
        case SM_CXSIZE:
        case SM_CYSIZE: return 18;
        case SM_CXFRAME:
        case SM_CYFRAME: return 4;
        case SM_CXMINTRACK: return 100;
        case SM_CYMINTRACK: return 28;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK: return 4;
        case SM_CXICONSPACING: return 76;
        case SM_CYICONSPACING: return 76;
        default: return 0;
    }
}

COLORREF GetSysColor(int index) { return plat::PixelToColorRef(plat::SystemColor(index)); }

void MessageBeep(UINT type) {
    if (plat::host::Installed()) plat::host::Current().Beep();
}
