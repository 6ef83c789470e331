// ruvex_screenshots OUTPUT_DIR: runs the real program on the headless backend, in the current
// directory with the platform's settings (RUVEX_DRIVES, RUVEX_SCREEN), and writes a PNG of each
// screen it shows, reached with the mouse and keys as a person reaches them: the main screen, the
// drive list open, the attribute legend, the About box and the Stop dialog of a file that cannot
// be started (readme.txt, which the current directory must hold without an execute bit). A
// screen whose input opens no new window, one this build does not have, is skipped and said so.
// The exit status is 1 when a screen that opened does not close again, else the program's own.
//
// The input is given when the program waits with nothing left to do: every shot is of a screen
// that has painted itself and been presented. The platform's clock is the manual one, so that a
// click is a click and a double click a double click however fast the machine is.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "core/clock.h"
#include "dos/dos.h"
#include "host/headless/headless.h"
#include "res/res.h"
#include "resources/resource_table.h"
#include "runtime/runtime.h"
#include "runtime/settings.h"
#include "shell/startup.h"
#include "win16.h"

namespace {

using plat::host::InputEvent;

constexpr uint32_t kEventSpacingMs = 10;
constexpr uint32_t kPauseMs = 1000;  // longer than the double-click time

void Send(InputEvent::Type type, int x = 0, int y = 0, int vk = 0) {
    plat::clock::Advance(kEventSpacingMs);
    InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.vk = vk;
    if (type == InputEvent::Type::ButtonDown || type == InputEvent::Type::ButtonUp) e.button = InputEvent::Button::Left;
    e.time = plat::clock::Now();
    plat::host::CurrentHeadless()->Inject(e);
}

// Clicks (or double-clicks) the client point (x, y) of window.
void Click(HWND window, int x, int y, int times = 1) {
    POINT p = {x, y};
    ClientToScreen(window, &p);
    Send(InputEvent::Type::MouseMove, p.x, p.y);
    for (int i = 0; i < times; ++i) {
        Send(InputEvent::Type::ButtonDown, p.x, p.y);
        Send(InputEvent::Type::ButtonUp, p.x, p.y);
    }
}

void Press(int vk) {
    Send(InputEvent::Type::KeyDown, 0, 0, vk);
    Send(InputEvent::Type::KeyUp, 0, 0, vk);
}

// A double click on the file list's row named name; false when the list has no such row.
bool DoubleClickFile(const char* name) {
    const LRESULT row = SendMessage(FileList, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)name);
    if (row < 0) return false;
    RECT item;
    SendMessage(FileList, LB_GETITEMRECT, (WPARAM)row, (LPARAM)&item);
    Click(FileList, (item.left + item.right) / 2, (item.top + item.bottom) / 2, 2);
    return true;
}

// Every skinned window has its close box at client (3..18, 3..18).
void ClickCloseBox(HWND shown) { Click(shown, 10, 10); }

struct Shot {
    const char* file;
    const char* what;
    bool (*open)();             // queues the input that opens the screen; null for the start
    void (*close)(HWND shown);  // queues the input that closes it again
};

const Shot kShots[] = {
    {"main.png", "the main screen", nullptr, nullptr},
    {"drives.png", "the drive list open",
     [] { Click(DropButton, 11, 11); return true; },
     [](HWND) { Click(DropButton, 11, 11); }},
    {"legend.png", "the attribute legend",
     [] { Click(StatusPane, 200, 20); return true; },
     ClickCloseBox},
    {"about.png", "the About box",
     [] { Click(AboutButton, 32, 34); return true; },
     ClickCloseBox},
    {"stop.png", "the Stop dialog of a file that cannot be started",
     [] { return DoubleClickFile("readme.txt"); },
     [](HWND) { Press(VK_RETURN); }},
};

// The shown top-level windows, bottom to top.
std::vector<HWND> ShownWindows() {
    std::vector<HWND> shown;
    for (HWND w = GetWindow(MainWindow, GW_HWNDFIRST); w; w = GetWindow(w, GW_HWNDNEXT))
        if (IsWindowVisible(w)) shown.push_back(w);
    return shown;
}

// The topmost shown window that before does not hold, or 0.
HWND NewWindow(const std::vector<HWND>& before) {
    const std::vector<HWND> now = ShownWindows();
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        bool old = false;
        for (HWND b : before) old = old || b == *it;
        if (!old) return *it;
    }
    return 0;
}

// The headless backend that takes the shots: each wait of the program for input (not the
// platform's quick look for it, which waits 0 ms) is a moment of rest, when it takes the next
// step of the tour.
class ShotBackend : public plat::host::HeadlessBackend {
public:
    explicit ShotBackend(std::string folder) : folder_(std::move(folder)) {}
    void Wait(int timeout_ms, std::vector<InputEvent>& out) override {
        if (timeout_ms != 0) Step();
        HeadlessBackend::Wait(timeout_ms, out);
    }
    bool Failed() const { return failed_; }

private:
    enum class Phase { Open, Look, Close };

    void Step();
    void Take(const Shot& shot) {
        const std::string path = folder_ + "/" + shot.file;
        if (WriteScreenshot(path)) {
            std::printf("wrote %s: %s\n", path.c_str(), shot.what);
        } else {
            std::printf("cannot write %s\n", path.c_str());
            failed_ = true;
        }
    }
    // A shot that is not taken leaves no picture of an older build behind.
    void Skip(const Shot& shot, const char* why) {
        std::remove((folder_ + "/" + shot.file).c_str());
        std::printf("skipped %s: %s %s\n", shot.file, shot.what, why);
        Next();
    }
    void Next() {
        ++index_;
        phase_ = Phase::Open;
    }

    std::string folder_;
    size_t index_ = 0;
    Phase phase_ = Phase::Open;
    std::vector<HWND> before_;
    HWND shown_ = 0;
    bool failed_ = false;
    bool quitting_ = false;
};

void ShotBackend::Step() {
    while (index_ < std::size(kShots) && !failed_) {
        const Shot& shot = kShots[index_];
        if (phase_ == Phase::Open) {
            if (!shot.open) {
                Take(shot);
                Next();
                continue;
            }
            before_ = ShownWindows();
            plat::clock::Advance(kPauseMs);
            if (!shot.open()) {
                Skip(shot, "has nothing to open it with here");
                continue;
            }
            phase_ = Phase::Look;
            return;
        }
        if (phase_ == Phase::Look) {
            shown_ = NewWindow(before_);
            if (!shown_) {
                Skip(shot, "is not in this build (its input opened no window)");
                continue;
            }
            Take(shot);
            plat::clock::Advance(kPauseMs);
            shot.close(shown_);
            phase_ = Phase::Close;
            return;
        }
        if (IsWindow(shown_) && IsWindowVisible(shown_)) {
            std::printf("%s did not close again\n", shot.what);
            failed_ = true;
            break;
        }
        Next();
    }
    // The tour is over (or cannot go on): the host asks the program to end.
    if (!quitting_) Send(InputEvent::Type::Quit);
    quitting_ = true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ruvex_screenshots OUTPUT_DIR\n");
        return 2;
    }
    plat::Settings settings;
    std::string error;
    if (!plat::ParseSettings([](const char* name) -> const char* { return std::getenv(name); }, &settings, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    auto backend = std::make_unique<ShotBackend>(argv[1]);
    ShotBackend* shots = backend.get();
    backend->Open(settings.width, settings.height, &error);
    plat::StartPlatform(std::move(backend), settings.width, settings.height);
    plat::clock::UseManual(1000);
    if (!plat::dos::Init(settings.drives, &error)) {
        std::fprintf(stderr, "ruvex_screenshots: RUVEX_DRIVES: %s\n", error.c_str());
        return 1;
    }
    static char emptyCommandLine[] = "";
    const int status = WinMain(plat::res::CreateInstance(&RuvexResources()), 0, emptyCommandLine, SW_SHOWNORMAL);
    const bool failed = shots->Failed();
    plat::host::Current().Close(status);
    plat::host::Uninstall();
    return failed ? 1 : status;
}
