// Spy windows that record the messages they receive as text, and the names of messages.
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "testing/harness.h"

namespace plat::testing {

namespace {

// Every message the platform names, once; the name table is built from this list.
#define RUVEX_FOR_EACH_MESSAGE(X) \
    X(WM_NULL) \
    X(WM_CREATE) \
    X(WM_DESTROY) \
    X(WM_MOVE) \
    X(WM_SIZE) \
    X(WM_ACTIVATE) \
    X(WM_SETFOCUS) \
    X(WM_KILLFOCUS) \
    X(WM_ENABLE) \
    X(WM_SETREDRAW) \
    X(WM_SETTEXT) \
    X(WM_GETTEXT) \
    X(WM_GETTEXTLENGTH) \
    X(WM_PAINT) \
    X(WM_CLOSE) \
    X(WM_QUERYENDSESSION) \
    X(WM_QUIT) \
    X(WM_QUERYOPEN) \
    X(WM_ERASEBKGND) \
    X(WM_SYSCOLORCHANGE) \
    X(WM_ENDSESSION) \
    X(WM_SHOWWINDOW) \
    X(WM_CTLCOLOR) \
    X(WM_ACTIVATEAPP) \
    X(WM_CANCELMODE) \
    X(WM_SETCURSOR) \
    X(WM_MOUSEACTIVATE) \
    X(WM_CHILDACTIVATE) \
    X(WM_GETMINMAXINFO) \
    X(WM_PAINTICON) \
    X(WM_ICONERASEBKGND) \
    X(WM_NEXTDLGCTL) \
    X(WM_DRAWITEM) \
    X(WM_MEASUREITEM) \
    X(WM_DELETEITEM) \
    X(WM_VKEYTOITEM) \
    X(WM_CHARTOITEM) \
    X(WM_SETFONT) \
    X(WM_GETFONT) \
    X(WM_QUERYDRAGICON) \
    X(WM_COMPAREITEM) \
    X(WM_WINDOWPOSCHANGING) \
    X(WM_WINDOWPOSCHANGED) \
    X(WM_NCCREATE) \
    X(WM_NCDESTROY) \
    X(WM_NCCALCSIZE) \
    X(WM_NCHITTEST) \
    X(WM_NCPAINT) \
    X(WM_NCACTIVATE) \
    X(WM_GETDLGCODE) \
    X(WM_NCMOUSEMOVE) \
    X(WM_NCLBUTTONDOWN) \
    X(WM_NCLBUTTONUP) \
    X(WM_NCLBUTTONDBLCLK) \
    X(WM_NCRBUTTONDOWN) \
    X(WM_NCRBUTTONUP) \
    X(WM_NCRBUTTONDBLCLK) \
    X(WM_NCMBUTTONDOWN) \
    X(WM_NCMBUTTONUP) \
    X(WM_NCMBUTTONDBLCLK) \
    X(WM_KEYDOWN) \
    X(WM_KEYUP) \
    X(WM_CHAR) \
    X(WM_DEADCHAR) \
    X(WM_SYSKEYDOWN) \
    X(WM_SYSKEYUP) \
    X(WM_SYSCHAR) \
    X(WM_SYSDEADCHAR) \
    X(WM_INITDIALOG) \
    X(WM_COMMAND) \
    X(WM_SYSCOMMAND) \
    X(WM_TIMER) \
    X(WM_HSCROLL) \
    X(WM_VSCROLL) \
    X(WM_ENTERIDLE) \
    X(WM_MOUSEMOVE) \
    X(WM_LBUTTONDOWN) \
    X(WM_LBUTTONUP) \
    X(WM_LBUTTONDBLCLK) \
    X(WM_RBUTTONDOWN) \
    X(WM_RBUTTONUP) \
    X(WM_RBUTTONDBLCLK) \
    X(WM_MBUTTONDOWN) \
    X(WM_MBUTTONUP) \
    X(WM_MBUTTONDBLCLK) \
    X(WM_USER)

struct SpyClass {
    WNDPROC next = nullptr;
    std::vector<std::pair<UINT, std::string>> log;
};

std::map<std::string, SpyClass>& SpyClasses() {
    static std::map<std::string, SpyClass> classes;
    return classes;
}

std::map<HWND, std::string>& Titles() {
    static std::map<HWND, std::string> titles;
    return titles;
}

std::string creatingTitle;

// Messages whose lParam is a pointer: its value says nothing, so it is written as "*".
bool PointerParam(UINT message) {
    static const std::set<UINT> pointers = {WM_NCCREATE, WM_CREATE,  WM_NCCALCSIZE, WM_GETTEXT,
                                            WM_SETTEXT,  WM_DRAWITEM, WM_MEASUREITEM,
                                            WM_GETMINMAXINFO, WM_DELETEITEM, WM_COMPAREITEM,
                                            WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED};
    return pointers.count(message) != 0;
}

std::string ClassOf(HWND hwnd) {
    char name[64] = "";
    GetClassName(hwnd, name, sizeof name);
    return name;
}

LRESULT CALLBACK SpyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto& classes = SpyClasses();
    auto it = classes.find(ClassOf(hwnd));
    if (it == classes.end()) return DefWindowProc(hwnd, message, wParam, lParam);
    auto title = Titles().find(hwnd);
    if (title == Titles().end()) title = Titles().emplace(hwnd, creatingTitle).first;
    std::string line = title->second.empty() ? "" : title->second + ": ";
    line += MessageName(message) + " " + std::to_string(wParam) + " " +
            (PointerParam(message) ? std::string("*") : std::to_string(lParam));
    it->second.log.emplace_back(message, line);
    WNDPROC next = it->second.next;
    if (message == WM_NCDESTROY) Titles().erase(hwnd);
    return next ? next(hwnd, message, wParam, lParam) : DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

std::string MessageName(UINT message) {
    static const std::map<UINT, std::string> names = {
#define X(name) {name, #name},
        RUVEX_FOR_EACH_MESSAGE(X)
#undef X
    };
    auto it = names.find(message);
    if (it != names.end()) return it->second;
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", unsigned(message));
    return text;
}

Spy::Spy(const char* className, UINT classStyle, WNDPROC next) : className_(className) {
    SpyClasses()[className_] = SpyClass{next, {}};
    WNDCLASS wc{};
    wc.style = classStyle;
    wc.lpfnWndProc = SpyProc;
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    wc.lpszClassName = className_.c_str();
    RegisterClass(&wc);
}

Spy::~Spy() {
    SpyClasses().erase(className_);
    UnregisterClass(className_.c_str(), 0);
}

HWND Spy::Create(const char* title, DWORD style, int x, int y, int w, int h, HWND parent) {
    creatingTitle = title ? title : "";
    HWND hwnd = CreateWindow(className_.c_str(), title, style, x, y, w, h, parent, 0, 0, nullptr);
    creatingTitle.clear();
    return hwnd;
}

std::vector<std::string> Spy::Take(const std::vector<UINT>& filter) {
    std::vector<std::string> out;
    auto it = SpyClasses().find(className_);
    if (it == SpyClasses().end()) return out;
    for (auto& [message, line] : it->second.log)
        if (filter.empty() || std::find(filter.begin(), filter.end(), message) != filter.end())
            out.push_back(line);
    it->second.log.clear();
    return out;
}

void Spy::Clear() {
    auto it = SpyClasses().find(className_);
    if (it != SpyClasses().end()) it->second.log.clear();
}

}  // namespace plat::testing
