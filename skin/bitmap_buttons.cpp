/*
 * Creates owner-drawn picture buttons and draws the About and Quit faces. RouteDrawItem passes on
 * the action and state bits, ChoosePicture turns them into one of the pictures, and DrawPicture
 * copies it straight onto the button.
 */
#include "skin/bitmap_buttons.h"

#include "common/app_state.h"
#include "skin/bitmap_draw.h"

HWND CreateBitmapButton(LPCSTR title, HWND parent, int x, int y, int width, int height) {
    HWND button = CreateWindow("BUTTON", title, WS_CHILD | BS_OWNERDRAW, x, y, width, height,
                               parent, 0, ProgramInstance, NULL);
    ShowWindow(button, SW_SHOWNORMAL);
    UpdateWindow(button);
    return button;
}

enum ButtonPicture { PictureNone, PicturePressed, PictureFocused, PictureUnfocused };

// A pressed picture only for a selection change while pushed; a full redraw is always raised.
static ButtonPicture ChoosePicture(UINT itemAction, UINT itemState) {
    // A press brings ODA_SELECT with ODS_SELECTED and gives the pressed picture; the release
    // brings ODA_SELECT without it and falls through to a raised one.
    if ((itemAction & ODA_SELECT) && (itemState & ODS_SELECTED)) return PicturePressed;
    if (itemAction & (ODA_SELECT | ODA_FOCUS | ODA_DRAWENTIRE))
        return (itemState & ODS_FOCUS) ? PictureFocused : PictureUnfocused;
    return PictureNone;
}

static void DrawPicture(HWND button, ButtonPicture picture, HBITMAP pressed, HBITMAP focused,
                        HBITMAP unfocused) {
    if (picture == PictureNone) return;
    // Indexed by ButtonPicture, so the order here must follow the enum.
    HBITMAP bitmaps[] = {0, pressed, focused, unfocused};
    DrawButtonImage(button, 1, 1, bitmaps[picture]);
}

void DrawAboutButton(UINT itemAction, UINT itemState, HWND button) {
    DrawPicture(button, ChoosePicture(itemAction, itemState), MAPIN, MAPOUTF, MAPOUTNF);
}

void DrawQuitButton(UINT itemAction, UINT itemState, HWND button) {
    ButtonPicture picture = ChoosePicture(itemAction, itemState);
    if (picture == PicturePressed) SuppressDropToggle = FALSE;
    DrawPicture(button, picture, QUITIN, QUITOUTF, QUITOUTNF);
}
