// CColorBtnDlg: the palette popup of a colour button: 20 colour cells, a cell for no colour and the
// system colour chooser. It holds the mouse while open, so that a press outside closes it.
#pragma once

#include "platform/dialogs/Dialog.h"

class CColorBtn;

// m_selected before anything was chosen (a popup accepted without a choice changes nothing).
constexpr int kNoCellChosen = -2;

class CColorBtnDlg : public CDialog {
public:
    explicit CColorBtnDlg(CWnd* pParent = nullptr);

    CColorBtn* m_parentButton = nullptr;   // the button that owns the popup; it is placed below it
    int m_selected = kNoCellChosen;        // the chosen cell 0..19, or -1 for no colour

protected:
    BOOL OnInitDialog() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void OnDestroy() override;

private:
    void PlaceBelowButton();
    void ChooseCell(int cell);
    void ChooseCustomColor();
};

// The shared order after cell was chosen: every cell that was more recent moves one place back and the
// cell comes first (places compared as unsigned bytes).
void PromotePaletteCell(int cell);
// The cell a custom colour replaces: the one at place 20; when a damaged order holds no 20, the first
// cell of the highest place it holds.
int LeastRecentPaletteCell();
