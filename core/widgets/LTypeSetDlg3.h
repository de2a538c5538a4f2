// CLTypeSetDlg3: the detail dialog of one line type: its name, standard and reverse colour (colour
// buttons), width and style (line-type combos of samples), and the style details of its dash lengths.
#pragma once

#include "core/linetypes/LineType2.h"
#include "core/widgets/ColorBtn.h"
#include "core/widgets/LTypeCombo.h"
#include "platform/dialogs/Dialog.h"

// The samples of the two combos: nine widths, then five styles.
constexpr int kWidthSamples = 9;
constexpr int kStyleSamples = 5;

class CLTypeSetDlg3 : public CDialog {
public:
    explicit CLTypeSetDlg3(CWnd* pParent = nullptr);
    ~CLTypeSetDlg3() override;

    // The line type the dialog edits (a working copy until OK); it must be given before the dialog runs.
    void SetEditLineType(CLineType2* target);

    CLineType2* m_samples[kWidthSamples + kStyleSamples] = {};
    int m_widthSel = 0;           // index in the width combo
    int m_styleSel = 0;           // index in the style combo
    CLineType2* m_target = nullptr;
    CLineType2 m_work;
    CColorBtn m_stdColorBtn;
    CColorBtn m_revColorBtn;
    CLTypeCombo m_styleCombo;
    CLTypeCombo m_widthCombo;
    CString m_name;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    void OnDestroy() override;

private:
    void AddSamples();
    void DeleteSamples();
    void OnSelchangeWidth();
    void OnSelchangeStyle();
    void OnStyleDetail();
};
