// CCom131Dlg1: the modeless dialog "防護網付属品を追加" (darvex5's template 197) of the net accessories
// command. It stays open beside the drawing and holds the template the command places copies of: a rope
// line (the rope page) or an accessory block (the accessories page), rebuilt whenever a choice changes
// and when the mouse goes back from the dialog to the drawing. It also chooses single or multiple
// placement, the pitch of a row and whether the row is centred.
#pragma once

#include "platform/controls/TabCtrl.h"
#include "platform/dialogs/Dialog.h"

class CCom131;
class CCom131PageDlg1;
class CCom131PageDlg2;
class CBlock;
class CDC;
class CLine;
class CStroke;

constexpr UINT IDD_COM131 = 197;
constexpr int IDC_COM131_TAB = 1253;
constexpr int IDC_COM131_PAGE_AREA = 1254;
constexpr int IDC_COM131_SINGLE = 1046;     // "単独追加"
constexpr int IDC_COM131_MULTIPLE = 1047;   // "複数追加"
constexpr int IDC_COM131_PITCH = 1295;      // "配置間隔", m
constexpr int IDC_COM131_CENTER = 1002;     // "中央寄せ"

// Painted in red at the bottom of the dialog.
inline constexpr const char* kCom131Note = "この画面を表示させたまま図上をクリックします";
constexpr COLORREF kCom131NoteColour = RGB(255, 0, 0);

class CCom131Dlg1 : public CDialog {
public:
    explicit CCom131Dlg1(CWnd* pParent = nullptr);
    // Deletes both pages and the template.
    ~CCom131Dlg1() override;
    CCom131Dlg1(const CCom131Dlg1&) = delete;
    CCom131Dlg1& operator=(const CCom131Dlg1&) = delete;

    void SetCom(CCom131* command) { m_pCom = command; }
    // The current template, still the dialog's; null when none can be made.
    CStroke* GetTmpPart() const { return m_pTmpPart; }
    // Each after UpdateData(TRUE).
    double GetPitch();
    int IsMultiAdd();
    int IsCenter();

    // The template built again from the current tab's choices.
    CStroke* CreateTmpPart();
    // The rope of the rope page: null for no kind or a length of 0 or less.
    CLine* CreateRopePart();
    // The accessory of the accessories page: null for no kind or a kind without a part file.
    CBlock* CreateBuhinPart();
    void SelectTab(int tab);

    // Back to the tab of a library just loaded.
    static void ForgetChoices();

    CCom131PageDlg1* m_pPage1 = nullptr;
    CCom131PageDlg2* m_pPage2 = nullptr;
    CStroke* m_pTmpPart = nullptr;
    CCom131* m_pCom = nullptr;
    int m_mouseIn = 0;
    CTabCtrl m_tab;
    int m_addMode = 1;
    double m_pitch = 4.0;
    int m_center = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Enter: the choices kept, the dialog closed and the command ended.
    void OnOK() override;
    // Esc does nothing.
    void OnCancel() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnPaint() override;
    // The mouse over the dialog: the rubber band on the drawing goes, and the leave is asked for.
    void OnMouseMove(UINT nFlags, CPoint point) override;
    // Back on the drawing after a visit: the template is built again with what the pages now say.
    void OnMouseLeave() override;
    // The close box: the choices kept, then the command ended (which deletes this dialog).
    void OnClose() override;
    void OnDestroy() override;

private:
    void SaveChoices();
    void DrawNote(CDC& dc);
    void DeleteTmpPart();
};
