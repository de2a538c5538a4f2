// The about box of the update checker, opened from the notice's system menu.
#pragma once

#include "platform/dialogs/Dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
};
