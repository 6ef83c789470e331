// The dialog tests' fixture: templates made for the tests with the formats writer, in an
// instance that also carries the program's own resources (its icons and message dialogs); an
// owner window where the program's main window stands; and a dialog procedure that records what
// it is sent and does what the test asks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formats/dialog_template.h"
#include "win16_resources.h"
#include "host/headless/headless.h"
#include "testing/testing.h"
#include "win16.h"

namespace dialog_test {

using Lines = std::vector<std::string>;

// The owner's client area starts at screen (kOwnerX + 1, kOwnerY + 1), inside its border.
constexpr int kOwnerX = 100;
constexpr int kOwnerY = 100;

// A control of a test template; the class by name ("BUTTON", or any other) or by number.
plat::formats::DialogItemTemplate Item(const char* cls, const char* text, int id, DWORD style, int x, int y,
                                       int cx, int cy);

// What the recording dialog procedure does with a message: return a value (TRUE: handled) or
// nothing (the default: WM_INITDIALOG gives TRUE, WM_COMMAND ends the dialog with the command's
// id, everything else FALSE).
struct ProcBehaviour {
    std::function<bool(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, BOOL* result)> handle;
};

BOOL CALLBACK RecordingDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

class DialogTest : public plat::testing::PlatformTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds a template under name to the test instance (before the first DialogBox).
    void AddTemplate(const std::string& name, const plat::formats::DialogTemplate& dialog);
    HINSTANCE Instance();
    // Runs DialogBox on the owner with the recording procedure while steps are fed to its loop;
    // the record starts afresh.
    int Run(const char* name, std::vector<std::function<void()>> steps);
    // Messages the procedure got since the last call, one line each ("WM_COMMAND 1 <lParam>"),
    // only those named in filter.
    Lines Take(const std::vector<UINT>& filter);
    // The dialog the recording procedure last got WM_INITDIALOG for.
    HWND Dialog() const;
    ProcBehaviour& Proc();
    int Beeps() const { return plat::host::CurrentHeadless()->Beeps(); }

    HWND owner_ = 0;
    std::unique_ptr<plat::testing::Spy> ownerSpy_;  // records what the owner gets

private:
    std::vector<std::string> names_;
    std::vector<std::vector<uint8_t>> blobs_;
    std::vector<plat::res::ResourceEntry> entries_;
    plat::res::ResourceTable table_{};
    HINSTANCE instance_ = 0;
};

std::string Num(long v);
// The screen position of a point of a dialog's client area, or of a control's centre.
POINT ClientPoint(HWND hwnd, int x, int y);
POINT Centre(HWND control);

}  // namespace dialog_test
