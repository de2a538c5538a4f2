// The reference dialogs of the frame quantity input: anchors by frame type (template 162),
// spec names (164), correction coefficients (169) and the explanation of the deducted length
// (167). Each runs modally from its button and gives its values only when accepted.
#pragma once

#include "slopeworks/shared/SpreadSheet6.h"

#include "platform/dialogs/Dialog.h"

class CCom106_Dlg3_2 : public CDialog {
    ZV_DECLARE_DYNAMIC(CCom106_Dlg3_2)
public:
    explicit CCom106_Dlg3_2(CWnd* pParent = nullptr);

    // The active row's bars (deformed-bar indexes) and lengths in millimetres as the grid shows them.
    int m_nMainBar = -1;
    int m_nMainLength = 0;
    int m_nSubBar = -1;
    int m_nSubLength = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CSpreadSheet6 m_grid;
};

class CCom106_SanKikaku : public CDialog {
    ZV_DECLARE_DYNAMIC(CCom106_SanKikaku)
public:
    // 0 the mortar names, 1 the drip-concrete names.
    explicit CCom106_SanKikaku(int mode, CWnd* pParent = nullptr);

    int m_nMode;
    CString m_strKikaku;   // the name of the active row, without its leading blanks

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CSpreadSheet6 m_grids[2];   // mortar, drip concrete: one place, one shown
};

class CCom106_SanHosei : public CDialog {
    ZV_DECLARE_DYNAMIC(CCom106_SanHosei)
public:
    explicit CCom106_SanHosei(CWnd* pParent = nullptr);

    int m_nSource = 0;
    double m_dK = 0.0;
    double m_dKt = 0.0;
    double m_dKm = 0.0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

private:
    // The document text and the grid of the chosen source.
    void ShowSource();

    CSpreadSheet6 m_grids[2];   // one per source, at one place
};

class CCom106_Kaisetu : public CDialog {
    ZV_DECLARE_DYNAMIC(CCom106_Kaisetu)
public:
    explicit CCom106_Kaisetu(CWnd* pParent = nullptr);

protected:
    // Draws bitmap 166 into the figure's frame.
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};
