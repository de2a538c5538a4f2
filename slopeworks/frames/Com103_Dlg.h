// The settings of the frame length labels, "枠長の表示" (template 223), and its rounding dialog
// "丸めの設定" (template 157) with a page for the length and one for the bracketed length.
#pragma once

#include "platform/controls/ComboBox.h"
#include "platform/controls/Dispatch.h"
#include "platform/controls/TabCtrl.h"
#include "platform/dialogs/Dialog.h"
#include "slopeworks/shared/BangouSettei.h"
#include "slopeworks/shared/SpreadSheet6.h"

#include <vector>

struct DialogTemplate;

// One face of the settings dialog's font list: its name and character set (-1 the stroke font).
struct FrameLabelFont {
    CString name;
    int charset = -1;
};

// The font list of the settings dialog, darvex5's own: "ＭＳ ゴシック" with the stroke font's set first,
// then the TrueType families the platform enumerates, each with its set, 300 entries at most.
std::vector<FrameLabelFont> BuildFrameLabelFonts();

class CCom103_Dlg2 : public CDialog {
public:
    explicit CCom103_Dlg2(CWnd* pParent = nullptr);
    void SetData(int keta1, int keta2, int marume1, int marume2);
    void GetData(int* keta1, int* keta2, int* marume1, int* marume2) const;

    int m_nKeta[2] = {0, 0};
    int m_nMarume[2] = {0, 0};
    int m_nPage = 0;
    CTabCtrl m_tab;
    int m_nShownKeta = 0;
    int m_nShownMarume = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void LoadPage();
    void StorePage();
};

class CCom103_Dlg : public CDialog {
    ZV_DECLARE_EVENTSINK_MAP()
public:
    explicit CCom103_Dlg(CWnd* pParent = nullptr);

    void SetData(int bOnePoint, int bKakko, int nKeta1, int nKeta2, int nMarume1, int nMarume2, double dHanare,
                 double dHeight, double dWidth, CString font, int nFontSet, int nBalloonType);
    void GetData(int* bOnePoint, int* bKakko, int* nKeta1, int* nKeta2, int* nMarume1, int* nMarume2,
                 double* dHanare, double* dHeight, double* dWidth, CString* font, int* nFontSet,
                 int* nBalloonType) const;

    void OnClickGrid(LONG col, LONG row);
    void OnChangeGrid(LONG col, LONG row);

    CComboBox m_comboFont;
    int m_bOnePoint = 0;
    double m_dWidth = 0.0;
    double m_dHeight = 0.0;
    int m_nFont = -1;
    double m_dHanare = 0.0;
    CSpreadSheet6 m_grid;
    int m_nBalloonType = -1;
    int m_bKakko = 0;
    CString m_strFont;
    int m_nKeta1 = 0;
    int m_nKeta2 = 0;
    int m_nMarume1 = 0;
    int m_nMarume2 = 0;
    CBangouSettei m_bangou;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

private:
    std::vector<FrameLabelFont> m_fonts;
};

DialogTemplate Com103DialogTemplate();
DialogTemplate Com103MarumeTemplate();
