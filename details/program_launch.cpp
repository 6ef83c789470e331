#include "details/program_launch.h"

#include "common/app_state.h"
#include "common/text.h"
#include "msgdlg/message_dialog.h"

static const struct {
    UINT result;
    LPCSTR message;
} LoadErrors[] = {
    {0, "The system is out of memory"},
    {5, "Attempt to dynamically link"},
    {6, "Library required separate segments"},
    {8, "Insufficient memory to start task"},
    {10, "Incorrect Windows version"},
    {11, "Invalid executable file"},
    {12, "Application was not designed for this system"},
    {13, "Application designed for DOS 4.0"},
    {14, "Unkown executable type"},
    {15, "Attempt to load a real-mode application"},
    {16, "Multiple instances are not allowed"},
    {19, "File is compressed"},
    {20, "Invalid DLL library"},
    {21, "Trying to load 32-bit application"},
};

LPCSTR LoadErrorMessage(UINT result) {
    for (const auto& row : LoadErrors)
        if (row.result == result) return row.message;
    return NULL;
}

void LaunchSelectedFile() {
    int selected = (int)SendMessage(FileList, LB_GETCURSEL, 0, 0);
    GetListText(FileList, selected, EntryText, kEntryTextSize);
    // The entry is a bare name of the current directory, which is the listed one. A name that
    // has gone since the listing would reach WinExec as a command line, and one with a blank
    // ("two words") would start another program ("two"): it is not found, as WinExec would say
    // of a bare name, and passes silently like that result.
    DOSFINDDATA found;
    if (!DosFindFirst(EntryText, 0x3F, &found)) return;
    LPCSTR message = LoadErrorMessage(WinExec(EntryText, SW_SHOWNORMAL));
    if (message) ShowMessageDialog(MainWindow, message, "Execution error", KindStop);
}
