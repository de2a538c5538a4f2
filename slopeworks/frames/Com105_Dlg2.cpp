// The frame quantity dialog: the counting of a selection, the frame list and the counts in two grids,
// the register mode, and the rows gathered on OK.
#include "slopeworks/frames/Com105_Dlg2.h"

#include "slopeworks/frames/Com101Settings.h"
#include "slopeworks/frames/Com103.h"
#include "slopeworks/frames/Com103Resources.h"
#include "slopeworks/frames/Com103_Dlg.h"
#include "slopeworks/shared/FixedText.h"
#include "slopeworks/shared/GridHelpers.h"
#include "slopeworks/shared/MarumeString.h"
#include "slopeworks/shared/SaturatingAtoi.h"

#include "commandbase/ComBase.h"
#include "core/draw/TextStrings.h"
#include "core/entities/Arc.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Text.h"
#include "core/hostlink/HostProtocol.h"
#include "core/leaders/PulloutBalloon.h"
#include "platform/controls/ControlDefs.h"
#include "platform/controls/Controls.h"
#include "platform/dialogs/DialogTemplate.h"
#include "platform/grid/SpreadSheetControl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

// Counts a selection and lets the user choose what to register from it. SetData has to run before
// DoModal: it counts circles by radius and gathers the balloons with a length into m_rows, which
// OnInitDialog shows one per grid row. While the dialog is open the grid holds the working values;
// clicks, edits and the copy button change its cells, and RecalcTotals reads the totals back from
// them. OnOK saves the cells in arrays, since the getters are used after the dialog has closed,
// and FreeRows releases them.
int g_bAddLengthTable = 1;
// Most decimals met in a length, used to format the total. SetData starts it at 0 and RecalcTotals
// can only raise it, so shortening a number in the grid does not lower it.
int g_nMaxLengthDecimals = 0;

namespace {

constexpr const char* kMarked = "●";
constexpr const char* kUnmarked = "-";
constexpr LONG kGreyed = 0xC0C0C0;
constexpr LONG kBlack = 0;
// Marks recognised by their paper radius.
constexpr double kGridMarkRadius = 2.0;
constexpr double kSubAnchorRadius = 0.25;
constexpr double kRadiusTolerance = 0.001;
// A main text within 45 degrees of vertical.
constexpr double kSteep1 = 0.7853981635, kSteep2 = 2.3561944905, kSteep3 = 3.9269908175, kSteep4 = 5.4977871445;

CString Trim(CString text)
{
    text.TrimLeft();
    text.TrimRight();
    return text;
}

// Line index (0 the first) of a text cut at its line breaks; empty beyond the last.
CString TextLine(const CString& text, int index)
{
    CStringArray lines;
    SeparateStringByLRLF(text, &lines);
    return index < lines.GetSize() ? lines[index] : CString();
}

// The unchecked cast holds because SetData adds nothing to m_rows but balloons that passed its
// dynamic_cast.
CPulloutBalloon* RowBalloon(CObject* row)
{
    return static_cast<CPulloutBalloon*>(row);
}

CString CircleLabel(CPulloutBalloon* balloon)
{
    return balloon->GetCircleText() != nullptr ? balloon->GetCircleText()->GetString() : CString();
}

} // namespace

// Takes the first run of number characters: strcspn finds its start, strspn its length. "L=12.50m"
// gives "12.50", and a text without such characters gives an empty string, because the start then
// lies on the terminating null. The run is not checked as a number: "1-2" comes back whole, and
// atof later reads 1 from it.
CString ExtractNumber(const CString& text)
{
    const char* s = text.GetString();
    constexpr const char* kNumberCharacters = "0123456789.+-";
    const std::size_t start = std::strcspn(s, kNumberCharacters);
    const std::size_t length = std::strspn(s + start, kNumberCharacters);
    return CString(s + start, (int)length);
}

// A missing line or one without a number gives 0, which SetData takes as no length.
double FrameLengthOfText(const CString& text, int line)
{
    return std::atof(ExtractNumber(TextLine(text, line)).GetString());
}

int CountDecimals(CString text)
{
    return GetDecimalPlaces(Trim(text));
}

// Formats a format: the doubled percent signs survive the first pass as single ones. If
// FormatDecimals returns 2, the result holds %ld and %.2f, so the caller must pass a long and then
// a double.
CString BuildTotalFormat(int decimals)
{
    CString format;
    format.Format("合計 %%ldヶ所 , 長さ %%.%df m", FormatDecimals(decimals));
    return format;
}

ZV_BEGIN_EVENTSINK_MAP(CCom105_Dlg2, CDialog)
    ZV_ON_EVENT(CCom105_Dlg2, IDC_COM105_FRAMES, 5, OnClickFrames, VTS_I4 VTS_I4)
    ZV_ON_EVENT(CCom105_Dlg2, IDC_COM105_FRAMES, 4, OnChangeFrames, VTS_I4 VTS_I4)
    ZV_ON_EVENT(CCom105_Dlg2, IDC_COM105_COUNTS, 5, OnClickCounts, VTS_I4 VTS_I4)
ZV_END_EVENTSINK_MAP()

CCom105_Dlg2::CCom105_Dlg2(CWnd* pParent) : CDialog(IDD_COM105, pParent) {}

CCom105_Dlg2::~CCom105_Dlg2()
{
    FreeRows();
}

// m_rows keeps plain pointers to the balloons of the list, so the entities must outlive the
// dialog's use of them. The counts and totals are reset before the null test, so a null list
// leaves them at zero and not at the values of an earlier call.
void CCom105_Dlg2::SetData(CMyObList* list)
{
    m_nCircles = m_nGridPoints = m_nMainAnchors = m_nSubAnchors = m_nStrings = m_nRows = 0;
    m_dTotal = m_dTotalKakko = 0.0;
    m_rows.RemoveAll();
    g_nMaxLengthDecimals = 0;
    int steep = 0;
    const double scale = ViewScaleOrOne(GetViewPtr());
    // Turns the configured diameter into a radius in the measure of the arcs: a diameter of 100 at
    // a view scale of 50 gives 1.0.
    const double mainRadius = TheCom101Settings().ancDiameter / scale / 2.0;
    if (list == nullptr)
        return;
    for (CStroke* entity : ListEntities(*list)) {
        const UINT type = entity->GetStrokeType();
        if (type == kStrokeArc) {
            // Counted before the type test, so arcs that cannot be marks are included.
            // OnInitDialog reports the difference between this count and the marks as other
            // circles.
            ++m_nCircles;
            auto* arc = static_cast<CArc*>(entity);
            if (arc->GetType() != 0)
                continue;
            const double radius = arc->GetRad();
            if (radius == kGridMarkRadius)
                ++m_nGridPoints;
            if (std::fabs(radius - mainRadius) < kRadiusTolerance)
                ++m_nMainAnchors;
            // The tolerance absorbs small deviations: a radius of 0.2505 counts, 0.252 does not.
            if (std::fabs(radius - kSubAnchorRadius) < kRadiusTolerance)
                ++m_nSubAnchors;
            continue;
        }
        if (type != kStrokePullout)
            continue;
        // Counts each pullout, also those rejected below; the summary reports the ones that did
        // not become rows from the difference to m_nRows.
        ++m_nStrings;
        auto* balloon = dynamic_cast<CPulloutBalloon*>(entity);
        if (balloon == nullptr || balloon->GetPulloutType() != 3 || balloon->m_pText == nullptr)
            continue;
        // The absolute value makes -90 and 90 degrees count alike: 1.571 lies between 0.785 and
        // 2.356. Exactly 45 degrees is not steep, as the comparisons are strict.
        const double angle = std::fabs(balloon->m_pText->GetAngle());
        if ((kSteep1 < angle && angle < kSteep2) || (kSteep3 < angle && angle < kSteep4))
            ++steep;
        const CString text = balloon->m_pText->GetString();
        // The first line is the length, the second the bracketed one: "12.50" above "(12.5)" gives
        // 12.5 for both, since ExtractNumber skips the parenthesis. One positive value of the two
        // is enough for a row.
        const double length = FrameLengthOfText(text, 0);
        const double kakko = FrameLengthOfText(text, 1);
        if (length > 0.0) {
            m_dTotal += length;
            g_nMaxLengthDecimals = std::max(g_nMaxLengthDecimals, CountDecimals(text));
        }
        if (kakko > 0.0)
            m_dTotalKakko += kakko;
        if (length > 0.0 || kakko > 0.0) {
            ++m_nRows;
            m_rows.Add(balloon);
        }
    }
    // Ascending labels: numeric where both are positive numbers, else by text.
    const int count = m_rows.GetSize();
    // Exchange sort on the pointers; a balloon without a circle text is never swapped. "10" and
    // "9" change places because 9 is less than 10, though as text "10" comes first. If either
    // label gives no positive number, as "A" does, the two are compared as text. The order must be
    // final before the grid is filled, because rows are matched to m_rows by index.
    for (int j = 0; j < count; ++j) {
        for (int k = j + 1; k < count; ++k) {
            CPulloutBalloon* a = RowBalloon(m_rows[j]);
            CPulloutBalloon* b = RowBalloon(m_rows[k]);
            if (a->GetCircleText() == nullptr || b->GetCircleText() == nullptr)
                continue;
            const CString labelA = CircleLabel(a), labelB = CircleLabel(b);
            const int nj = SaturatingAtoi(labelA), nk = SaturatingAtoi(labelB);
            const bool swap = (nj < 1 || nk < 1) ? labelB.Compare(labelA) < 0 : nk < nj;
            if (swap) {
                m_rows[j] = b;
                m_rows[k] = a;
            }
        }
    }
    // Presets the vertical total when the steep texts outnumber half the rows, halved as an
    // integer: of 5 rows, 3 steep texts give mode 1, since 2 is less than 3, and 2 give mode 0.
    m_nMode = m_nRows / 2 < steep ? 1 : 0;
}

void CCom105_Dlg2::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COM105_FRAMES, m_gridFrames);
    DDX_Control(pDX, IDC_COM105_COUNTS, m_gridCounts);
    DDX_Radio(pDX, IDC_COM105_MODE_H, m_nMode);
    DDX_Check(pDX, IDC_COM105_KAKKO, m_bKakko);
    DDX_Check(pDX, IDC_COM105_ADD_TABLE, m_bAddTable);
}

void CCom105_Dlg2::ShowFramesEnabled()
{
    m_gridFrames.EnableWindow(m_nMode != 2);
    SetForeColor(&m_gridFrames, -1, -1, m_nMode == 2 ? kGreyed : kBlack);
}

// The column is hidden and not emptied, so its bracketed lengths come back when the box is checked
// again. OnOK tests m_bKakko itself to leave hidden ones out.
void CCom105_Dlg2::ShowKakkoColumn()
{
    m_gridFrames.SetCol(3);
    m_gridFrames.SetRow(-1);
    m_gridFrames.SetColHidden(m_bKakko == 0);
    if (CWnd* copy = GetDlgItem(IDC_COM105_COPY))
        copy->EnableWindow(m_bKakko == 1);
}

void CCom105_Dlg2::UpdateControls()
{
    CWnd* addTable = GetDlgItem(IDC_COM105_ADD_TABLE);
    CWnd* copy = GetDlgItem(IDC_COM105_COPY);
    CWnd* kakko = GetDlgItem(IDC_COM105_KAKKO);
    const bool registering = m_nMode != 2;
    if (addTable != nullptr) {
        addTable->EnableWindow(registering);
        if (m_nMode == 0)
            addTable->SetWindowText("横枠長の集計表を図面に追加する");
        else if (m_nMode == 1)
            addTable->SetWindowText("縦枠長の集計表を図面に追加する");
    }
    // ShowKakkoColumn sets this button by the check box alone, while this also looks at the mode.
    // UpdateControls must therefore run after it, or the button would be enabled in mode 2.
    if (copy != nullptr)
        copy->EnableWindow(registering && m_bKakko == 1);
    if (kakko != nullptr)
        kakko->EnableWindow(registering);
}

BOOL CCom105_Dlg2::OnInitDialog()
{
    // The base call has to come first: the exchange it starts attaches the two grid members used
    // below.
    CDialog::OnInitDialog();
    // A count is marked for registration beforehand when it exceeds the number of length rows: 12
    // grid points against 10 rows are marked, 8 are not.
    m_bRegGrid = m_nGridPoints > m_nRows && m_nGridPoints != 0;
    m_bRegMain = m_nMainAnchors > m_nRows && m_nMainAnchors != 0;
    m_bRegSub = m_nSubAnchors > m_nRows && m_nSubAnchors != 0;
    const int counts[3] = {m_nGridPoints, m_nMainAnchors, m_nSubAnchors};
    const int flags[3] = {m_bRegGrid, m_bRegMain, m_bRegSub};
    for (int row = 1; row <= 3; ++row) {
        CString text;
        text.Format("%ld", (long)counts[row - 1]);
        m_gridCounts.SetCellTextVariant(1, row, text);
        m_gridCounts.SetCellTextVariant(2, row, flags[row - 1] ? kMarked : kUnmarked);
    }
    CString total;
    // Without rows there is no length to register, so the choice is fixed to mode 2 and the total
    // stays empty.
    if (m_nRows == 0) {
        for (int id : {IDC_COM105_MODE_H, IDC_COM105_MODE_V, IDC_COM105_MODE_NONE}) {
            if (CWnd* radio = GetDlgItem(id))
                radio->EnableWindow(FALSE);
        }
        m_nMode = 2;
    } else {
        total.Format(BuildTotalFormat(g_nMaxLengthDecimals), (long)m_nRows, m_dTotal);
    }
    // More grid points than rows override the mode preset by SetData. If there are rows, the radio
    // buttons stay enabled and the user can still choose a total.
    if (m_nGridPoints > m_nRows)
        m_nMode = 2;
    ShowFramesEnabled();
    SetDlgItemText(IDC_COM105_TOTAL, total);

    m_bKakko = 0;
    // Grid row 0 holds the headings, so m_rows[e] appears in row e + 1. OnChangeFrames and the
    // caller's loop over m_rows rely on this pairing.
    m_gridFrames.SetMaxRows(m_nRows);
    for (int e = 0; e < m_nRows; ++e) {
        CPulloutBalloon* balloon = RowBalloon(m_rows[e]);
        const CString text = balloon->m_pText->GetString();
        const CString second = TextLine(text, 1);
        m_gridFrames.SetCellTextVariant(1, e + 1, Trim(CircleLabel(balloon)));
        m_gridFrames.SetCellTextVariant(2, e + 1, TextLine(text, 0));
        m_gridFrames.SetCellTextVariant(3, e + 1, second);
        m_gridFrames.SetCellTextVariant(4, e + 1, kMarked);
        // A single balloon with a second line is enough to show the bracket column for all rows.
        if (!second.IsEmpty())
            m_bKakko = 1;
    }
    m_gridFrames.SetCellTextVariant(0, 0, "No.");
    m_gridCounts.SetCellTextVariant(0, 0, "項目名");
    ShowKakkoColumn();

    CString summary, line;
    if (m_nCircles > 0) {
        line.Format("%d 個の円が選択されました。\n", m_nCircles);
        summary += line;
    }
    const int marks = m_nGridPoints + m_nMainAnchors + m_nSubAnchors;
    if (marks != m_nCircles) {
        line.Format("格子点およびアンカー以外の円が%d個含まれています。\n", m_nCircles - marks);
        summary += line;
    }
    if (m_nStrings > 0) {
        line.Format("%d 個の文字列が選択されました。\n", m_nStrings);
        summary += line;
    }
    if (m_nStrings != m_nRows) {
        line.Format("数値として認識されない%d個の文字を含んでいます。\n", m_nStrings - m_nRows);
        summary += line;
    }
    SetDlgItemText(IDC_COM105_SUMMARY, summary);

    // Working copies of the shared rounding settings; CCom103 gets them back in OnOK, so a
    // cancelled dialog leaves its values as they were.
    m_nKeta1 = CCom103::nKETA1;
    m_nKeta2 = CCom103::nKETA2;
    m_nMarume1 = CCom103::nMARUME1;
    m_nMarume2 = CCom103::nMARUME2;
    m_bAddTable = g_bAddLengthTable;
    // Sends m_nMode, m_bKakko and m_bAddTable to the controls, so all three need their final
    // values before this point.
    UpdateData(FALSE);
    UpdateControls();
    return TRUE;
}

// Sums the marked rows alone: 10.0 and 5.5 marked with 2.0 unmarked give two places and 15.5. With
// no row marked the total text is empty and both sums are 0. The cells are read again in full on
// each call, so no running total can drift from what the grid shows.
void CCom105_Dlg2::RecalcTotals()
{
    double sum = 0.0, sumKakko = 0.0;
    long n = 0;
    const LONG rows = m_gridFrames.GetMaxRows();
    for (LONG row = 1; row <= rows; ++row) {
        if (m_gridFrames.GetCellTextTrimmed(4, row) != kMarked)
            continue;
        const CString length = ExtractNumber(m_gridFrames.GetCellTextTrimmed(2, row));
        g_nMaxLengthDecimals = std::max(g_nMaxLengthDecimals, CountDecimals(length));
        sum += std::atof(length.GetString());
        sumKakko += std::atof(ExtractNumber(m_gridFrames.GetCellTextTrimmed(3, row)).GetString());
        ++n;
    }
    CString total;
    if (n != 0)
        total.Format(BuildTotalFormat(g_nMaxLengthDecimals), n, sum);
    SetDlgItemText(IDC_COM105_TOTAL, total);
    m_dTotal = sum;
    m_dTotalKakko = sumKakko;
}

void CCom105_Dlg2::OnClickFrames(LONG col, LONG row)
{
    // Row 0 is the heading, and in mode 2 the marks are frozen along with the greyed grid. The
    // mark column is locked in the template, so this click is how a mark changes.
    if (col != 4 || row < 1 || m_nMode == 2)
        return;
    const bool marked = m_gridFrames.GetCellTextTrimmed(4, row) == kMarked;
    m_gridFrames.SetCellTextVariant(4, row, marked ? kUnmarked : kMarked);
    RecalcTotals();
}

void CCom105_Dlg2::OnChangeFrames(LONG col, LONG row)
{
    if (col != 2 || row < 1)
        return;
    // An entry that does not read as a positive number, such as "abc" or 0, is replaced by the
    // first line of the balloon's own text. The size test keeps the index inside m_rows.
    if (std::atof(m_gridFrames.GetCellTextTrimmed(2, row).GetString()) <= 0.0 && row <= m_rows.GetSize()) {
        CPulloutBalloon* balloon = RowBalloon(m_rows[row - 1]);
        m_gridFrames.SetCellTextVariant(2, row, Trim(TextLine(balloon->m_pText->GetString(), 0)));
    }
    RecalcTotals();
}

void CCom105_Dlg2::OnClickCounts(LONG col, LONG row)
{
    if (col != 2 || row < 1 || row > 3)
        return;
    // The pointers stand in the order of the grid rows, as in OnInitDialog; a change in one place
    // needs the same change in the other and in the template.
    int* flags[3] = {&m_bRegGrid, &m_bRegMain, &m_bRegSub};
    *flags[row - 1] = m_gridCounts.GetCellTextTrimmed(2, row) == kMarked ? 0 : 1;
    m_gridCounts.SetCellTextVariant(2, row, *flags[row - 1] ? kMarked : kUnmarked);
}

BOOL CCom105_Dlg2::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (pExtra || nCode != BN_CLICKED)
        return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    switch ((int)nID) {
    case IDC_COM105_MODE_H:
    case IDC_COM105_MODE_V:
    case IDC_COM105_MODE_NONE: {
        // Fetches the new radio choice first, since the calls below decide by m_nMode.
        UpdateData(TRUE);
        ShowFramesEnabled();
        // Clears the shown text but not m_dTotal; choosing another mode takes the total from the
        // grid again.
        if (m_nMode == 2)
            SetDlgItemText(IDC_COM105_TOTAL, "");
        else
            RecalcTotals();
        UpdateControls();
        return TRUE;
    }
    case IDC_COM105_COPY: {
        const LONG rows = m_gridFrames.GetMaxRows();
        for (LONG row = 1; row <= rows; ++row) {
            const double length = std::atof(m_gridFrames.GetCellTextTrimmed(2, row).GetString());
            // Fills every row, marked or not, and overwrites brackets typed by hand. The length is
            // rounded with the second pair of settings. The parentheses do not disturb the total,
            // because RecalcTotals reads "(12.3)" through ExtractNumber as 12.3.
            m_gridFrames.SetCellTextVariant(3, row, "(" + MarumeString(length, m_nKeta2, m_nKeta2, m_nMarume2, 0) + ")");
        }
        RecalcTotals();
        return TRUE;
    }
    case IDC_COM105_MARUME: {
        CCom103_Dlg2 dialog(this);
        // New settings act on later copies into the bracket column; cells already filled keep
        // their text.
        dialog.SetData(m_nKeta1, m_nKeta2, m_nMarume1, m_nMarume2);
        if (dialog.DoModal() == IDOK)
            dialog.GetData(&m_nKeta1, &m_nKeta2, &m_nMarume1, &m_nMarume2);
        return TRUE;
    }
    case IDC_COM105_KAKKO:
        UpdateData(TRUE);
        ShowKakkoColumn();
        UpdateControls();
        return TRUE;
    default:
        return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
}

void CCom105_Dlg2::OnOK()
{
    // An earlier OK may have filled the arrays and then stopped at UpdateData, so they are
    // released before new ones are allocated.
    FreeRows();
    const int rows = (int)m_gridFrames.GetMaxRows();
    // Holds the number of all grid rows, marked or not; m_pMarks tells them apart. The lower limit
    // of 0 keeps a negative row count out of the allocations.
    m_nMarkedRows = std::max(rows, 0);
    m_pLengths = new CString[m_nMarkedRows];
    m_pLabels = new CString[m_nMarkedRows];
    m_pMarks = new int[m_nMarkedRows];
    for (int i = 0; i < m_nMarkedRows; ++i) {
        CString length = m_gridFrames.GetCellTextTrimmed(2, i + 1);
        const CString bracket = Trim(m_gridFrames.GetCellTextTrimmed(3, i + 1));
        // Joins both lengths with a line break, the form TextLine splits again: "12.50" and
        // "(12.5)" become one text of two lines.
        if (!bracket.IsEmpty() && m_bKakko == 1)
            length += "\r\n" + bracket;
        m_pLengths[i] = length;
        m_pLabels[i] = Trim(m_gridFrames.GetCellTextTrimmed(1, i + 1));
        m_pMarks[i] = m_gridFrames.GetCellTextTrimmed(4, i + 1) == kMarked ? 1 : 0;
    }
    CCom103::nKETA1 = m_nKeta1;
    CCom103::nKETA2 = m_nKeta2;
    CCom103::nMARUME1 = m_nMarume1;
    CCom103::nMARUME2 = m_nMarume2;
    // Read back from the cells, so that a number typed over a count replaces the counted one.
    m_nGridPoints = SaturatingAtoi(m_gridCounts.GetCellTextTrimmed(1, 1));
    m_nMainAnchors = SaturatingAtoi(m_gridCounts.GetCellTextTrimmed(1, 2));
    m_nSubAnchors = SaturatingAtoi(m_gridCounts.GetCellTextTrimmed(1, 3));
    // If the exchange fails the dialog stays open and the check box is not yet remembered for the
    // next one.
    if (!UpdateData(TRUE))
        return;
    g_bAddLengthTable = m_bAddTable;
    EndDialog(IDOK);
}

// Mode 2 reports each row as unchecked whatever its mark, so GetCheckedCount is then 0.
// GetCheckedRow reads the marks directly and does not look at the mode.
int CCom105_Dlg2::IsRowChecked(int row) const
{
    if (m_nMode == 2 || m_pMarks == nullptr || row < 0 || row >= m_nMarkedRows)
        return 0;
    return m_pMarks[row];
}

int CCom105_Dlg2::GetCheckedCount() const
{
    int count = 0;
    for (int row = 0; row < m_nMarkedRows; ++row)
        count += IsRowChecked(row) == 1 ? 1 : 0;
    return count;
}

int CCom105_Dlg2::GetCheckedRow(int n) const
{
    if (n < 0 || n >= m_nMarkedRows || m_pMarks == nullptr)
        return -1;
    for (int row = 0; row < m_nMarkedRows; ++row) {
        // n counts down on marked rows alone, as the && skips the decrement for the others. With
        // marks 1, 0, 1, 1 and n = 1, row 0 lowers n to 0, row 1 leaves it, and row 2 is returned.
        if (m_pMarks[row] == 1 && n-- == 0)
            return row;
    }
    return -1;
}

// Gives an empty string before OnOK has filled the arrays, after FreeRows, or for a row out of
// range.
CString CCom105_Dlg2::GetLengthString(int row) const
{
    return m_pLengths != nullptr && row >= 0 && row < m_nMarkedRows ? m_pLengths[row] : CString();
}

CString CCom105_Dlg2::GetNoString(int row) const
{
    return m_pLabels != nullptr && row >= 0 && row < m_nMarkedRows ? m_pLabels[row] : CString();
}

// Reads the shared setting and not m_nKeta1; the two agree once OnOK has stored the dialog's
// values.
int CCom105_Dlg2::GetLengthDecimals() const
{
    return CCom103::nKETA1;
}

int CCom105_Dlg2::GetKakkoDecimals() const
{
    return CCom103::nKETA2;
}

// Can run repeatedly: the pointers are set to null, and delete[] on null does nothing. OnOK, the
// command and the destructor all call it. The balloons in m_rows are not touched, as they belong
// to the list given to SetData.
void CCom105_Dlg2::FreeRows()
{
    delete[] m_pLengths;
    delete[] m_pLabels;
    delete[] m_pMarks;
    m_pLengths = m_pLabels = nullptr;
    m_pMarks = nullptr;
    m_nMarkedRows = 0;
}

DialogTemplate Com105DialogTemplate()
{
    constexpr DWORD kText = WS_VISIBLE | SS_LEFT;
    constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
    constexpr DWORD kGroup = WS_VISIBLE | BS_GROUPBOX;
    DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "ﾌﾚｰﾑの数量集計", 0, 0, 300, 299, {}};
    dialog.fontName = "ＭＳ Ｐゴシック";
    // DDX_Radio numbers the buttons of a group by their order, starting at the one with WS_GROUP,
    // so the three radio items give m_nMode 0, 1 and 2. Reordering them would change the meaning
    // of each mode test.
    dialog.items = {
        {(UINT)IDC_STATIC, WC_STATIC, kText, "選択した図形をカウントし、数量表へ登録します", 8, 6, 280, 8},
        {(UINT)IDC_COM105_SUMMARY, WC_STATIC, kText, "", 8, 18, 284, 34},
        {(UINT)IDC_COM105_MODE_H, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON,
         "横枠長の合計として登録", 8, 56, 110, 10},
        {(UINT)IDC_COM105_MODE_V, WC_BUTTON, WS_VISIBLE | BS_AUTORADIOBUTTON, "縦枠長の合計として登録", 120, 56, 110, 10},
        {(UINT)IDC_COM105_MODE_NONE, WC_BUTTON, WS_VISIBLE | BS_AUTORADIOBUTTON, "登録しない", 232, 56, 60, 10},
        {(UINT)IDC_STATIC, WC_BUTTON, kGroup, "枠長の集計", 6, 70, 288, 130},
        {(UINT)IDC_COM105_FRAMES, SPREADSHEET_CLASSID, WS_VISIBLE | WS_TABSTOP, "", 12, 82, 200, 100},
        {(UINT)IDC_COM105_TOTAL, WC_STATIC, WS_VISIBLE | SS_RIGHT, "合計  n ヶ所 , 長さ xx.xx m", 12, 186, 200, 8},
        {(UINT)IDC_COM105_COPY, WC_BUTTON, kButton, "(長さ)　へコピー", 218, 82, 70, 14},
        {(UINT)IDC_COM105_MARUME, WC_BUTTON, kButton, "設定", 218, 100, 70, 14},
        {(UINT)IDC_COM105_KAKKO, WC_BUTTON, kCheck, "(長さ) あり", 218, 118, 70, 10},
        {(UINT)IDC_COM105_ADD_TABLE, WC_BUTTON, kCheck, "図面に表を追加する", 8, 204, 200, 10},
        {(UINT)IDC_STATIC, WC_BUTTON, kGroup, "格子点とアンカーの個数", 6, 218, 288, 57},
        {(UINT)IDC_COM105_COUNTS, SPREADSHEET_CLASSID, WS_VISIBLE | WS_TABSTOP, "", 12, 228, 200, 43},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 184, 279, 50, 14},
        {IDCANCEL, WC_BUTTON, kButton, "ｷｬﾝｾﾙ", 240, 279, 50, 14},
    };
    // Addresses the frame grid by its position in the list above, so an item inserted before it
    // requires a new index here and for the counts grid. It starts with no rows, because
    // OnInitDialog sets their number.
    dialog.items[6].state = "cols=4;rows=0;col.0.width=5;col.1.width=9;col.2.width=9;col.3.width=9;col.4.width=5;"
                            "col.4.lock=1;col.4.halign=2;cell.1.0.text=番号文字;cell.2.0.text=長さ;"
                            "cell.3.0.text=( 長さ ）;cell.4.0.text=登録";
    // The three rows stand in the order that the count and flag arrays and OnOK assume. The
    // quantity column is not locked, unlike the mark column, which changes through OnClickCounts.
    dialog.items[13].state = "cols=2;rows=3;col.0.width=17;col.1.width=8;col.2.width=6;col.2.lock=1;col.2.halign=2;"
                             "cell.1.0.text=数量;cell.2.0.text=登録;cell.0.1.text=格子点数;"
                             "cell.0.2.text=主アンカー個数;cell.0.3.text=補助アンカー個数";
    return dialog;
}
