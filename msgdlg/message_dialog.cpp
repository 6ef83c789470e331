#include "msgdlg/message_dialog.h"

char DialogCaption[kDialogTextMax + 1];
char DialogMessage[kDialogTextMax + 1];
short DialogResult = -1;

void InitMessageDialogs() {
    DialogCaption[0] = '\0';
    DialogMessage[0] = '\0';
    DialogResult = -1;
}
