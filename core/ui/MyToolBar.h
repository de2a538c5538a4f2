// CMyToolBar: a toolbar of the host's main frame made in one call from the host's toolbar resource.
#pragma once

#include "platform/controls/ComboBox.h"
#include "platform/dialogs/ToolBar.h"
#include "platform/gdi/Gdi.h"

class CMyToolBar : public CToolBar {
    ZV_DECLARE_DYNAMIC(CMyToolBar)
public:
    CMyToolBar() = default;

    // Creates the bar as a child of parent with the style and id, loads the toolbar resource and sets the
    // window text to title (may be null); 1 on success, 0 when the creation or the loading fails.
    int MyCreate(CWnd* parent, unsigned int resourceId, const char* title, unsigned int id, unsigned long style);

protected:
    // Turns the button of the command id into a separator of the width and gives its rectangle; FALSE
    // when the bar has no such button.
    BOOL ButtonToSeparator(UINT buttonId, int width, CRect& itemRect);
    // Places an editable combo over the button of its id, as wide as measureText in dc and with room for
    // four lines of its list below it.
    BOOL CreateEditCombo(CComboBox& combo, UINT comboId, LPCTSTR measureText, CDC& dc);
    // The text of the combo's chosen item; empty when the combo has no window or nothing is chosen.
    static CString ChosenText(CComboBox& combo);
};
