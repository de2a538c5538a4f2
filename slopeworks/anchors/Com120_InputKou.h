// CCom120_InputKou: the hole-number style dialog "孔番号の入力" (template 175): which labels the tiers
// get in the hole numbers (numbers, letters or iroha kana), their start and option, edited in a grid of
// three rows and kept in the anchor settings.
#pragma once

#include "platform/controls/Dispatch.h"
#include "platform/dialogs/Dialog.h"
#include "slopeworks/shared/BangouSettei.h"
#include "slopeworks/shared/SpreadSheet6.h"

class CAncSettei;
struct DialogTemplate;

constexpr UINT IDD_COM120_INPUTKOU = 175;
constexpr int IDC_INPUTKOU_GRID = 1131;

class CCom120_InputKou : public CDialog {
    ZV_DECLARE_EVENTSINK_MAP()
public:
    explicit CCom120_InputKou(CWnd* pParent = nullptr);

    void SetSettei(CAncSettei* pSettei) { m_pSettei = pSettei; }

    // The style the dialog edits; the caller labels the tiers with it after OK.
    CBangouSettei m_bangou;

    void OnClickGrid(LONG col, LONG row);
    void OnChangeGrid(LONG col, LONG row);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CAncSettei* m_pSettei = nullptr;
    CSpreadSheet6 m_grid;
};

DialogTemplate Com120InputKouTemplate();

// The hole-number style the settings hold (kind, starts and options), as the dialog opens it; and the
// style written back into the settings.
CBangouSettei AncHoleNumberStyle(const CAncSettei& settei);
void AncStoreHoleNumberStyle(const CBangouSettei& style, CAncSettei& settei);
