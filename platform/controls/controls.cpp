#include "controls/controls.h"

#include "controls/button.h"
#include "controls/dialog.h"
#include "controls/listbox.h"
#include "controls/static.h"

namespace plat::controls {

namespace {

void Register(const char* name, UINT style, WNDPROC proc) {
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hInstance = 0;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = 0;  // each control paints its whole client area
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

}  // namespace

void RegisterSystemClasses() {
    ForgetListBoxes();
    ForgetButtons();
    ForgetStatics();
    ForgetDialogs();
    // List boxes report double clicks; buttons see a fast second click as another press.
    Register("LISTBOX", CS_DBLCLKS, ListBoxWndProc);
    Register("BUTTON", CS_HREDRAW | CS_VREDRAW, ButtonWndProc);
    Register("STATIC", CS_HREDRAW | CS_VREDRAW, StaticWndProc);
    // Dialogs paint their background through WM_CTLCOLOR; a second click is a second press.
    Register(kDialogClass, 0, DialogWndProc);
}

}  // namespace plat::controls
