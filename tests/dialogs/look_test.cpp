// What dialogs and their controls look like: the push button's faces (normal, default, pressed,
// focused, its mnemonic), the modal frame of a template, the colours that WM_CTLCOLOR and
// WM_ERASEBKGND give, the centred static's wrap and the icon static; and a screenshot of the
// program's Stop dialog for a person to look at.
#include <algorithm>

#include "core/colors.h"
#include "gdi/gdi.h"
#include "dialog_fixture.h"

namespace dialog_test {
namespace {

using plat::MakePixel;
using plat::Pixel;
using plat::Surface;
using plat::formats::DialogTemplate;
using plat::host::InputEvent;
using plat::testing::Queue;
using plat::testing::ScreenPixel;

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
const Pixel kBlack = 0, kWhite = 0xFFFFFF, kFace = MakePixel(192, 192, 192),
            kShadow = MakePixel(128, 128, 128);

// A memory DC holding a w x h bitmap filled with fill; what a control should show is drawn
// there and compared with the screen.
class Picture {
public:
    Picture(int w, int h, COLORREF fill) {
        dc_ = CreateCompatibleDC(0);
        bitmap_ = CreateCompatibleBitmap(0, w, h);
        old_ = SelectObject(dc_, bitmap_);
        HBRUSH brush = CreateSolidBrush(fill);
        RECT all{0, 0, w, h};
        FillRect(dc_, &all, brush);
        DeleteObject(brush);
    }
    ~Picture() {
        SelectObject(dc_, old_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    operator HDC() const { return dc_; }
    const Surface& Pixels() const { return *plat::gdi::BitmapPixels(bitmap_); }

private:
    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ old_ = 0;
};

Surface ScreenOf(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return plat::testing::ScreenArea({r.left, r.top, r.right, r.bottom});
}

// The box around the pixels of one colour inside a control's face (control coordinates): its
// frame and bevel, four pixels wide at most, are left out.
RECT InkBox(HWND hwnd, Pixel ink) {
    RECT r;
    GetWindowRect(hwnd, &r);
    RECT box{1 << 20, 1 << 20, -1, -1};
    for (int y = r.top + 4; y < r.bottom - 4; ++y)
        for (int x = r.left + 4; x < r.right - 4; ++x)
            if (ScreenPixel(x, y) == ink) {
                box = {std::min<int>(box.left, x - r.left), std::min<int>(box.top, y - r.top),
                       std::max<int>(box.right, x - r.left + 1), std::max<int>(box.bottom, y - r.top + 1)};
            }
    return box;
}

struct Spot {
    const char* name;
    int x, y;  // in the control's window
    Pixel expected;
};

void ExpectSpots(HWND control, const std::vector<Spot>& spots) {
    RECT r;
    GetWindowRect(control, &r);
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(ScreenPixel(r.left + s.x, r.top + s.y), s.expected);
    }
}

class LookTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        DialogTemplate buttons;
        buttons.style = WS_POPUP | WS_BORDER;
        buttons.cx = 200, buttons.cy = 60;
        buttons.items = {
            // The list box takes the focus first, so neither button has it to begin with.
            Item("LISTBOX", "", 7, kShown | WS_TABSTOP | WS_BORDER, 120, 5, 60, 40),
            Item("BUTTON", "&Ok", 1, kShown | WS_TABSTOP, 10, 10, 40, 14),
            Item("BUTTON", "Default", 2, kShown | WS_TABSTOP | BS_DEFPUSHBUTTON, 60, 10, 40, 14),
        };
        AddTemplate("BUTTONS", buttons);
        // Commands are recorded; only a step ends the dialog.
        Proc().handle = [](HWND, UINT message, WPARAM, LPARAM, BOOL* result) {
            *result = TRUE;
            return message == WM_COMMAND;
        };
    }
};

TEST_F(LookTest, PushButtonsNormalDefaultPressedAndFocused) {
    HWND ok = 0, def = 0;
    RECT normalInk{}, pressedInk{};
    const std::vector<Spot> normal = {
        {"corner cut off: the dialog shows", 0, 0, kWhite},
        {"other corner", 79, 27, kWhite},
        {"frame top", 5, 0, kBlack},
        {"frame left", 0, 5, kBlack},
        {"frame bottom", 5, 27, kBlack},
        {"frame right", 79, 5, kBlack},
        {"highlight top", 5, 1, kWhite},
        {"highlight top, second row", 5, 2, kWhite},
        {"highlight left", 1, 5, kWhite},
        {"highlight left, second column", 2, 5, kWhite},
        {"shadow bottom", 5, 26, kShadow},
        {"shadow bottom, second row", 5, 25, kShadow},
        {"shadow right", 78, 5, kShadow},
        {"shadow right, second column", 77, 5, kShadow},
        {"face", 3, 5, kFace},
    };
    Run("BUTTONS", {
        [&] {
            ok = GetDlgItem(Dialog(), 1);
            def = GetDlgItem(Dialog(), 2);
            ASSERT_EQ(GetFocus(), GetDlgItem(Dialog(), 7));
            ExpectSpots(ok, normal);
            ExpectSpots(def, {{"default: a second frame", 5, 1, kBlack},
                              {"second frame, left", 1, 5, kBlack},
                              {"second frame, bottom", 5, 26, kBlack},
                              {"highlight inside it", 5, 2, kWhite},
                              {"shadow inside it", 5, 25, kShadow},
                              {"corner", 0, 0, kWhite}});
            normalInk = InkBox(ok, kBlack);
            POINT c = Centre(ok);
            Queue(InputEvent::Type::MouseMove, c.x, c.y);
            Queue(InputEvent::Type::ButtonDown, c.x, c.y);
        },
        [&] {
            // The press gave the button the focus, and with it the default look: a second
            // frame. Pressed, the bevel gives way to one dark line at the top and left, and the
            // caption moves right and down by two pixels.
            ExpectSpots(ok, {{"default now: second frame", 5, 1, kBlack},
                             {"pressed: shadow at the top", 5, 2, kShadow},
                             {"pressed: shadow at the left", 2, 5, kShadow},
                             {"pressed: face below it", 5, 3, kFace},
                             {"pressed: no shadow at the bottom", 5, 25, kFace},
                             {"pressed: no shadow at the right", 77, 5, kFace}});
            ExpectSpots(def, {{"the default button gave up its look", 5, 1, kWhite}});
            EXPECT_TRUE(Take({WM_COMMAND}).empty()) << "nothing until the release";
            EXPECT_EQ(GetCapture(), ok);
            pressedInk = InkBox(ok, kBlack);
            POINT c = Centre(ok);
            Queue(InputEvent::Type::MouseMove, c.x + 100, c.y);
        },
        [&] {
            // Dragged off while held: it comes up again.
            ExpectSpots(ok, {{"off the button: highlight again", 5, 2, kWhite}});
            POINT c = Centre(ok);
            Queue(InputEvent::Type::ButtonUp, c.x + 100, c.y);
        },
        [&] {
            EXPECT_TRUE(Take({WM_COMMAND}).empty()) << "released outside";
            EXPECT_EQ(GetCapture(), 0);
            // Focused: a dotted rectangle round the caption (its dots are the face inverted).
            const RECT ink = InkBox(ok, kBlack);
            const RECT dots = InkBox(ok, MakePixel(63, 63, 63));
            ASSERT_GE(dots.right, 0) << "no focus rectangle";
            EXPECT_LT(dots.left, ink.left);
            EXPECT_GT(dots.right, ink.right);
            EXPECT_LE(dots.top, ink.top);
            EXPECT_GE(dots.bottom, ink.bottom);
            EXPECT_EQ(InkBox(def, MakePixel(63, 63, 63)).right, -1) << "only the focused button has one";
            POINT c = Centre(ok);
            Queue(InputEvent::Type::ButtonDown, c.x, c.y);
            Queue(InputEvent::Type::ButtonUp, c.x, c.y);
        },
        [&] {
            EXPECT_EQ(Take({WM_COMMAND}), Lines{"WM_COMMAND 1 " + Num(MAKELONG(ok, BN_CLICKED))});
            EndDialog(Dialog(), 1);
        },
    });
    // The caption moved by two pixels both ways while pressed.
    EXPECT_EQ(pressedInk.left - normalInk.left, 2);
    EXPECT_EQ(pressedInk.top - normalInk.top, 2);
}

TEST_F(LookTest, TheMnemonicIsUnderlinedAndTheMarkNotDrawn) {
    DialogTemplate t;
    t.style = WS_POPUP | WS_BORDER;
    t.cx = 200, t.cy = 40;
    t.items = {Item("LISTBOX", "", 7, kShown | WS_TABSTOP, 150, 5, 40, 20),
               Item("BUTTON", "&Ok", 1, kShown, 10, 10, 40, 14),
               Item("BUTTON", "Ok", 2, kShown, 60, 10, 40, 14)};
    AddTemplate("MNEMONIC", t);
    Run("MNEMONIC", {[&] {
        HWND marked = GetDlgItem(Dialog(), 1), plain = GetDlgItem(Dialog(), 2);
        const Surface a = ScreenOf(marked), b = ScreenOf(plain);
        // The two captions differ only in one row: the line under the O.
        int rows = 0, inkInRow = 0;
        for (int y = 0; y < a.height; ++y) {
            int differ = 0;
            for (int x = 0; x < a.width; ++x) differ += a.At(x, y) != b.At(x, y);
            if (!differ) continue;
            ++rows;
            inkInRow = differ;
        }
        EXPECT_EQ(rows, 1);
        RECT o{0, 0, 0, 0};
        HDC hdc = GetDC(plain);
        DrawText(hdc, "O", 1, &o, DT_SINGLELINE | DT_CALCRECT);
        ReleaseDC(plain, hdc);
        EXPECT_EQ(inkInRow, o.right) << "the width of the O";
        EndDialog(Dialog(), 1);
    }});
}

TEST_F(LookTest, ColoursComeFromTheDialogProcedureAndTheBackgroundIsItsToErase) {
    DialogTemplate t;
    t.style = WS_POPUP | WS_BORDER;
    t.cx = 100, t.cy = 40;
    t.items = {Item("STATIC", "Text", 101, kShown, 5, 5, 40, 10),
               Item("BUTTON", "&Ok", 1, kShown, 50, 5, 40, 14)};
    AddTemplate("COLOURS", t);
    // First with the default colours: the procedure sees each type and answers nothing.
    Proc().handle = nullptr;
    Run("COLOURS", {[&] {
        HWND d = Dialog();
        const Lines seen = Take({WM_ERASEBKGND, WM_CTLCOLOR});
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen[0].rfind("WM_ERASEBKGND ", 0), 0u) << "the erase reaches the procedure first";
        // Every type comes from the window it names: the dialog itself, the static, the button.
        int kinds[7] = {};
        for (const std::string& l : seen) {
            if (l.rfind("WM_CTLCOLOR ", 0) != 0) continue;
            const long lParam = std::stol(l.substr(l.rfind(' ') + 1));
            const int kind = HIWORD(lParam);
            ASSERT_LT(kind, 7);
            ++kinds[kind];
            const HWND named = kind == CTLCOLOR_DLG      ? d
                               : kind == CTLCOLOR_STATIC ? GetDlgItem(d, 101)
                                                         : GetDlgItem(d, 1);
            EXPECT_EQ(HWND(LOWORD(lParam)), named);
        }
        EXPECT_GT(kinds[CTLCOLOR_DLG], 0);
        EXPECT_GT(kinds[CTLCOLOR_STATIC], 0);
        EXPECT_GT(kinds[CTLCOLOR_BTN], 0);
        // A 3.1 dialog is window-coloured.
        EXPECT_EQ(ScreenPixel(ClientPoint(d, 190, 70).x, ClientPoint(d, 190, 70).y), kWhite);
        EndDialog(d, 1);
    }});
    // Then a procedure that gives brushes, and one that erases the background itself.
    HBRUSH green = CreateSolidBrush(RGB(0, 128, 0)), blue = CreateSolidBrush(RGB(0, 0, 255));
    Proc().handle = [&](HWND, UINT message, WPARAM wParam, LPARAM lParam, BOOL* result) {
        if (message != WM_CTLCOLOR) return false;
        *result = BOOL(HIWORD(lParam) == CTLCOLOR_DLG ? green : blue);
        return true;
    };
    Run("COLOURS", {[&] {
        HWND d = Dialog();
        EXPECT_EQ(ScreenPixel(ClientPoint(d, 190, 70).x, ClientPoint(d, 190, 70).y), MakePixel(0, 128, 0));
        // The static fills its background with its own brush; the button shows it in its corners.
        EXPECT_EQ(ScreenPixel(ClientPoint(d, 79, 19).x, ClientPoint(d, 79, 19).y), MakePixel(0, 0, 255));
        EXPECT_EQ(ScreenPixel(ClientPoint(d, 100, 10).x, ClientPoint(d, 100, 10).y), MakePixel(0, 0, 255));
        EndDialog(d, 1);
    }});
    Proc().handle = [&](HWND d, UINT message, WPARAM wParam, LPARAM, BOOL* result) {
        if (message != WM_ERASEBKGND) return false;
        RECT r;
        GetClientRect(d, &r);
        FillRect(HDC(wParam), &r, blue);
        *result = TRUE;
        return true;
    };
    Run("COLOURS", {[&] {
        HWND d = Dialog();
        EXPECT_EQ(ScreenPixel(ClientPoint(d, 190, 70).x, ClientPoint(d, 190, 70).y), MakePixel(0, 0, 255));
        for (const std::string& l : Take({WM_CTLCOLOR}))
            EXPECT_NE(HIWORD(std::stol(l.substr(l.rfind(' ') + 1))), CTLCOLOR_DLG) << "no default erase";
        EndDialog(d, 1);
    }});
    DeleteObject(green);
    DeleteObject(blue);
}

TEST_F(LookTest, TheCentredStaticWrapsAsDrawTextAndTheIconIsDrawnWhole) {
    const char* kText = "This is to test the first line and the second line.";
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.x = 70, t.y = 45, t.cx = 113, t.cy = 45;
    t.caption = "Wrap";
    t.items = {Item("STATIC", kText, 101, kShown | WS_GROUP | SS_CENTER, 24, 6, 85, 15),
               Item("STATIC", "STOP", -1, kShown | SS_ICON, 4, 6, 8, 8)};
    AddTemplate("WRAP", t);
    Proc().handle = nullptr;
    Run("WRAP", {[&] {
        HWND text = GetDlgItem(Dialog(), 101), icon = GetDlgItem(Dialog(), -1);
        // The text in two centred lines, exactly as DrawText breaks and places them.
        Picture expected(170, 30, RGB(255, 255, 255));
        RECT box{0, 0, 170, 30};
        EXPECT_EQ(DrawText(expected, kText, -1, &box, DT_CENTER | DT_WORDBREAK), 32);
        EXPECT_TRUE(plat::testing::ImagesEqual(expected.Pixels(), ScreenOf(text), "dialog-centred-static"));
        // The icon: 32 x 32 at the control's corner, though the template made it 16 x 16.
        RECT r;
        GetWindowRect(icon, &r);
        EXPECT_EQ(r.right - r.left, 32);
        EXPECT_EQ(r.bottom - r.top, 32);
        Picture drawn(32, 32, RGB(255, 255, 255));
        DrawIcon(drawn, 0, 0, LoadIcon(Instance(), "stop"));
        EXPECT_TRUE(plat::testing::ImagesEqual(drawn.Pixels(), ScreenOf(icon), "dialog-icon-static"));
        // The template's frame: the modal frame and its caption.
        EXPECT_EQ(GetWindowLong(Dialog(), GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, WS_EX_DLGMODALFRAME);
        GetWindowRect(Dialog(), &r);
        const int mid = (r.left + r.right) / 2;
        EXPECT_EQ(ScreenPixel(mid, r.top), kBlack);
        EXPECT_EQ(ScreenPixel(mid, r.top + 1), kFace);
        EXPECT_EQ(ScreenPixel(mid, r.top + 2), kFace);
        EXPECT_EQ(ScreenPixel(mid, r.top + 3), kBlack);
        EXPECT_EQ(ScreenPixel(r.left + 5, r.top + 4), MakePixel(164, 200, 240));
        EXPECT_EQ(ScreenPixel(r.left + 5, r.top + 22), kBlack);
        EndDialog(Dialog(), 1);
    }});
}

// The program's Stop dialog, coloured as the message dialog unit colours it (light grey face,
// a one-pixel raised edge), at 1x and at 4x for a person to hold beside the 3.1 look.
BOOL CALLBACK StopLikeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            SetWindowText(dialog, "Execution error");
            SetDlgItemText(dialog, 101, "Cannot run a program that needs a newer system.");
            return TRUE;
        case WM_CTLCOLOR:
            SetBkMode(HDC(wParam), TRANSPARENT);
            SetTextColor(HDC(wParam), RGB(0, 0, 0));
            return BOOL(GetStockObject(LTGRAY_BRUSH));
        case WM_ERASEBKGND: {
            RECT r;
            GetClientRect(dialog, &r);
            HDC hdc = HDC(wParam);
            FillRect(hdc, &r, HBRUSH(GetStockObject(LTGRAY_BRUSH)));
            HPEN light = CreatePen(PS_SOLID, 1, PALETTEINDEX(10));
            HPEN dark = CreatePen(PS_SOLID, 1, PALETTEINDEX(12));
            HGDIOBJ old = SelectObject(hdc, light);
            MoveTo(hdc, 0, 0);
            LineTo(hdc, r.right, 0);
            MoveTo(hdc, 0, 0);
            LineTo(hdc, 0, r.bottom);
            SelectObject(hdc, dark);
            MoveTo(hdc, 1, r.bottom - 1);
            LineTo(hdc, r.right, r.bottom - 1);
            MoveTo(hdc, r.right - 1, 1);
            LineTo(hdc, r.right - 1, r.bottom - 1);
            SelectObject(hdc, old);
            DeleteObject(light);
            DeleteObject(dark);
            return TRUE;
        }
        case WM_COMMAND: EndDialog(dialog, 1); return TRUE;
        default: return FALSE;
    }
}

Surface Zoom(const Surface& s, int factor) {
    Surface out(s.width * factor, s.height * factor);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.At(x, y) = s.At(x / factor, y / factor);
    return out;
}

TEST_F(LookTest, StopDialogScreenshot) {
    const auto shoot = [](const char* name) {
        RECT r;
        GetWindowRect(GetActiveWindow(), &r);
        const Surface shot = plat::testing::ScreenArea({r.left - 4, r.top - 4, r.right + 4, r.bottom + 4});
        const std::string path = plat::testing::TestOutputDir() + "/" + name;
        EXPECT_TRUE(plat::testing::WritePng(shot, path + ".png"));
        EXPECT_TRUE(plat::testing::WritePng(Zoom(shot, 4), path + "-4x.png"));
    };
    POINT button{};
    plat::testing::IdleSteps feed({
        [&] {
            shoot("dialog-stop");
            button = Centre(GetDlgItem(GetActiveWindow(), 1));
            Queue(InputEvent::Type::MouseMove, button.x, button.y);
            Queue(InputEvent::Type::ButtonDown, button.x, button.y);
        },
        [&] {
            shoot("dialog-stop-pressed");
            Queue(InputEvent::Type::ButtonUp, button.x, button.y);
        },
    });
    EXPECT_EQ(DialogBox(Instance(), "STOP", owner_, StopLikeDlgProc), 1);
    EXPECT_TRUE(feed.Done());
}

}  // namespace
}  // namespace dialog_test
