// CCom120_Dlg_5: the anchor dialog's first page "共通設定" (template 193): the anchor material and the
// limits of the free length of the anchor grid, in edit fields. An empty field is an unset value.
#pragma once

#include "platform/controls/Dispatch.h"
#include "platform/dialogs/Dialog.h"
#include "slopeworks/shared/G_Edit.h"

#include <map>

class CAncArray;
class CAncTypeArray;

constexpr UINT IDD_COM120_DLG_5 = 193;
constexpr int IDC_ANC5_KOUZAI = 1256;       // 鋼材種別
constexpr int IDC_ANC5_KOUHOU = 1257;       // 工法名
constexpr int IDC_ANC5_KIKAKU = 1258;       // 規格名
constexpr int IDC_ANC5_YOBINA = 1259;       // 呼び名
constexpr int IDC_ANC5_KAJYUU = 1255;       // 設計荷重 (kN)
constexpr int IDC_ANC5_KAKUDO = 1161;       // 打設角 (°)
constexpr int IDC_ANC5_SAKUKOUKEI = 1160;   // 削孔径 (mm)
constexpr int IDC_ANC5_YOTYOU = 1200;       // 緊張余長 (m)
constexpr int IDC_ANC5_ANCTAI = 1156;       // アンカー体長 (m)
constexpr int IDC_ANC5_FREE_MARUME = 1157;  // 丸め (m)
constexpr int IDC_ANC5_FREE_MAX = 1158;     // 上限 (m)
constexpr int IDC_ANC5_FREE_MIN = 1159;     // 下限 (m)
constexpr int IDC_ANC5_VELDOR = 1249;       // VELDORから代入

class CCom120_Dlg_5 : public CDialog {
    ZV_DECLARE_DYNAMIC(CCom120_Dlg_5)
    ZV_DECLARE_EVENTSINK_MAP()
public:
    explicit CCom120_Dlg_5(CWnd* pParent = nullptr);

    void SetArray(CAncArray* grid, CAncTypeArray* types);
    // 1: the fields into the grid (Store); 0: the grid into the fields (Load).
    void UpdatePage(int bSave);

    CAncArray* m_pAnc = nullptr;
    CAncTypeArray* m_pType = nullptr;
    int m_bPulling = 0;     // the material pull runs

    CG_Edit m_editKouzai, m_editKouhou, m_editKikaku, m_editYobina;
    CG_Edit m_editKajyuu, m_editKakudo, m_editSakukoukei, m_editYotyou, m_editAncTai;
    CG_Edit m_editFreeMarume, m_editFreeMax, m_editFreeMin;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

private:
    // Button 1249: the material pull from the VELDOR program over DDE (Com120_Dlg_5Veldor.cpp).
    void OnVeldor();
    // The answer's material texts, tensioning extra length (mm) and drilling diameter into the fields;
    // false when there is nothing to take.
    bool TakeVeldorReply(const CString& reply);
    void Load();
    void Store();
    // A field of the material or of the limits changed: a limit that differs clears m_bHokanDone.
    void OnChangeField(IDispatch*);
    void OnChangeYotyou(IDispatch*);
    void OnChangeAncTai(IDispatch*);
    // A common length changed: one that differs from the grid's clears m_bHokanDone; then Store.
    void OnChangeLength(CG_Edit& field, double stored);
    // A number written into its field, and the field's number read back: the value written while the
    // field still shows the text it was written as (so that a value finer than the field's decimals is
    // not rounded by a mere visit), the number in the field once its text differs.
    void ShowNumber(CG_Edit& field, double value);
    double ReadNumber(CG_Edit& field);

    struct Shown {
        CString text;
        double value;
    };
    std::map<const CG_Edit*, Shown> m_shown;
};
