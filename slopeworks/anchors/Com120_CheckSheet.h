// CCom120_CheckSheet: the anchor check sheet dialog (template 202, "アンカーチェックシート"). It edits the
// grout settings of the anchor grid, chooses the tiers and writes the check sheet workbook from the
// template "SystemData/AnchorIchiran.xlsx" through the spreadsheet automation (platform/office/Excel.h):
// one block of two rows per output anchor on sheet 1, one chart block and chart per anchor on sheet 2.
#pragma once

#include "platform/controls/Dispatch.h"
#include "platform/dialogs/Dialog.h"
#include "slopeworks/shared/G_Edit.h"
#include "slopeworks/shared/SpreadSheet6.h"

#include <vector>

class CAnchor;
class CAncArray;
class CAncSettei;
class CExcelWorksheet;

constexpr UINT IDD_COM120_CHECKSHEET = 202;
constexpr int IDC_CHECK_KOUJI = 1318;       // construction name
constexpr int IDC_CHECK_MIZUHI = 1319;      // water-cement ratio, percent
constexpr int IDC_CHECK_LOSS = 1320;        // loss rate
constexpr int IDC_CHECK_GRID = 1321;        // cement, water, admixture per m3
constexpr int IDC_CHECK_ST_DAN = 1286;      // first tier
constexpr int IDC_CHECK_ED_DAN = 1232;      // last tier
constexpr int IDC_CHECK_ZISSOKU = 1341;     // "実測値に設計値を代入する"
constexpr int IDC_CHECK_ZENDAN = 1347;      // "全段出力"

// The template, in the system data folder, and the chart sheet's layout.
constexpr const char* kCheckSheetTemplate = "AnchorIchiran.xlsx";
constexpr int kCheckSheetMaxAnchors = 200;
constexpr int kCheckSheetChartRows = 37;
constexpr const char* kCheckSheetFileName = "アンカー工 チェックシート (一覧).xlsx";
constexpr const char* kCheckSheetFilter = "Excel ブック(*.xlsx)|*.xlsx||";

// The messages.
constexpr const char* kCheckSheetDanMessage = "入力した段の範囲が正しくありません。";
constexpr const char* kCheckSheetZendanOverMessage =
    "全段のアンカーの合計本数が200本以上になってます、\n全段出力のチェックを外し、一度の出力本数が200本以下になるように段数を指定して下さい。";
constexpr const char* kCheckSheetOverMessage =
    "出力の合計本数が200本以上になってます、\n一度の出力本数が200本以下になるように段数を指定して下さい。";
constexpr const char* kCheckSheetNoExcelMessage = "Excelが起動できませんでした。";
constexpr const char* kCheckSheetNoTemplateMessage = "Excelファイルを開けませんでした。";
constexpr const char* kCheckSheetWriteProtectedMessage = "ファイルの書き込み制限により、出力できません";
constexpr const char* kCheckSheetFailedMessage = "失敗しました、もう一度試してみてください。";
constexpr const char* kCheckSheetDoneMessage = "出力完了";

class CCom120_CheckSheet : public CDialog {
    ZV_DECLARE_DYNAMIC(CCom120_CheckSheet)
    ZV_DECLARE_EVENTSINK_MAP()
public:
    explicit CCom120_CheckSheet(CWnd* pParent = nullptr);

    // The grid and the settings the dialog edits (not owned); before DoModal.
    void SetAncData(CAncArray* anc, CAncSettei* settei);
    // The stored values into the controls / the controls into the stored values.
    void SetData();
    void GetData();
    // The controls read; the tier edits enabled exactly while "全段出力" is not ticked.
    void SetEnableDan();
    // Writes the check sheet workbook at path.
    void OutputExcel(CString path);

    // The tiers and the all-tiers choice of the check sheet, kept for the life of the process.
    static int m_stDan;
    static int m_edDan;
    static int m_bAllDan;

    CAncArray* m_pAnc = nullptr;
    CAncSettei* m_pSettei = nullptr;
    CSpreadSheet6 m_grid;
    CG_Edit m_editMizuhi;
    CG_Edit m_editLoss;
    CString m_strKouji;
    int m_bZissoku = 0;
    CG_Edit m_editStDan;
    CG_Edit m_editEdDan;
    int m_bZendan = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

private:
    // A change of a grout control or of the substitution box: the controls read, then stored.
    void OnChangeValue();
    void OnChangeEdit(IDispatch*) { OnChangeValue(); }
    void OnChangeGrid(LONG, LONG) { OnChangeValue(); }
    void OnZendan();
    // The anchors of the remembered tiers, in array order.
    std::vector<const CAnchor*> OutputAnchors() const;
    void WriteHeader(CExcelWorksheet& sheet);
    void WriteAnchor(CExcelWorksheet& sheet, int k, const CAnchor& anchor);

    bool m_bSetting = false;   // SetData is filling the controls: their change events are its own
};
