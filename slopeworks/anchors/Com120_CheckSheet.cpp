// CCom120_CheckSheet: the dialog, its template, and the check sheet workbook written through the
// spreadsheet automation.
#include "slopeworks/anchors/Com120_CheckSheet.h"

#include "core/ipc/Paths.h"
#include "platform/base/File.h"
#include "platform/base/Time.h"
#include "platform/controls/Controls.h"
#include "platform/controls/EditField.h"
#include "platform/dialogs/CommonDialogs.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/dialogs/DialogTemplate.h"
#include "platform/grid/SpreadSheetControl.h"
#include "platform/office/Excel.h"
#include "platform/window/ExtensionLibrary.h"
#include "platform/window/MessageBox.h"
#include "slopeworks/anchors/AncArray.h"
#include "slopeworks/anchors/AncSettei.h"
#include "slopeworks/shared/CalcProgressDlg.h"
#include "slopeworks/shared/Darvex5Resources.h"
#include "slopeworks/shared/GridHelpers.h"

#include <algorithm>
#include <memory>
#include <string>
#include <sys/stat.h>

// Runs a dialog that edits grout settings straight in the caller's anchor grid and settings, then
// exports a range of tiers to an Excel workbook. SetData fills the controls from the two objects
// and GetData stores the controls back; UpdateData(TRUE) has to run before GetData, which takes
// three values from members. Change events store at once through OnChangeValue, so closing the
// dialog does not undo such an edit. OnOK checks the range and the anchor count, asks for a path
// and calls OutputExcel, which opens the template, fills it and saves it under that path. The tier
// range sits in statics, which OutputAnchors reads.
ZV_IMPLEMENT_DYNAMIC(CCom120_CheckSheet, CDialog)

int CCom120_CheckSheet::m_stDan = 0;
int CCom120_CheckSheet::m_edDan = 0;
// While this is 1, OnInitDialog resets the range to the whole grid, so a grid that has gained
// tiers is covered in full. With 0 the range of the last use is kept.
int CCom120_CheckSheet::m_bAllDan = 1;

namespace {

// The grid's decimals and its empty cell.
constexpr int kGridDecimals = 4;

DialogTemplate CheckSheetTemplate()
{
    DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "アンカーチェックシート", 0, 0, 223, 191, {}};
    dialog.fontName = "MS UI Gothic";
    dialog.fontSize = 9;
    const UINT number = WS_VISIBLE | WS_TABSTOP;
    // The order of the items is also the tab order. Labels and the frame share the id -1 because
    // no code looks them up.
    dialog.items = {
        {(UINT)-1, WC_BUTTON, WS_VISIBLE | BS_GROUPBOX, "注入工の設定", 7, 7, 209, 104},
        {(UINT)-1, WC_STATIC, WS_VISIBLE | SS_LEFT, "工事名", 14, 21, 32, 8},
        {(UINT)IDC_CHECK_KOUJI, WC_EDIT, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, "", 50, 19, 158, 12},
        {(UINT)-1, WC_STATIC, WS_VISIBLE | SS_LEFT, "(1m3あたり)", 14, 36, 60, 8},
        {(UINT)IDC_CHECK_GRID, SPREADSHEET_CLASSID, number, "", 14, 46, 194, 38},
        {(UINT)-1, WC_STATIC, WS_VISIBLE | SS_LEFT, "水セメント", 14, 92, 40, 8},
        {(UINT)IDC_CHECK_MIZUHI, EDITFIELD_CLASSID, number, "", 54, 90, 36, 12},
        {(UINT)-1, WC_STATIC, WS_VISIBLE | SS_LEFT, "(%)", 92, 92, 14, 8},
        {(UINT)-1, WC_STATIC, WS_VISIBLE | SS_LEFT, "ロス率", 120, 92, 26, 8},
        {(UINT)IDC_CHECK_LOSS, EDITFIELD_CLASSID, number, "", 150, 90, 50, 12},
        {(UINT)IDC_CHECK_ZENDAN, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, "全段出力", 14, 118, 60, 10},
        {(UINT)IDC_CHECK_ST_DAN, EDITFIELD_CLASSID, number, "", 14, 132, 30, 12},
        {(UINT)-1, WC_STATIC, WS_VISIBLE | SS_LEFT, "段目 ～", 48, 134, 28, 8},
        {(UINT)IDC_CHECK_ED_DAN, EDITFIELD_CLASSID, number, "", 78, 132, 30, 12},
        {(UINT)-1, WC_STATIC, WS_VISIBLE | SS_LEFT, "段目出力", 112, 134, 40, 8},
        {(UINT)IDC_CHECK_ZISSOKU, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, "実測値に設計値を代入する", 14, 152, 110, 10},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "エクセル出力", 108, 170, 56, 14},
        {IDCANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "閉じる", 168, 170, 48, 14},
    };
    for (DialogItemTemplate& item : dialog.items) {
        switch ((int)item.id) {
        case IDC_CHECK_GRID:
            // The four decimals match kGridDecimals, which SetData and GetData pass for the same
            // cells; change the two together.
            item.state = "cols=3;rows=1;col.1.type=13;col.1.decimals=4;col.2.type=13;col.2.decimals=4;"
                         "col.3.type=13;col.3.decimals=4;col.0.width=9;col.1.width=12;col.2.width=12;col.3.width=12;row.0.height=20";
            break;
        case IDC_CHECK_LOSS:
            item.state = "kind=number";
            break;
        case IDC_CHECK_MIZUHI:
        case IDC_CHECK_ST_DAN:
        case IDC_CHECK_ED_DAN:
            item.state = "kind=integer";
            break;
        default:
            break;
        }
    }
    return dialog;
}

void AddCheckSheetResources(CResourceModule& module)
{
    RegisterDialogTemplate(module, IDD_COM120_CHECKSHEET, CheckSheetTemplate());
}

// A namespace-scope object: its constructor runs during static initialization, so the registration
// needs no call from the dialog.
CResourceRegistration checkSheetResources(kDarvex5ResourceModule, &AddCheckSheetResources);

// Joins column letters and a 1-based row into a cell name: "B" and 12 give "B12".
CString CellOf(const char* col, int row)
{
    CString name;
    name.Format("%s%d", col, row);
    return name;
}

// One cell or a block of one column over rows r1..r2; a value that is not set leaves the template's
// cells as they are.
void WriteNumber(CExcelWorksheet& sheet, const char* col, int r1, int r2, double value)
{
    if (AncIsSet(value))
        sheet.Range(CellOf(col, r1), CellOf(col, r2)).SetValue2(value);
}
// An integer as its "%d" text.
void WriteInteger(CExcelWorksheet& sheet, const char* col, int row, int value)
{
    if (!AncIsSet(value))
        return;
    CString text;
    text.Format("%d", value);
    sheet.Range(CellOf(col, row), CellOf(col, row)).SetValue2(text);
}
void WriteText(CExcelWorksheet& sheet, const char* col, int r1, int r2, const CString& text)
{
    // Unlike WriteNumber there is no test for an unset value here: an empty text replaces what the
    // template has in the cells.
    sheet.Range(CellOf(col, r1), CellOf(col, r2)).SetValue2(text);
}

// A failure's box: its message, and on the next line the file and what the automation gave as the reason
// (the engine's words, UTF-8).
CString FailureText(const char* message, const CString& path, const std::string& reason)
{
    // The reason alone is converted to code page 932; message and path go in as they are.
    return CString(message) + "\n" + path + ": " + CString(Cp932FromUtf8(reason).c_str());
}

// A file at the path that cannot be opened for writing (a protected file, a folder of that name).
bool IsWriteProtected(const CString& path)
{
    struct stat info;
    // A path where nothing exists yet is not protected. If the file cannot be created there,
    // SaveAs fails and reports it.
    if (::stat(path.GetString(), &info) != 0)
        return false;
    CFile file;
    // The open is a probe: without truncation an existing file keeps its contents, and
    // shareDenyNone does not lock others out meanwhile. A file that another program holds against
    // writing fails here too and counts as protected.
    if (!file.Open(path, CFile::modeWrite | CFile::modeNoTruncate | CFile::shareDenyNone))
        return true;
    file.Close();
    return false;
}

} // namespace

// The two tier edits have no entry here. What is typed in them reaches the statics with the next
// GetData, at the latest in OnOK.
ZV_BEGIN_EVENTSINK_MAP(CCom120_CheckSheet, CDialog)
    ZV_ON_EVENT(CCom120_CheckSheet, IDC_CHECK_MIZUHI, kEditFieldEventChange, OnChangeEdit, VTS_DISPATCH)
    ZV_ON_EVENT(CCom120_CheckSheet, IDC_CHECK_LOSS, kEditFieldEventChange, OnChangeEdit, VTS_DISPATCH)
    ZV_ON_EVENT(CCom120_CheckSheet, IDC_CHECK_GRID, 4, OnChangeGrid, VTS_I4 VTS_I4)
ZV_END_EVENTSINK_MAP()

CCom120_CheckSheet::CCom120_CheckSheet(CWnd* pParent) : CDialog(IDD_COM120_CHECKSHEET, pParent) {}

// Both pointers must be non-null and outlive the dialog, since OnInitDialog dereferences them
// without a test and later edits write through them.
void CCom120_CheckSheet::SetAncData(CAncArray* anc, CAncSettei* settei)
{
    m_pAnc = anc;
    m_pSettei = settei;
}

void CCom120_CheckSheet::DoDataExchange(CDataExchange* pDX)
{
    // Covers just the name and the two check boxes. The numeric edits and the grid are read and
    // written directly by SetData and GetData.
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CHECK_KOUJI, m_strKouji);
    DDX_Check(pDX, IDC_CHECK_ZISSOKU, m_bZissoku);
    DDX_Check(pDX, IDC_CHECK_ZENDAN, m_bZendan);
}

BOOL CCom120_CheckSheet::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The control objects must be attached before the headings and SetData below write through
    // them.
    m_grid.SubclassDlgItem(IDC_CHECK_GRID, this);
    m_editMizuhi.SubclassDlgItem(IDC_CHECK_MIZUHI, this);
    m_editLoss.SubclassDlgItem(IDC_CHECK_LOSS, this);
    m_editStDan.SubclassDlgItem(IDC_CHECK_ST_DAN, this);
    m_editEdDan.SubclassDlgItem(IDC_CHECK_ED_DAN, this);
    ::SetText(&m_grid, 0, 0, CString("使用材料"));
    ::SetText(&m_grid, 1, 0, CString("セメント\n(kg)"));
    ::SetText(&m_grid, 2, 0, CString("水\n(L)"));
    ::SetText(&m_grid, 3, 0, CString("混和剤\n(L)"));
    ::SetText(&m_grid, 0, 1, CString("使用量"));
    if (m_pAnc->m_nDan > 0 && m_bAllDan) {
        m_stDan = 1;
        m_edDan = m_pAnc->m_nDan;
    }
    SetData();
    UpdateData(FALSE);
    // Comes last because it reads the check box back into m_bZendan; before the box is filled,
    // that would replace the remembered choice with an unticked one.
    SetEnableDan();
    return TRUE;
}

void CCom120_CheckSheet::SetData()
{
    // Each control filled below can raise a change event. Without this flag OnChangeValue would
    // run GetData on half-filled controls and overwrite stored values that have not been shown
    // yet.
    m_bSetting = true;
    m_strKouji = m_pAnc->m_strKouji;
    m_editMizuhi.SetIntValue(m_pAnc->m_nMizuhi);
    m_editLoss.SetDoubleValue(m_pAnc->m_dLoss);
    ::SetText(&m_grid, 1, 1, m_pAnc->m_dSemento, kGridDecimals);
    ::SetText(&m_grid, 2, 1, m_pAnc->m_dMizu, kGridDecimals);
    ::SetText(&m_grid, 3, 1, m_pAnc->m_dKonwa, kGridDecimals);
    m_bZissoku = m_pSettei->zissoku;
    m_bZendan = m_bAllDan;
    m_editStDan.SetIntValue(m_stDan);
    m_editEdDan.SetIntValue(m_edDan);
    // Stays inside the flagged stretch because writing the name edit raises EN_CHANGE.
    UpdateData(FALSE);
    m_bSetting = false;
}

// Stores everything at once, tiers included, whichever control changed. m_strKouji, m_bZissoku and
// m_bZendan must be fresh from UpdateData(TRUE).
void CCom120_CheckSheet::GetData()
{
    m_pAnc->m_strKouji = m_strKouji;
    m_pAnc->m_nMizuhi = m_editMizuhi.GetIntValue();
    m_pAnc->m_dLoss = m_editLoss.GetDoubleValue();
    // The stored value and its shown decimals are passed along with the cell, so the call can
    // compare the text with what SetData displayed.
    m_pAnc->m_dSemento = ::GetTextUnlessShown(&m_grid, 1, 1, m_pAnc->m_dSemento, kGridDecimals, ANC_NODATA);
    m_pAnc->m_dMizu = ::GetTextUnlessShown(&m_grid, 2, 1, m_pAnc->m_dMizu, kGridDecimals, ANC_NODATA);
    m_pAnc->m_dKonwa = ::GetTextUnlessShown(&m_grid, 3, 1, m_pAnc->m_dKonwa, kGridDecimals, ANC_NODATA);
    m_pSettei->zissoku = m_bZissoku;
    m_bAllDan = m_bZendan;
    m_stDan = m_editStDan.GetIntValue();
    m_edDan = m_editEdDan.GetIntValue();
}

void CCom120_CheckSheet::SetEnableDan()
{
    UpdateData(TRUE);
    m_editStDan.SetEnabled(m_bZendan == 0);
    m_editEdDan.SetEnabled(m_bZendan == 0);
}

void CCom120_CheckSheet::OnChangeValue()
{
    // Besides SetData's own events this drops events that arrive before SetAncData has supplied a
    // grid.
    if (m_bSetting || !m_pAnc)
        return;
    UpdateData(TRUE);
    GetData();
}

// Ticking the box sets the range to the whole grid, for 5 tiers 1 to 5; a grid without tiers gives
// 0 and 0, which OnOK refuses. Unticking keeps the numbers and opens the edits for typing.
void CCom120_CheckSheet::OnZendan()
{
    UpdateData(TRUE);
    m_bAllDan = m_bZendan;
    if (m_bZendan == 1) {
        if (m_pAnc->m_nDan <= 0) {
            m_stDan = m_edDan = 0;
            m_editStDan.SetIntValue(0);
        } else {
            m_stDan = 1;
            m_edDan = m_pAnc->m_nDan;
            m_editStDan.SetIntValue(1);
        }
        m_editEdDan.SetIntValue(m_edDan);
    }
    SetEnableDan();
}

BOOL CCom120_CheckSheet::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // Handles plain control notifications, which carry no extra data; everything else goes on to
    // the base class.
    if (!pExtra) {
        if ((nID == (UINT)IDC_CHECK_KOUJI && nCode == EN_CHANGE) || (nID == (UINT)IDC_CHECK_ZISSOKU && nCode == BN_CLICKED)) {
            OnChangeValue();
            return TRUE;
        }
        if (nID == (UINT)IDC_CHECK_ZENDAN && nCode == BN_CLICKED) {
            OnZendan();
            return TRUE;
        }
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CCom120_CheckSheet::PreTranslateMessage(MSG* pMsg)
{
    // Enter in a numeric edit goes on to the next control instead of pressing the default button.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        for (int id : {IDC_CHECK_MIZUHI, IDC_CHECK_LOSS, IDC_CHECK_ST_DAN, IDC_CHECK_ED_DAN}) {
            CWnd* edit = GetDlgItem(id);
            if (edit && pMsg->hwnd == edit->m_hWnd) {
                NextDlgCtrl();
                // TRUE marks the key as handled. Passed on, it would press the default button,
                // which is the export.
                return TRUE;
            }
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CCom120_CheckSheet::OnOK()
{
    // Reads the controls once more, since typing in the tier edits raises no handler that stores
    // them.
    UpdateData(TRUE);
    GetData();
    const int nDan = m_pAnc->m_nDan;
    // Each end is tested by itself against 1..nDan. With no tiers nDan is 0, so every input is
    // refused and the dialog stays open.
    if (m_stDan < 1 || m_stDan > nDan || m_edDan < 1 || m_edDan > nDan) {
        AfxMessageBox(kCheckSheetDanMessage, MB_OK);
        return;
    }
    // Exactly 200 anchors still pass; 201 are refused. The template's chart sheet is laid out for
    // 200, and OutputExcel relies on this limit.
    if (m_pAnc->CountSettiDan(m_stDan, m_edDan) > kCheckSheetMaxAnchors) {
        AfxMessageBox(m_bZendan ? kCheckSheetZendanOverMessage : kCheckSheetOverMessage, MB_OK);
        return;
    }
    CFileDialog dialog(FALSE, nullptr, kCheckSheetFileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kCheckSheetFilter,
                       nullptr);
    if (dialog.DoModal() == IDOK)
        OutputExcel(dialog.GetPathName());
    // The dialog closes with IDOK after a cancelled file choice or a failed export as well;
    // OutputExcel has shown its own message by then.
    EndDialog(IDOK);
}

// The pointers belong to the grid and hold as long as its anchors are not changed; OutputExcel
// uses them within one call.
std::vector<const CAnchor*> CCom120_CheckSheet::OutputAnchors() const
{
    std::vector<const CAnchor*> anchors;
    for (int i = 0; i < m_pAnc->GetSize(); i++) {
        if (m_pAnc->IsSettiDan(i, m_stDan, m_edDan))
            anchors.push_back(m_pAnc->GetAnc(i));
    }
    return anchors;
}

void CCom120_CheckSheet::WriteHeader(CExcelWorksheet& sheet)
{
    const CAncArray& a = *m_pAnc;
    sheet.Range("C6", "F6").SetValue2(a.m_strKouji);
    sheet.Range("H7", "H7").SetValue2(a.m_strKouzai);
    // The standard is appended in brackets when there is one: "A" and "B" give "A(B)", an empty
    // m_strKikaku leaves "A".
    CString kouhou = a.m_strKouhou;
    if (!a.m_strKikaku.IsEmpty())
        kouhou += "(" + a.m_strKikaku + ")";
    sheet.Range("I7", "J7").SetValue2(kouhou);
    sheet.Range("K7", "K7").SetValue2(a.m_strYobina);
    WriteNumber(sheet, "L", 7, 7, a.m_dKajyuu);
    WriteInteger(sheet, "M", 7, a.m_nKakudo);
    WriteInteger(sheet, "N", 7, a.m_nSakukoukei);
}

void CCom120_CheckSheet::WriteAnchor(CExcelWorksheet& sheet, int k, const CAnchor& anchor)
{
    static const char* const kSoilColumns[SOIL_COUNT] = {"L", "M", "N", "O", "P"};
    // k counts from 0 and each anchor takes two rows from row 12 on: k = 0 gives rows 12 and 13, k
    // = 3 gives 18 and 19. OutputExcel pastes its blocks by the same formula.
    const int r1 = 2 * k + 12;
    const int r2 = r1 + 1;
    // The design row, and the measured row with the same values when design values stand for them. A
    // length that is not set leaves the template's cell as it is.
    for (int row : {r1, r2}) {
        if (row == r2 && m_pSettei->zissoku != 1)
            break;
        WriteText(sheet, "B", row, row, anchor.m_strKouNo);
        WriteNumber(sheet, "F", row, row, anchor.m_dYotyou);
        WriteNumber(sheet, "H", row, row, anchor.m_dAncTai);
        WriteNumber(sheet, "I", row, row, anchor.m_dHan);
        for (int soil = 0; soil < SOIL_COUNT; soil++)
            WriteNumber(sheet, kSoilColumns[soil], row, row, anchor.m_dSoil[soil]);
    }
    const CAncArray& a = *m_pAnc;
    // The grout values are the same for the whole grid and go into both rows, whatever zissoku
    // says.
    WriteNumber(sheet, "R", r1, r2, a.m_dSemento);
    WriteNumber(sheet, "T", r1, r2, a.m_dMizu);
    WriteNumber(sheet, "V", r1, r2, a.m_dKonwa);
    if (AncIsSet(a.m_nMizuhi)) {
        // The percent as a ratio with two decimals (45 gives "0.45").
        CString ratio;
        ratio.Format("%.2f", a.m_nMizuhi / 100.0);
        WriteText(sheet, "X", r1, r2, ratio);
    }
    WriteNumber(sheet, "Y", r1, r2, a.m_dLoss);
}

void CCom120_CheckSheet::OutputExcel(CString path)
{
    // The anchors are gathered first, so their number is known for the blocks, the progress bar
    // and the charts to remove.
    const std::vector<const CAnchor*> anchors = OutputAnchors();
    const int count = (int)anchors.size();
    std::shared_ptr<CExcelApplication> app = CExcelApplication::Create(kExcelProgId);
    if (!app) {
        AfxMessageBox(kCheckSheetNoExcelMessage, MB_OK);
        return;
    }
    // Declared outside the try block so that the clean-up can still close them after an exception.
    CExcelWorkbooks books;
    CExcelWorkbook book;
    std::unique_ptr<CCalcProgressDlg> progress;
    const CString templatePath = _GetSystemFilePath() + kCheckSheetTemplate;
    bool saved = false;
    CString failure;   // the box of a failure while the template was filled
    try {
        app->SetVisible(FALSE);
        app->SetUserControl(FALSE);
        books = app->Workbooks();
        std::string reason;
        if (!books.Open(templatePath, book, &reason)) {
            // This path returns before the common clean-up, so it quits the application itself,
            // and does so before the box waits for the user.
            app->Quit();
            app.reset();
            AfxMessageBox(FailureText(kCheckSheetNoTemplateMessage, templatePath, reason), MB_OK);
            return;
        }
        CExcelWorksheets sheets = book.Worksheets();
        CExcelWorksheet list = sheets.Item(1);
        WriteHeader(list);
        // One block per output anchor: the template's block copied below itself for every further one.
        list.Range("B12", "Z13").Copy();
        // Pasting is finished before any anchor is written. Otherwise the copies would carry the
        // first anchor's values, and WriteNumber would leave them standing wherever a later anchor
        // has no value. The second block goes to B14:Z15.
        for (int k = 1; k < count; k++)
            list.Range(CellOf("B", 2 * k + 12), CellOf("Z", 2 * k + 13)).PasteSpecial();
        progress = std::make_unique<CCalcProgressDlg>(nullptr);
        progress->SetTimeEstimate(true);
        progress->Start(count, 1);
        for (int k = 0; k < count; k++) {
            WriteAnchor(list, k, *anchors[(size_t)k]);
            progress->SetPos(k + 1);
        }
        list.Range("A1", "A1").Select();
        CExcelWorksheet charts = sheets.Item(2);
        // Removes the unused chart blocks: 3 anchors keep rows 1 to 111, and rows 112 to 7400 go.
        // At 200 there is nothing to remove, and the start row 7401 would lie past the end row.
        if (count < kCheckSheetMaxAnchors)
            charts.Range(CellOf("A", kCheckSheetChartRows * count + 1),
                         CellOf("J", kCheckSheetChartRows * kCheckSheetMaxAnchors)).Delete();
        // The charts are objects of their own, so they are deleted by name as well. With 3 anchors
        // these are numbers 4 to 200; the names must match the template's.
        for (int n = count + 1; n <= kCheckSheetMaxAnchors; n++) {
            CString name;
            name.Format("グラフ %d", n);
            charts.ChartObjects(name).Delete();
        }
        // Keeps Excel from asking about an existing file during SaveAs; the file dialog has
        // already asked about overwriting.
        app->SetDisplayAlerts(FALSE);
        Sleep(1000);
        if (IsWriteProtected(path)) {
            AfxMessageBox(kCheckSheetWriteProtectedMessage, MB_OK);
        } else {
            // A failed save is caught here so that its message names the output path; the outer
            // handler names the template.
            try {
                books.Item(1).SaveAs(path);
                saved = true;
            } catch (const COleDispatchException& e) {
                AfxMessageBox(FailureText(kCheckSheetFailedMessage, path, e.m_strDescription.GetString()), MB_OK);
            }
        }
    } catch (const COleDispatchException& e) {
        // Any other failure of the automation ends the output as a failed save does, after the clean-up;
        // it happened while the template was being filled.
        failure = FailureText(kCheckSheetFailedMessage, templatePath, e.m_strDescription.GetString());
    }
    // The clean-up runs on every path, each step on its own: one that fails does not keep the
    // application running.
    auto quietly = [](auto step) {
        try {
            step();
        } catch (const COleDispatchException&) {
        }
    };
    quietly([&] { app->SetDisplayAlerts(TRUE); });
    quietly([&] { app->SetUserControl(TRUE); });
    // The window is missing when the failure came before the progress dialog was started.
    if (progress && progress->m_hWnd) {
        progress->ShowWindow(SW_HIDE);
        progress->DestroyWindow();
    }
    // FALSE closes the book without saving: after a successful SaveAs the file is already written,
    // and after a failure the half-filled template is dropped.
    quietly([&] { book.Close(FALSE); });
    quietly([&] { books.Close(); });
    quietly([&] { app->Quit(); });
    app.reset();
    // The boxes come after the application has been released, so it does not stay running while
    // the user reads. At most one of the two appears, since saved is set by the last step of the
    // try block.
    if (!failure.IsEmpty())
        AfxMessageBox(failure, MB_OK);
    if (saved)
        AfxMessageBox(kCheckSheetDoneMessage, MB_OK);
}
