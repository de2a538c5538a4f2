// The anchor dialog's check sheet button.
#include "slopeworks/anchors/Com120_DlgCheckSheet.h"

#include "slopeworks/anchors/Com120_CheckSheet.h"

void OpenAnchorCheckSheet(CAncArray* anc, CAncSettei* settei)
{
    CCom120_CheckSheet dialog(nullptr);
    dialog.SetAncData(anc, settei);
    dialog.DoModal();
}
