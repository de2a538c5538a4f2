// CCom131PageDlg2: the accessories page "付属品" (darvex5's template 239). In placement mode, on the net
// accessories dialog (CCom131Dlg1), it chooses the accessory to place: its kind, spec, size and direction,
// remembered for the process. In settings mode, on the accessory settings of the net development dialog
// (CCom130Dlg1), it edits the row of the current net type in the part tables: which parts are drawn,
// their part files and their sizes.
#pragma once

#include "slopeworks/nets/Com130Setting.h"

#include "platform/dialogs/Dialog.h"

class CCom131Dlg1;

constexpr UINT IDD_COM131_PARTS_PAGE = 239;
constexpr int IDC_COM131_DIRECTION_LABEL = 1084;   // "向き"

// The controls of one accessory kind's row, and the base point of its part.
struct NetPartRow {
    int radio;        // placement mode
    int check;        // settings mode
    int spec;
    int direction;
    int size;
    unsigned align;
    const char* text;
};
extern const NetPartRow kNetPartRows[kPartKinds];

// The direction items "↑", "→", "←" and their turns (radians), the size items "大", "中", "小" and their
// factors.
constexpr int kNetPartDirections = 3;
constexpr int kNetPartSizes = 3;
extern const char* const kNetPartDirectionTexts[kNetPartDirections];
extern const double kNetPartDirectionAngles[kNetPartDirections];
extern const char* const kNetPartSizeTexts[kNetPartSizes];
extern const double kNetPartSizeFactors[kNetPartSizes];

class CCom131PageDlg2 : public CDialog {
public:
    explicit CCom131PageDlg2(CWnd* pParent = nullptr);

    // After UpdateData(TRUE): the chosen kind (-1 none).
    int GetBuhinType();
    // The text of the chosen kind's spec combo.
    CString GetKikakuName();
    // The chosen kind's turn (radians) and size factor; 0 and 1.0 without a choice.
    double GetBuhinAngle();
    double GetBuhinScale();
    // The net type whose row the settings mode edits; -1 without a setting.
    int GetNetType() const;

    void ShowModeItems();
    void InitBuhinPage();
    void SaveBuhinPage();
    void EnableBuhinItems();
    // Placement mode with an owner: the owner builds its template again.
    void UpdateOwnerPart();

    // Back to the choices of a library just loaded (tests and the start of the process).
    static void ForgetChoices();

    int m_placeMode = 1;
    CCom131Dlg1* m_pOwner = nullptr;
    CCom130Setting* m_pSetting = nullptr;
    int m_buhinType = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

private:
    // The selected item of a combo of the page; -1 without one.
    int Selected(int id) const;
    void Select(int id, int index);
};
