#include "shell/startup.h"

#include "browser/list_refresh.h"
#include "common/app_state.h"
#include "details/status_pane.h"
#include "msgdlg/message_dialog.h"
#include "shell/keyboard.h"
#include "shell/main_window.h"
#include "skin/bitmap_buttons.h"
#include "skin/drive_field.h"
#include "skin/filter_box.h"
#include "skin/skinned_window.h"

static const char MainClassName[] = "Parent Window";
static const char CheckClassName[] = "DRTAV_CHECKBOX";
static const char PaneClassName[] = "TAV";
static const char DriveFieldClassName[] = "DRIVEFIELD";

// Needs MainWindow to be set, since it becomes the parent. The child gets identifier 0, so
// RouteCommand tells the controls apart by window handle. The callers pass no WS_VISIBLE, so each
// child stays hidden until its ShowWindow call.
static HWND CreateChild(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width,
                        int height) {
    return CreateWindow(className, title, style, x, y, width, height, MainWindow, 0,
                        ProgramInstance, NULL);
}

// The trailing parentheses zero-fill each array, so each buffer starts as an empty string.
// QuitSequence gives them up through ReleaseTextBuffers.
static void AllocateBuffers() {
    FileSpec = new char[kPathBufferSize]();
    DirSpec = new char[kPathBufferSize]();
    DriveText = new char[kDriveTextSize]();
    Scratch = new char[kPathBufferSize]();
    // Defined text before the status pane first draws it, even when the file list starts empty.
    EntryText = new char[kEntryTextSize]();
    // Takes 13 bytes with the terminator, so kEntryTextSize must not be smaller.
    lstrcpy(EntryText, "No selection");
}

// DriveText = "[-x-]" for the drive of the current directory, x in lower case.
static void BuildDriveText() {
    char drive = 'c';
    // FileSpec serves as the work buffer here. A result of 0 means failure and leaves the fallback
    // 'c' in place.
    if (DosGetCurrentDirectory(FileSpec, kPathBufferSize) != 0) drive = FileSpec[0];
    DriveText[0] = '[';
    DriveText[1] = '-';
    // With FileSpec "D:\TOOLS", drive is 'D' and 'D' - 'A' + 'a' gives 'd', so the text becomes
    // "[-d-]". With its terminator it fills 6 bytes, the least kDriveTextSize may be.
    DriveText[2] = (drive >= 'A' && drive <= 'Z') ? char(drive - 'A' + 'a') : drive;
    DriveText[3] = '-';
    DriveText[4] = ']';
    DriveText[5] = '\0';
}

static HWND CreateList(int x, int y, int width, int height, UINT mask) {
    // LBS_WANTKEYBOARDINPUT: the main window hears of each key first, for the keys that act as
    // the mouse does (WM_VKEYTOITEM); the mouse's behaviour is untouched by it.
    HWND list = CreateChild("LISTBOX", "Message",
                            WS_CHILD | WS_VSCROLL | LBS_NOTIFY | LBS_SORT | LBS_WANTKEYBOARDINPUT, x, y,
                            width, height);
    SendMessage(list, WM_SETFONT, (WPARAM)ListFont, TRUE);
    ShowWindow(list, SW_SHOWNORMAL);
    SendMessage(list, LB_DIR, mask, (LPARAM)"*.*");
    SendMessage(list, LB_SETCURSEL, 0, 0);
    return list;
}

// A picture that fails to load leaves a null handle, for which BitmapSize answers 0 x 0, so its
// place simply stays undrawn.
static void LoadProgramBitmaps() {
    QUITIN = LoadBitmap(ProgramInstance, "QUITIN");
    QUITOUTF = LoadBitmap(ProgramInstance, "QUITOUTF");
    QUITOUTNF = LoadBitmap(ProgramInstance, "QUITOUTNF");
    MAPIN = LoadBitmap(ProgramInstance, "MAPIN");
    MAPOUTF = LoadBitmap(ProgramInstance, "MAPOUTF");
    MAPOUTNF = LoadBitmap(ProgramInstance, "MAPOUTNF");
    BACKDROP = LoadBitmap(ProgramInstance, "BACKDROP");
    IRBACK = LoadBitmap(ProgramInstance, "IRBACK");
    ABOUTBACK = LoadBitmap(ProgramInstance, "ABOUTBACK");
    ARCHIVE = LoadBitmap(ProgramInstance, "ARCHIVE");
    VOLUME = LoadBitmap(ProgramInstance, "VOLUME");
    SYSTEM = LoadBitmap(ProgramInstance, "SYSTEM");
    HIDDEN = LoadBitmap(ProgramInstance, "HIDDEN");
    DIRECTORY = LoadBitmap(ProgramInstance, "DIRECTORY");
    READONLY = LoadBitmap(ProgramInstance, "READONLY");
    TOPBAR = LoadBitmap(ProgramInstance, "TOPBAR");
    QUEST = LoadCursor(ProgramInstance, "QUEST");
}

void StartProgram(HINSTANCE instance, HINSTANCE previousInstance) {
    ResetProgramState();
    ProgramInstance = instance;
    PreviousInstance = previousInstance;

    InitMessageDialogs();
    CHECK0 = LoadBitmap(instance, "CHECK0");
    CHECK1 = LoadBitmap(instance, "CHECK1");
    RegisterCheckClass(FilterBoxWndProc, CheckClassName);
    RegisterSkinClass(MainWndProc, MainClassName, "");
    MainWindow = CreateWindow(MainClassName, "Ruvex v1.0a", WS_POPUP | WS_BORDER, 100, 100, 386,
                              309, 0, 0, instance, NULL);
    ListFont = CreateFont(16, 8, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, PROOF_QUALITY, 0,
                          "arial");
    AllocateBuffers();
    BuildDriveText();

    // From here the lists follow the disk: the watch begins before the first fill, so that a
    // change made while it reads is told too.
    WatchCurrentDirectory();
    // The first fill adds no placeholders: an empty directory leaves FileList empty.
    FileList = CreateList(28, 50, 115, 199, FILE_LIST_MASK);
    DirList = CreateList(160, 50, 115, 160, DIR_LIST_MASK);
    // Sent directly, so that DirList draws its focus mark without taking the input focus.
    SendMessage(DirList, WM_SETFOCUS, 0, 0);

    RegisterPaneClass(StatusWndProc, PaneClassName, "");
    StatusPane = CreateChild(PaneClassName, DriveText, WS_CHILD, 0, 260, 386, 54);
    // A static text that can show the keyboard's focus (skin/drive_field.h).
    RegisterDriveFieldClass(DriveFieldClassName);
    DriveField = CreateChild(DriveFieldClassName, DriveText, WS_CHILD | SS_LEFT, 162, 221, 91, 21);
    SendMessage(DriveField, WM_SETFONT, (WPARAM)ListFont, TRUE);
    CBBOUT = LoadBitmap(instance, "CBBOUT");
    CBBIN = LoadBitmap(instance, "CBBIN");
    DropButton = CreateChild("BUTTON", "", WS_CHILD | BS_OWNERDRAW, 253, 219, 22, 22);
    ShowWindow(DropButton, SW_SHOWNORMAL);
    ShowWindow(DriveField, SW_SHOWNORMAL);

    DrivePopupOpen = FALSE;
    LegendOpen = FALSE;
    SuppressDropToggle = FALSE;

    LoadProgramBitmaps();
    AboutButton = CreateBitmapButton("OK", MainWindow, 297, 47, 65, 69);
    QuitButton = CreateBitmapButton("OK", MainWindow, 297, 130, 65, 69);
    FilterBox = CreateChild(CheckClassName, "exe only", WS_CHILD, 293, 220, 80, 23);
    ShowWindow(FilterBox, SW_SHOWNORMAL);

    ShowWindow(MainWindow, SW_RESTORE);
    ShowWindow(StatusPane, SW_SHOWNORMAL);
}

int RunMessageLoop() {
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        // The main screen's keyboard interface comes first, as an accelerator table would.
        if (TranslateMainWindowKey(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}

int EndProgram() {
    // A beep is the only sign that the font could not be deleted.
    if (!DeleteObject(ListFont)) MessageBeep(0);
    ListFont = 0;
    return 0;
}

int PASCAL WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine,
                   int showCommand) {
    StartProgram(instance, previousInstance);
    RunMessageLoop();
    return EndProgram();
}
