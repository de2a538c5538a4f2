// The about box of the update checker.
#include "updatecheck/AboutDlg.h"

#include "updatecheck/ReviskoResources.h"
#include "updatecheck/ReviskoTexts.h"

CAboutDlg::CAboutDlg() : CDialog(Revisko::kIdAboutDialog)
{
    RegisterReviskoResources();
}
