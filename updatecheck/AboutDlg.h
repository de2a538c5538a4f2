// The about box of the update checker, opened from the notice's system menu.
#pragma once

#include "platform/Dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
};
