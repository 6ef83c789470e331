// The window messages, each once with its number, in the order of their numbers: win16.h makes
// the WM_* constants from this list, and the test harness's message spy names messages by it.
//
// Only messages with a number of their own are here. The range bounds (WM_KEYFIRST ...
// WM_MOUSELAST) are defined in win16.h from these, and so are the messages of the control
// classes (BM_*, STM_*, LB_*), which count from WM_USER and share numbers between classes, as a
// program's own WM_USER + n messages do. WM_USER itself, the first of those numbers, is listed.
#pragma once

// X(name, number) for every message.
#define RUVEX_MESSAGES(X) \
    X(WM_NULL, 0x0000) \
    X(WM_CREATE, 0x0001) \
    X(WM_DESTROY, 0x0002) \
    X(WM_MOVE, 0x0003) \
    X(WM_SIZE, 0x0005) \
    X(WM_ACTIVATE, 0x0006) \
    X(WM_SETFOCUS, 0x0007) \
    X(WM_KILLFOCUS, 0x0008) \
    X(WM_ENABLE, 0x000A) \
    X(WM_SETREDRAW, 0x000B) \
    X(WM_SETTEXT, 0x000C) \
    X(WM_GETTEXT, 0x000D) \
    X(WM_GETTEXTLENGTH, 0x000E) \
    X(WM_PAINT, 0x000F) \
    X(WM_CLOSE, 0x0010) \
    X(WM_QUERYENDSESSION, 0x0011) \
    X(WM_QUIT, 0x0012) \
    X(WM_QUERYOPEN, 0x0013) \
    X(WM_ERASEBKGND, 0x0014) \
    X(WM_SYSCOLORCHANGE, 0x0015) \
    X(WM_ENDSESSION, 0x0016) \
    X(WM_SHOWWINDOW, 0x0018) \
    X(WM_CTLCOLOR, 0x0019) \
    X(WM_ACTIVATEAPP, 0x001C) \
    X(WM_CANCELMODE, 0x001F) \
    X(WM_SETCURSOR, 0x0020) \
    X(WM_MOUSEACTIVATE, 0x0021) \
    X(WM_CHILDACTIVATE, 0x0022) \
    X(WM_GETMINMAXINFO, 0x0024) \
    X(WM_PAINTICON, 0x0026) \
    X(WM_ICONERASEBKGND, 0x0027) \
    X(WM_NEXTDLGCTL, 0x0028) \
    X(WM_DRAWITEM, 0x002B) \
    X(WM_MEASUREITEM, 0x002C) \
    X(WM_DELETEITEM, 0x002D) \
    X(WM_VKEYTOITEM, 0x002E) \
    X(WM_CHARTOITEM, 0x002F) \
    X(WM_SETFONT, 0x0030) \
    X(WM_GETFONT, 0x0031) \
    X(WM_QUERYDRAGICON, 0x0037) \
    X(WM_COMPAREITEM, 0x0039) \
    X(WM_WINDOWPOSCHANGING, 0x0046) \
    X(WM_WINDOWPOSCHANGED, 0x0047) \
    X(WM_NCCREATE, 0x0081) \
    X(WM_NCDESTROY, 0x0082) \
    X(WM_NCCALCSIZE, 0x0083) \
    X(WM_NCHITTEST, 0x0084) \
    X(WM_NCPAINT, 0x0085) \
    X(WM_NCACTIVATE, 0x0086) \
    X(WM_GETDLGCODE, 0x0087) \
    X(WM_NCMOUSEMOVE, 0x00A0) \
    X(WM_NCLBUTTONDOWN, 0x00A1) \
    X(WM_NCLBUTTONUP, 0x00A2) \
    X(WM_NCLBUTTONDBLCLK, 0x00A3) \
    X(WM_NCRBUTTONDOWN, 0x00A4) \
    X(WM_NCRBUTTONUP, 0x00A5) \
    X(WM_NCRBUTTONDBLCLK, 0x00A6) \
    X(WM_NCMBUTTONDOWN, 0x00A7) \
    X(WM_NCMBUTTONUP, 0x00A8) \
    X(WM_NCMBUTTONDBLCLK, 0x00A9) \
    X(WM_KEYDOWN, 0x0100) \
    X(WM_KEYUP, 0x0101) \
    X(WM_CHAR, 0x0102) \
    X(WM_DEADCHAR, 0x0103) \
    X(WM_SYSKEYDOWN, 0x0104) \
    X(WM_SYSKEYUP, 0x0105) \
    X(WM_SYSCHAR, 0x0106) \
    X(WM_SYSDEADCHAR, 0x0107) \
    X(WM_INITDIALOG, 0x0110) \
    X(WM_COMMAND, 0x0111) \
    X(WM_SYSCOMMAND, 0x0112) \
    X(WM_TIMER, 0x0113) \
    X(WM_HSCROLL, 0x0114) \
    X(WM_VSCROLL, 0x0115) \
    X(WM_ENTERIDLE, 0x0121) \
    X(WM_MOUSEMOVE, 0x0200) \
    X(WM_LBUTTONDOWN, 0x0201) \
    X(WM_LBUTTONUP, 0x0202) \
    X(WM_LBUTTONDBLCLK, 0x0203) \
    X(WM_RBUTTONDOWN, 0x0204) \
    X(WM_RBUTTONUP, 0x0205) \
    X(WM_RBUTTONDBLCLK, 0x0206) \
    X(WM_MBUTTONDOWN, 0x0207) \
    X(WM_MBUTTONUP, 0x0208) \
    X(WM_MBUTTONDBLCLK, 0x0209) \
    X(WM_USER, 0x0400)
