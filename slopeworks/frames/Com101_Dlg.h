// CCom101_Dlg, "フレームの設定" of the slope frames from centre lines: the frame width and the options
// (anchors, haunches, drip-concrete lines, grid-point marks), with the option details in its member
// dialog.
#pragma once

#include "platform/controls/ComboBox.h"
#include "platform/dialogs/Dialog.h"
#include "slopeworks/frames/Com101_Dlg2.h"

// The widths the combo offers, full-size mm.
inline constexpr const char* kCom101Widths[] = {"150", "200", "300", "400", "500", "600"};

class CCom101_Dlg : public CDialog {
    ZV_DECLARE_DYNAMIC(CCom101_Dlg)
public:
    explicit CCom101_Dlg(CWnd* pParent = nullptr);

    CCom101_Dlg2 m_dlg2;        // the option details (button 1092)
    CString m_strWidth;         // the width text as typed
    int m_bAnchor = 0;
    int m_bHanti = 0;
    int m_bMizukiri = 0;
    int m_bGridMark = 0;

    // What the command reads once the dialog is confirmed: the width is atof of its text (full-size
    // mm); the rest are the stored settings.
    double GetWidth() const;
    double GetAncDiameter() const;
    double GetHantiSize() const;
    double GetMizukiriHeight() const;
    int GetSubAnc() const;
    int GetAncLType() const;
    int GetGridLType() const;
    int GetMizukiriLType() const;
    int GetGridLayer() const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

private:
    CComboBox m_comboWidth;
};
