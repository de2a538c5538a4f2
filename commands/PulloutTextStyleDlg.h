// CPulloutTextStyleDlg: what the leader text dialogs share about a text's style: the character height,
// width and spacing with their spins, the font combo over the font table, the values taken from a leader's
// text and given back to it on OK.
#pragma once

#include "commands/PulloutTextFonts.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/SpinButtonCtrl.h"
#include "platform/dialogs/Dialog.h"

#include <vector>

class CText;

// The control ids a dialog gives the style's edits, spins and font combo.
struct PulloutStyleIds {
    int height;
    int width;
    int space;
    int font;
    int heightSpin;
    int widthSpin;
    int spaceSpin;
};

class CPulloutTextStyleDlg : public CDialog {
    ZV_DECLARE_DYNAMIC(CPulloutTextStyleDlg)
public:
    double m_dWidth = 2.0;
    double m_dHeight = 2.0;
    double m_dSpace = 0.0;
    int m_nFont = 0;               // index in m_fonts
    std::vector<PulloutFontEntry> m_fonts;
    CString m_strFontName;         // the leader text's face, looked up when the table is built
    int m_nCharset = -1;

    CComboBox m_comboFont;
    CSpinButtonCtrl m_spinHeight;
    CSpinButtonCtrl m_spinWidth;
    CSpinButtonCtrl m_spinSpace;

protected:
    CPulloutTextStyleDlg(UINT nIDTemplate, CWnd* pParent, const PulloutStyleIds& ids);

    // The string, height, width, spacing, face and charset of a leader's text; nothing without a text.
    void TakeText(CText* text, CString& string);
    // The font combo and the three spins as controls.
    void ExchangeStyleControls(CDataExchange* pDX);
    // The height, width and spacing within their ranges, then the font once the combo is filled.
    void ExchangeStyleValues(CDataExchange* pDX);
    // Before the controls are made: the font table, and the text's face in it.
    void LoadFontTable();
    // Once the controls are made: the combo filled and the spins set on the values.
    void SetupStyleControls();
    // An arrow of a style spin: the dialog steps the value itself (height and width by 0.5, spacing by
    // 0.1) and refuses the spin's own change. False for any other notification.
    bool StepStyleSpin(LPARAM lParam, LRESULT* pResult);
    // The chosen font is one of the table's.
    bool IsKnownFont() const { return m_nFont >= 0 && m_nFont < (int)m_fonts.size(); }
    // Height, width and the given spacing on a text, and the chosen font when it is one of the table's.
    void ApplyTextStyle(CText& text, double space) const;

private:
    PulloutStyleIds m_ids;
};
