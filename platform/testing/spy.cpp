// Spy windows that record the messages they receive as text, and the names of messages.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "testing/testing.h"

namespace plat::testing {

namespace {

// The message list must hold each number once, or the name table would keep only one of two
// names for it; listing them in the order of their numbers makes that easy to check.
constexpr bool MessagesAscend() {
    const unsigned numbers[] = {
#define X(name, number) number,
        RUVEX_MESSAGES(X)
#undef X
    };
    // Starting at 1 compares each number with the one before it; <= rejects a repeated number as
    // well as one out of order.
    for (size_t i = 1; i < std::size(numbers); ++i)
        if (numbers[i] <= numbers[i - 1]) return false;
    return true;
}
static_assert(MessagesAscend(), "win16_messages.h must list messages by ascending number");

// What one spied class needs: the procedure to pass messages on to, null for DefWindowProc, and
// its log. The number is kept beside each line so that Take can filter without parsing text.
struct SpyClass {
    WNDPROC next = nullptr;
    std::vector<std::pair<UINT, std::string>> log;
};

std::map<std::string, SpyClass>& SpyClasses() {
    static std::map<std::string, SpyClass> classes;
    return classes;
}

// Keeps the title each window was created with, so the prefix of its lines stays the same when its
// text changes.
std::map<HWND, std::string>& Titles() {
    static std::map<HWND, std::string> titles;
    return titles;
}

// Messages reach SpyProc before CreateWindow has returned a handle, so Create leaves the title
// here for the first of them to pick up.
std::string creatingTitle;

// Messages whose lParam is a pointer: its value says nothing, so it is written as "*".
bool PointerParam(UINT message) {
    static const std::set<UINT> pointers = {WM_NCCREATE, WM_CREATE,  WM_NCCALCSIZE, WM_GETTEXT,
                                            WM_SETTEXT,  WM_DRAWITEM, WM_MEASUREITEM,
                                            WM_GETMINMAXINFO, WM_DELETEITEM, WM_COMPAREITEM,
                                            WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED};
    return pointers.count(message) != 0;
}

// The map is searched with this name, so a spy's class name must fit in 64 bytes with its
// terminator.
std::string ClassOf(HWND hwnd) {
    char name[64] = "";
    GetClassName(hwnd, name, sizeof name);
    return name;
}

LRESULT CALLBACK SpyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto& classes = SpyClasses();
    auto it = classes.find(ClassOf(hwnd));
    // A window can outlive its Spy, whose record is then gone; its messages go on to the default
    // procedure unrecorded.
    if (it == classes.end()) return DefWindowProc(hwnd, message, wParam, lParam);
    auto title = Titles().find(hwnd);
    if (title == Titles().end()) title = Titles().emplace(hwnd, creatingTitle).first;
    std::string line = title->second.empty() ? "" : title->second + ": ";
    line += MessageName(message) + " " + std::to_string(wParam) + " " +
            (PointerParam(message) ? std::string("*") : std::to_string(lParam));
    // Logged before the message is passed on, so messages that the handler itself causes come
    // after it. A line reads like "A: WM_SETFOCUS 0 0", without the prefix for an untitled window.
    it->second.log.emplace_back(message, line);
    // Copied out first, because the handler may destroy the Spy and its record with it.
    WNDPROC next = it->second.next;
    // This is a window's last message; forgetting the handle lets a later window that reuses it
    // take its own title.
    if (message == WM_NCDESTROY) Titles().erase(hwnd);
    return next ? next(hwnd, message, wParam, lParam) : DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

std::string MessageName(UINT message) {
    static const std::map<UINT, std::string> names = {
#define X(name, number) {number, #name},
        RUVEX_MESSAGES(X)
#undef X
    };
    auto it = names.find(message);
    if (it != names.end()) return it->second;
    char text[16];
    // An unlisted 1025 would become "0x0401".
    std::snprintf(text, sizeof text, "0x%04X", unsigned(message));
    return text;
}

Spy::Spy(const char* className, UINT classStyle, WNDPROC next) : className_(className) {
    // The record must exist before a window does, or SpyProc would not find it and the creation
    // messages would go unlogged. An earlier record of the same name is replaced, log included.
    SpyClasses()[className_] = SpyClass{next, {}};
    WNDCLASS wc{};
    wc.style = classStyle;
    wc.lpfnWndProc = SpyProc;
    // A system colour stands in for a brush as its index plus one, so that index 0 is not taken
    // for no brush.
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    wc.lpszClassName = className_.c_str();
    RegisterClass(&wc);
}

Spy::~Spy() {
    SpyClasses().erase(className_);
    UnregisterClass(className_.c_str(), 0);
}

// A null title counts as empty for the log, but is passed to CreateWindow as it is.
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
    // The whole log is emptied, including lines the filter left out: after Take({WM_PAINT}), a
    // WM_SIZE logged earlier cannot be fetched any more.
    it->second.log.clear();
    return out;
}

// Called after setting a window up, it makes the next Take start from the step under test.
void Spy::Clear() {
    auto it = SpyClasses().find(className_);
    if (it != SpyClasses().end()) it->second.log.clear();
}

}  // namespace plat::testing
