// Which window is active as each of the program's windows opens and closes: the legend, the About
// box, the drive list, the Stop dialog, minimising and restoring. At each moment the test notes
// the active window, the look of the windows that show it (the message dialog's caption, the
// minimised icon's title) and, in seamless mode, which host window holds the keyboard; the
// moments are compared with the expected ones as one list, so that a failure shows the whole
// sequence.
#include <functional>
#include <string>
#include <vector>

#include "program_fixture.h"
#include "common/app_state.h"
#include "core/screen.h"
#include "dialog_watch.h"
#include "host/headless/headless.h"

using namespace ruvex_test;
using plat::testing::IdleSteps;
using Lines = std::vector<std::string>;

namespace {

// One moment a line, so that a failure shows the two sequences' difference line by line.
std::string Joined(const Lines& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

constexpr plat::Pixel kActiveCaption = 0xA4C8F0;  // COLOR_ACTIVECAPTION
constexpr plat::Pixel kInactiveCaption = 0xFFFFFF;
constexpr plat::Pixel kHighlight = 0xA4C8F0;  // COLOR_HIGHLIGHT, behind an active icon's title

std::string Title(HWND window) {
    char text[64] = "";
    GetWindowText(window, text, sizeof text);
    return text;
}

// The program's windows by what a person calls them.
std::string Role(HWND window) {
    if (!window) return "none";
    if (window == MainWindow) return "main";
    if (window == LegendWindow) return "legend";
    if (window == DrivePopup) return "drive list";
    return "\"" + Title(window) + "\"";
}

// What the windows that have an active look show: a captioned dialog its caption's colour, the
// minimised main window its title's background.
std::string Looks() {
    std::string looks;
    for (HWND w = GetWindow(MainWindow, GW_HWNDFIRST); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (!IsWindowVisible(w)) continue;
        RECT r;
        GetWindowRect(w, &r);
        if ((GetWindowLong(w, GWL_STYLE) & WS_CAPTION) == WS_CAPTION) {
            // Inside the modal frame, left of the centred caption text.
            const plat::Pixel p = plat::testing::ScreenPixel(r.left + 8, r.top + 10);
            looks += ", " + Role(w) + (p == kActiveCaption     ? " caption active"
                                       : p == kInactiveCaption ? " caption inactive"
                                                               : " caption unknown");
        }
        if (IsIconic(w)) {
            // The top row of the title's background, above its text.
            const plat::Pixel p = plat::testing::ScreenPixel(r.left + 38, r.top + 34);
            looks += ", " + Role(w) + (p == kHighlight ? " icon highlighted" : " icon plain");
        }
    }
    return looks;
}

// Seamless mode: the window whose host window holds the keyboard, as last presented.
std::string HostFocus() {
    plat::testing::Screen();  // presents what changed
    for (const plat::host::HostWindow& w : plat::host::CurrentHeadless()->Windows())
        if (w.focus) return Role(HWND(w.id));
    return "none";
}

class ActivationTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        tree.Dir("c/w");
        tree.File("c/w/readme.txt", 6);  // no execute bit: it cannot be started
        Start("C=c", "c/w");
    }
    // Notes the moment as a line: the active window, the looks, the host's keyboard.
    void Note(const std::string& moment) {
        std::string line = moment + ": " + Role(GetActiveWindow()) + Looks();
        if (plat::screen::Seamless()) line += ", host keyboard " + HostFocus();
        seen.push_back(line);
    }
    // The line Note should write: the host's keyboard with the active window, or with the window
    // a drop-down drops from.
    static std::string Expect(const std::string& moment, const std::string& active, const std::string& looks = "",
                              const std::string& keyboard = "") {
        std::string line = moment + ": " + active + looks;
        if (plat::screen::Seamless()) line += ", host keyboard " + (keyboard.empty() ? active : keyboard);
        return line;
    }
    void Press(int x, int y) {
        plat::testing::Pause();
        ClickMain(x, y);
    }
    void PressCloseBox(HWND window) {
        POINT p = {10, 10};
        ClientToScreen(window, &p);
        plat::testing::Pause();
        plat::testing::Click(p.x, p.y);
    }
    // The About box and the Stop dialog run their own loops: the moment is noted inside.
    void OpenAbout(const std::string& moment) {
        IdleSteps steps({[&] {
            Note(moment);
            POINT p = {10, 10};
            ClientToScreen(GetActiveWindow(), &p);
            QueueClick(p.x, p.y);
        }});
        Press(297 + 30, 47 + 30);
        EXPECT_TRUE(steps.Done());
    }
    void LaunchReadme(const std::string& moment) {
        IdleSteps steps({[&] {
            Note(moment);
            QueueKey(VK_RETURN);
        }});
        plat::testing::Pause();
        DoubleClickRow(FileList, 0);
        EXPECT_TRUE(steps.Done());
    }
    void Minimise() { Press(370, 10); }
    void RestoreFromIcon() {
        RECT r;
        GetWindowRect(MainWindow, &r);
        plat::testing::Pause();
        plat::testing::DoubleClick((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    Lines seen;
};

TEST_F(ActivationTest, EachWindowIsActiveWhileItIsOpenAndTheMainWindowAgainOnceItCloses) {
    Note("started");
    Press(200, 280);  // the status pane
    Note("legend opened");
    PressCloseBox(LegendWindow);
    Note("legend closed");
    OpenAbout("About box open");
    Note("About box closed");
    Press(253 + 11, 219 + 11);  // the drop button
    Note("drive list open");
    Press(253 + 11, 219 + 11);
    Note("drive list closed");
    LaunchReadme("Stop dialog open");
    Note("Stop dialog closed");
    Minimise();
    Note("minimised");
    RestoreFromIcon();
    Note("restored");
    EXPECT_EQ(Joined(seen), Joined({
                        Expect("started", "main"),
                        Expect("legend opened", "legend"),
                        Expect("legend closed", "main"),
                        Expect("About box open", "\"About \""),
                        Expect("About box closed", "main"),
                        Expect("drive list open", "drive list", "", "main"),
                        Expect("drive list closed", "main"),
                        Expect("Stop dialog open", "\"Execution error\"", ", \"Execution error\" caption active"),
                        Expect("Stop dialog closed", "main"),
                        Expect("minimised", "main", ", main icon highlighted"),
                        Expect("restored", "main"),
                    }));
}

// The legend stays open while the user works in the main window and its dialogs; where the
// activation goes when each of them closes.
TEST_F(ActivationTest, WithTheLegendOpenTheOthersTakeTheActivationAndGiveItToTheMainWindow) {
    Press(200, 280);
    Note("legend opened");
    Press(200, 10);  // the main window's caption bar, beside its hot spots
    Note("main window pressed");
    Press(200, 280);  // the pane again: the legend is open already
    Note("pane pressed again");
    OpenAbout("About box open over the legend");
    Note("About box closed");
    LaunchReadme("Stop dialog open over the legend");
    Note("Stop dialog closed");
    Minimise();
    Note("minimised with the legend");
    RestoreFromIcon();
    Note("restored with the legend");
    EXPECT_TRUE(IsWindowVisible(LegendWindow));
    EXPECT_EQ(Joined(seen), Joined({
                        Expect("legend opened", "legend"),
                        Expect("main window pressed", "main"),
                        Expect("pane pressed again", "main"),
                        Expect("About box open over the legend", "\"About \""),
                        Expect("About box closed", "main"),
                        Expect("Stop dialog open over the legend", "\"Execution error\"",
                               ", \"Execution error\" caption active"),
                        Expect("Stop dialog closed", "main"),
                        Expect("minimised with the legend", "main", ", main icon highlighted"),
                        Expect("restored with the legend", "main"),
                    }));
}

}  // namespace
