// CScaleToolBar: the toolbar whose combo chooses the drawing scale from the host's list of scales, with
// a text field beside it; the user may type further scales into the combo.
#pragma once

#include "core/document/Combo1Info.h"
#include "core/ui/MyToolBar.h"
#include "platform/controls/Static.h"

// The controls' ids, the command ids of the buttons they replace.
constexpr UINT IDC_SCALE_COMBO = 32863;
constexpr UINT IDC_SCALE_TEXT = 32890;

class CScaleToolBar : public CMyToolBar {
    ZV_DECLARE_DYNAMIC(CScaleToolBar)
public:
    CScaleToolBar();
    ~CScaleToolBar() override;

    // Makes the combo and the text field inside the bar; 1 when both exist.
    int CreateCombo1();
    // Remembers the host's list (null for none) and shows its captions in the combo.
    void InitComboInfo(CCombo1Array* list);
    // Shows text in the text field and the list in the combo, its current scale selected.
    void UpdateScaleCombo(CCombo1Array* list, CString text);
    // The combo's selection becomes the list's current index; returns it.
    int OnChangeCurrentScale();
    // The selected item's text; empty when nothing is selected.
    CString GetComboStr();
    // Takes the scale the user typed into the combo and confirmed with Enter; nothing without a list.
    void OnKeyEnter();

    CComboBox m_combo;
    CStatic m_text;
    CCombo1Array* m_pList = nullptr;   // the host's
};
