// CPointToolBar: the toolbar whose combo chooses how a point is taken on a line (end point, division,
// distance, ...); the user may type further rules into it.
#pragma once

#include "core/document/Combo1Info.h"
#include "core/ui/MyToolBar.h"

// The combo's control id, the command id of the button it replaces.
constexpr UINT IDC_POINT_COMBO = 32804;

class CPointToolBar : public CMyToolBar {
    ZV_DECLARE_DYNAMIC(CPointToolBar)
public:
    static constexpr int kMaxEntries = 30;

    CPointToolBar();
    ~CPointToolBar() override;

    // Makes the combo inside the bar with the default rules, the first selected; 1 on success.
    int CreateCombo1();
    // Back to the seven default rules, in the entries and in the combo.
    void InitComboInfo();
    // Takes the text the user typed into the combo and confirmed with Enter.
    void OnKeyEnter();
    // The selected item's text; empty when nothing is selected.
    CString GetComboStr();
    // The selected item's rule; null when nothing is selected.
    CCombo1Info* GetComboInfo();
    // 2 when the selected rule is the plain end point, 3 otherwise.
    int OnChangeOnlineMode();

    CComboBox m_combo;
    int m_count = 0;
    CCombo1Info* m_entries[kMaxEntries] = {};   // owned; an item's rule has the item's index

private:
    void DeleteEntries();
};
