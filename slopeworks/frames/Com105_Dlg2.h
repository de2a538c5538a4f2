// CCom105_Dlg2, "ﾌﾚｰﾑの数量集計" (template 155): counts a selection from a slope-frame drawing (circles by
// kind, the frame-length balloons as rows), lets the user choose what is registered, mark, edit and copy
// the rows, and offers the accepted rows to the frame-length tables.
#pragma once

#include "slopeworks/frames/FrameLengthTables.h"
#include "slopeworks/shared/SpreadSheet6.h"

#include "platform/base/Collections.h"
#include "platform/controls/Dispatch.h"
#include "platform/controls/Static.h"
#include "platform/dialogs/Dialog.h"

class CMyObList;
struct DialogTemplate;

// The last state of the add-table check, given to the next dialog.
extern int g_bAddLengthTable;
// The most decimals found in a counted length text since the dialog's data were set.
extern int g_nMaxLengthDecimals;

// The first run of characters from "0123456789.+-" in text; empty when there is none.
CString ExtractNumber(const CString& text);
// The number a frame-length balloon's main text gives on its line (0 the length, 1 the bracketed length),
// as the quantity dialog counts it: the text cut at every line break the text entity draws (CR LF, LF
// or CR alone), the first number of that line; 0 without one.
double FrameLengthOfText(const CString& text, int line);
// The decimals the number written in text needs (0 without a point or for 0).
int CountDecimals(CString text);
// "合計 %ldヶ所 , 長さ %.<n>f m", n held within the bound of printed decimals.
CString BuildTotalFormat(int decimals);

class CCom105_Dlg2 : public CDialog, public CFrameLengthRows {
    ZV_DECLARE_EVENTSINK_MAP()
public:
    explicit CCom105_Dlg2(CWnd* pParent = nullptr);
    ~CCom105_Dlg2() override;

    // Counts the list and fills the fields; before DoModal.
    void SetData(CMyObList* list);

    int GetRegisterMode() const override { return m_nMode; }
    int IsRegisterLength() const { return m_nMode != 2 ? 1 : 0; }
    int IsRegisterGridPoints() const { return m_bRegGrid; }
    int IsRegisterMainAnchors() const { return m_bRegMain; }
    int IsRegisterSubAnchors() const { return m_bRegSub; }
    int GetGridPointCount() const { return m_nGridPoints; }
    int GetMainAnchorCount() const { return m_nMainAnchors; }
    int GetSubAnchorCount() const { return m_nSubAnchors; }
    double GetTotalLength() const override { return m_dTotal; }
    double GetTotalKakkoLength() const override { return m_dTotalKakko; }
    int IsRowChecked(int row) const;
    int GetCheckedCount() const override;
    int GetCheckedRow(int n) const override;
    CString GetLengthString(int row) const override;
    CString GetNoString(int row) const override;
    int IsAddTable() const override { return m_bAddTable; }
    int IsKakko() const override { return m_bKakko; }
    int GetLengthDecimals() const override;
    int GetKakkoDecimals() const override;
    void FreeRows();

    void OnClickFrames(LONG col, LONG row);
    void OnChangeFrames(LONG col, LONG row);
    void OnClickCounts(LONG col, LONG row);

    CStatic m_stTotal;
    CStatic m_stSummary;
    CSpreadSheet6 m_gridFrames;
    CSpreadSheet6 m_gridCounts;
    int m_bKakko = 0;
    int m_bAddTable = 0;
    CObArray m_rows;
    int m_nCircles = 0;
    int m_nGridPoints = 0;
    int m_nMainAnchors = 0;
    int m_nSubAnchors = 0;
    int m_nStrings = 0;
    int m_nRows = 0;
    double m_dTotal = 0.0;
    double m_dTotalKakko = 0.0;
    int m_nMode = 0;
    int m_bRegGrid = 0;
    int m_bRegMain = 0;
    int m_bRegSub = 0;
    CString* m_pLengths = nullptr;
    CString* m_pLabels = nullptr;
    int* m_pMarks = nullptr;
    int m_nKeta1 = 0;
    int m_nKeta2 = 0;
    int m_nMarume1 = 0;
    int m_nMarume2 = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

private:
    void UpdateControls();
    void RecalcTotals();
    // Greys and disables the frame list in mode 2, else enables it in black.
    void ShowFramesEnabled();
    void ShowKakkoColumn();
    int m_nMarkedRows = 0;   // the row count of the three arrays
};

DialogTemplate Com105DialogTemplate();
