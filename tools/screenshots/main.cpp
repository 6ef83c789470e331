// ruvex_screenshots runs the real program on the headless backend, in the current directory with
// the platform's settings (RUVEX_DRIVES, RUVEX_SCREEN, RUVEX_DESKTOP), and takes a picture of each
// screen it shows, reached with the mouse and keys as a person reaches them:
//
//   ruvex_screenshots OUTPUT_DIR                  the README's screens: the main screen, the drive
//                                                 list open, the attribute legend, the About box
//                                                 and the Stop dialog of a file that cannot be
//                                                 started (readme.txt, which the current directory
//                                                 must hold without an execute bit)
//   ruvex_screenshots --golden OUTPUT_DIR         every screen: those, each kind of message dialog
//                                                 and the minimised icon; a picture left in the
//                                                 folder that no screen makes is removed
//   ruvex_screenshots --check GOLDEN_DIR OUT_DIR  every screen compared pixel for pixel with the
//                                                 pictures --golden made in GOLDEN_DIR; each
//                                                 difference is named by its first wrong pixel and
//                                                 kept in OUT_DIR as NAME-{expected,actual,diff}.png
//
// A picture is the screen as the backend shows it. With RUVEX_DESKTOP=seamless, --golden and
// --check take each shown top-level window's own pixels instead (NAME.ROLE.png: main, owned,
// dialog, popup or icon) and list the windows, their places, sizes and which holds the host's
// focus, in windows.txt. A screen whose input opens no new window, one this build does not have,
// is skipped and said so. The exit status is 1 when a screen that opened does not close again,
// a picture cannot be written or (--check) differs, is missing or is made no more; else the
// program's own.
//
// The input is given when the program waits with nothing left to do: every picture is of a screen
// that has painted itself and been presented. The platform's clock is the manual one, so that a
// click is a click and a double click a double click however fast the machine is.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "core/clock.h"
#include "core/screen.h"
#include "dos/dos.h"
#include "host/headless/headless.h"
#include "msgdlg/message_dialog.h"
#include "res/res.h"
#include "resources/resource_table.h"
#include "runtime/runtime.h"
#include "runtime/settings.h"
#include "shell/startup.h"
#include "testing/image_compare.h"
#include "win16.h"

namespace {

using plat::host::HostWindow;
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

// Clicks (or double-clicks) the screen point (x, y).
void ClickScreen(int x, int y, int times = 1) {
    Send(InputEvent::Type::MouseMove, x, y);
    for (int i = 0; i < times; ++i) {
        Send(InputEvent::Type::ButtonDown, x, y);
        Send(InputEvent::Type::ButtonUp, x, y);
    }
}

// Clicks (or double-clicks) the client point (x, y) of window.
void Click(HWND window, int x, int y, int times = 1) {
    POINT p = {x, y};
    ClientToScreen(window, &p);
    ClickScreen(p.x, p.y, times);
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

// The message dialogs are the program's to show, for launch errors, and no input reaches the kinds
// it does not use; a timer without a window shows one from the program's own message loop, as a
// call of the program would.
int kindToShow = 0;
const char* const kKindCaptions[] = {"Confirm", "Confirm", "Emergency !", "Information", "Warning"};

void CALLBACK ShowKind(HWND, UINT, UINT id, DWORD) {
    KillTimer(0, id);
    ShowMessageDialog(MainWindow, "This is to test the first line and the second line.",
                      kKindCaptions[kindToShow], kindToShow);
}

bool OpenKind(int kind) {
    kindToShow = kind;
    SetTimer(0, 0, 1, ShowKind);
    // Wakes the loop, which then finds the timer due.
    Send(InputEvent::Type::Exposed);
    return true;
}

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

bool StillShown(HWND shown) { return IsWindow(shown) && IsWindowVisible(shown); }

struct Shot {
    std::string name;  // of its picture, without .png
    std::string what;
    bool readme = false;  // one of the README's screens
    // Queues the input that opens the screen (false: nothing to open it with here); none for
    // the start.
    std::function<bool()> open;
    // The window that the input opened, or 0; and whether it is still open.
    std::function<HWND(const std::vector<HWND>& before)> opened = NewWindow;
    std::function<bool(HWND)> stillOpen = StillShown;
    std::function<void(HWND shown)> close;  // queues the input that closes it again
};

Shot MakeShot(std::string name, std::string what, bool readme, std::function<bool()> open,
              std::function<void(HWND)> close) {
    Shot s;
    s.name = std::move(name);
    s.what = std::move(what);
    s.readme = readme;
    s.open = std::move(open);
    s.close = std::move(close);
    return s;
}

std::vector<Shot> AllShots() {
    std::vector<Shot> shots = {
        MakeShot("main", "the main screen", true, nullptr, nullptr),
        MakeShot("drives", "the drive list open", true, [] { Click(DropButton, 11, 11); return true; },
                 [](HWND) { Click(DropButton, 11, 11); }),
        MakeShot("legend", "the attribute legend", true, [] { Click(StatusPane, 200, 20); return true; },
                 ClickCloseBox),
        MakeShot("about", "the About box", true, [] { Click(AboutButton, 32, 34); return true; }, ClickCloseBox),
        MakeShot("stop", "the Stop dialog of a file that cannot be started", true,
                 [] { return DoubleClickFile("readme.txt"); }, [](HWND) { Press(VK_RETURN); }),
    };
    for (int kind = KindOk; kind <= KindExclamation; ++kind)
        shots.push_back(MakeShot("message_dialog." + std::to_string(kind),
                                 "the message dialog of kind " + std::to_string(kind), false,
                                 [kind] { return OpenKind(kind); }, [](HWND) { Press(VK_ESCAPE); }));
    // The minimise box of the drawn caption; a double click on the icon brings the window back.
    Shot icon = MakeShot("minimised", "the main window minimised to its icon", false,
                         [] { Click(MainWindow, 370, 10); return true; }, [](HWND) {
                             RECT r;
                             GetWindowRect(MainWindow, &r);
                             ClickScreen((r.left + r.right) / 2, (r.top + r.bottom) / 2, 2);
                         });
    icon.opened = [](const std::vector<HWND>&) { return IsIconic(MainWindow) ? MainWindow : HWND(0); };
    icon.stillOpen = [](HWND) { return IsIconic(MainWindow) != 0; };
    shots.push_back(icon);
    return shots;
}

// What the seamless host shows of a window: its role in a picture's name and in windows.txt.
const char* Role(const HostWindow& w) {
    if (w.iconic) return "icon";
    switch (w.kind) {
        case HostWindow::Kind::Main: return "main";
        case HostWindow::Kind::Owned: return "owned";
        case HostWindow::Kind::Dialog: return "dialog";
        case HostWindow::Kind::Popup: return "popup";
        case HostWindow::Kind::Tip: return "tip";
    }
    return "window";
}

enum class Mode { Readme, Golden, Check };

// Where the pictures go: written into a folder, or compared with the ones there.
class Pictures {
public:
    Pictures(Mode mode, std::string folder, std::string out)
        : mode_(mode), folder_(std::move(folder)), out_(std::move(out)) {
        if (mode_ == Mode::Check) ClearOut();
    }

    void Picture(const std::string& name, const std::string& what, const plat::Surface& image) {
        const std::string file = name + ".png";
        made_.insert(file);
        if (mode_ != Mode::Check) {
            const std::string path = folder_ + "/" + file;
            if (plat::host::WritePngFile(image, path)) {
                std::printf("wrote %s: %s\n", path.c_str(), what.c_str());
            } else {
                std::printf("cannot write %s\n", path.c_str());
                failed_ = true;
            }
            return;
        }
        plat::Surface expected;
        if (!plat::host::ReadPngFile(folder_ + "/" + file, &expected)) {
            const std::string kept = out_ + "/" + name + "-actual.png";
            plat::host::WritePngFile(image, kept);
            Fail(name + ": no golden picture " + folder_ + "/" + file + " (this one: " + kept + ")");
            return;
        }
        const std::string difference = plat::testing::DescribeDifference(expected, image, name, out_);
        if (!difference.empty()) Fail(difference);
        ++checked_;
    }

    void Text(const std::string& file, const std::string& text) {
        made_.insert(file);
        if (mode_ != Mode::Check) {
            const std::string path = folder_ + "/" + file;
            std::ofstream out(path, std::ios::binary);
            out << text;
            if (!out.flush()) {
                std::printf("cannot write %s\n", path.c_str());
                failed_ = true;
            }
            return;
        }
        std::ifstream in(folder_ + "/" + file, std::ios::binary);
        std::stringstream expected;
        expected << in.rdbuf();
        ++checked_;
        if (expected.str() == text) return;
        const std::string kept = out_ + "/" + file + ".actual";
        std::ofstream(kept, std::ios::binary) << text;
        Fail(file + ": " + FirstDifferentLine(expected.str(), text) + " (this one: " + kept + ")");
    }

    // A skipped screen leaves no picture of an older build behind.
    void Skipped(const std::string& name) {
        if (mode_ == Mode::Readme) std::remove((folder_ + "/" + name + ".png").c_str());
    }

    // Golden: removes the pictures that no screen made. Check: fails on those. Returns whether all
    // went well.
    bool Finish() {
        if (mode_ == Mode::Readme) return !failed_;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(folder_, ignored)) {
            const std::string file = entry.path().filename().string();
            const std::string ext = entry.path().extension().string();
            if ((ext != ".png" && ext != ".txt") || made_.count(file)) continue;
            if (mode_ == Mode::Golden) {
                std::filesystem::remove(entry.path(), ignored);
                std::printf("removed %s/%s: no screen makes it\n", folder_.c_str(), file.c_str());
            } else {
                Fail(folder_ + "/" + file + ": no screen makes it any more");
            }
        }
        if (mode_ == Mode::Check && !failed_) std::printf("%s: all %d files the same\n", folder_.c_str(), checked_);
        return !failed_;
    }

private:
    // The pictures of an earlier check go, so that what the folder holds is this check's.
    void ClearOut() {
        std::error_code ignored;
        std::filesystem::create_directories(out_, ignored);
        for (const auto& entry : std::filesystem::directory_iterator(out_, ignored)) {
            const std::string file = entry.path().filename().string();
            for (const char* end : {"-expected.png", "-actual.png", "-diff.png", ".actual"})
                if (file.size() > std::strlen(end) && file.ends_with(end)) std::filesystem::remove(entry.path(), ignored);
        }
    }
    void Fail(const std::string& line) {
        std::printf("%s\n", line.c_str());
        failed_ = true;
    }
    static std::string FirstDifferentLine(const std::string& expected, const std::string& actual) {
        std::istringstream e(expected), a(actual);
        std::string el, al;
        for (int line = 1;; ++line) {
            const bool more_e = bool(std::getline(e, el)), more_a = bool(std::getline(a, al));
            if (!more_e && !more_a) return "differs";
            if (!more_e) el = "(nothing)";
            if (!more_a) al = "(nothing)";
            if (el != al) return "line " + std::to_string(line) + ": expected \"" + el + "\", actual \"" + al + "\"";
        }
    }

    Mode mode_;
    std::string folder_;
    std::string out_;
    std::set<std::string> made_;
    int checked_ = 0;
    bool failed_ = false;
};

// The headless backend that takes the pictures: each wait of the program for input (not the
// platform's quick look for it, which waits 0 ms) is a moment of rest, when it takes the next
// step of the tour.
class ShotBackend : public plat::host::HeadlessBackend {
public:
    ShotBackend(Mode mode, Pictures& pictures) : mode_(mode), pictures_(pictures) {
        for (Shot& s : AllShots())
            if (mode != Mode::Readme || s.readme) shots_.push_back(std::move(s));
    }
    using HeadlessBackend::Wait;
    void Wait(int timeout_ms, std::vector<InputEvent>& out, std::vector<plat::host::WaitFd>& fds) override {
        if (timeout_ms != 0) Step();
        HeadlessBackend::Wait(timeout_ms, out, fds);
    }
    bool Failed() const { return failed_; }

private:
    enum class Phase { Open, Look, Close };

    void Step();
    void Take(const Shot& shot) {
        // The README's pictures are whole screens; the seamless goldens each window's own pixels.
        if (mode_ == Mode::Readme || !plat::screen::Seamless()) {
            pictures_.Picture(shot.name, shot.what, Presented());
            return;
        }
        const std::vector<HostWindow>& windows = Windows();
        for (const HostWindow& w : windows) {
            const std::string name = shot.name + "." + Role(w);
            pictures_.Picture(name, shot.what, *w.pixels);
            const char* owner = "-";
            for (const HostWindow& o : windows)
                if (w.owner && o.id == w.owner) owner = Role(o);
            char line[256];
            std::snprintf(line, sizeof line, "%s: at %d,%d size %dx%d owner %s%s \"%s\"\n", name.c_str(),
                          w.rect.left, w.rect.top, w.rect.Width(), w.rect.Height(), owner,
                          w.focus ? " focus" : "", w.title.c_str());
            manifest_ += line;
        }
    }
    void Skip(const Shot& shot, const char* why) {
        pictures_.Skipped(shot.name);
        std::printf("skipped %s: %s %s\n", shot.name.c_str(), shot.what.c_str(), why);
        Next();
    }
    void Next() {
        ++index_;
        phase_ = Phase::Open;
    }

    Mode mode_;
    Pictures& pictures_;
    std::vector<Shot> shots_;
    std::string manifest_;  // seamless: the windows of every shot
    size_t index_ = 0;
    Phase phase_ = Phase::Open;
    std::vector<HWND> before_;
    HWND shown_ = 0;
    bool failed_ = false;
    bool quitting_ = false;
};

void ShotBackend::Step() {
    while (index_ < shots_.size() && !failed_) {
        const Shot& shot = shots_[index_];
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
            shown_ = shot.opened(before_);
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
        if (shot.stillOpen(shown_)) {
            std::printf("%s did not close again\n", shot.what.c_str());
            failed_ = true;
            break;
        }
        Next();
    }
    // The tour is over (or cannot go on): the host asks the program to end.
    if (!quitting_ && mode_ != Mode::Readme && plat::screen::Seamless()) pictures_.Text("windows.txt", manifest_);
    if (!quitting_) Send(InputEvent::Type::Quit);
    quitting_ = true;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: ruvex_screenshots OUTPUT_DIR\n"
                 "       ruvex_screenshots --golden OUTPUT_DIR\n"
                 "       ruvex_screenshots --check GOLDEN_DIR OUT_DIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Mode mode = Mode::Readme;
    std::string folder, out;
    if (argc == 2 && argv[1][0] != '-') {
        folder = argv[1];
    } else if (argc == 3 && std::strcmp(argv[1], "--golden") == 0) {
        mode = Mode::Golden;
        folder = argv[2];
    } else if (argc == 4 && std::strcmp(argv[1], "--check") == 0) {
        mode = Mode::Check;
        folder = argv[2];
        out = argv[3];
    } else {
        return Usage();
    }
    plat::Settings settings;
    std::string error;
    if (!plat::ParseSettings([](const char* name) -> const char* { return std::getenv(name); }, &settings, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    settings.backend = plat::FindBackend("headless");
    Pictures pictures(mode, folder, out);
    auto backend = std::make_unique<ShotBackend>(mode, pictures);
    ShotBackend* shots = backend.get();
    int width = 0, height = 0;
    plat::screen::Mode screenMode = plat::screen::Mode::Screen;
    if (!plat::OpenHost(*backend, settings, &width, &height, &screenMode, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    plat::StartPlatform(std::move(backend), width, height, screenMode);
    plat::clock::UseManual(1000);
    if (!plat::dos::Init(settings.drives, &error)) {
        std::fprintf(stderr, "ruvex_screenshots: RUVEX_DRIVES: %s\n", error.c_str());
        return 1;
    }
    static char emptyCommandLine[] = "";
    const int status = WinMain(plat::res::CreateInstance(&RuvexResources()), 0, emptyCommandLine, SW_SHOWNORMAL);
    const bool failed = !pictures.Finish() || shots->Failed();
    plat::host::Current().Close(status);
    plat::host::Uninstall();
    return failed ? 1 : status;
}
