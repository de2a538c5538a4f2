// CCom106_Dlg3: the input dialog of the frame quantity table (template 158, "フレームの数量表"). It
// works on copies of the caller's input and table; OK checks that the chosen groups have every value
// they need, computes the table's texts (Com106_Dlg3Calc.cpp) and writes both copies back.
#pragma once

#include "slopeworks/frames/WakuSuuryouHyouData.h"
#include "slopeworks/shared/ColorTextButton.h"
#include "slopeworks/shared/G_Edit.h"

#include "platform/controls/Dispatch.h"
#include "platform/dialogs/Dialog.h"

// The warning of an incomplete input.
constexpr const char* kWakuInputMissing = "値が正しくないか、入力されていません。";
// The explanation button's colours and frame depth.
constexpr COLORREF kKaisetuButtonBack = 0xFFFFC8;
constexpr COLORREF kKaisetuButtonText = 0xFF4000;
constexpr COLORREF kKaisetuButtonDisabled = 0x808080;
constexpr int kKaisetuButtonBevel = 2;

class CCom106_Dlg3 : public CDialog {
    ZV_DECLARE_DYNAMIC(CCom106_Dlg3)
    ZV_DECLARE_EVENTSINK_MAP()
public:
    static constexpr int kFieldCount = 20;

    // Its own default input and table; the caller passes no parent.
    explicit CCom106_Dlg3(CWnd* pParent = nullptr);
    CCom106_Dlg3(const CCom106_Dlg3&) = delete;
    CCom106_Dlg3& operator=(const CCom106_Dlg3&) = delete;

    // Remember the caller's records and work on copies of them.
    void SetTableData(CWakuSuuryouHyouData* data);
    void SetInputData(WAKU_INPUTDATA* data);

    CWakuSuuryouHyouData m_table;
    CWakuSuuryouHyouData* m_pTableOrg = nullptr;
    WAKU_INPUTDATA m_input;
    WAKU_INPUTDATA* m_pInputOrg = nullptr;
    CColorTextButton m_btnKaisetu;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    // Enter moves the focus on, except on a push button.
    BOOL PreTranslateMessage(MSG* pMsg) override;

private:
    CG_Edit& Field(int id);
    // Rows' kinds and units, then the input into the controls.
    void SetRowTitles();
    void ShowData();
    // The controls into the working input.
    void ReadData();
    void ReadChecks();
    // Field 1201 from the gradient field: atan(1 / n) in degrees, 0 without n.
    void UpdateAngle();
    void OnChangeGradient(IDispatch* source);
    // The four enable rules: sprayed material with its corrections, anchors, area, drip concrete.
    void EnableFukitsuke();
    void EnableAnchor();
    void EnableWakunai();
    void EnableMizukiri();
    void EnableAll();
    // 1 when every value the checked groups need is there.
    int IsComplete() const;
    // The table's calculation, quantity and spec texts and its notes from the working input.
    void CalcTable();

    void OnAnchorRef();
    void OnKikakuRef(int mode);
    void OnHoseiRef();
    void OnKaisetu();

    CG_Edit m_fields[kFieldCount];
};
