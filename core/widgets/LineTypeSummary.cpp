// CLineTypeSummary: the dash and space lengths of a line type with their range checks, the pattern reset
// to its style's default when a used length is not set, and the preview of the lengths' places.
#include "core/widgets/LineTypeSummary.h"

#include "core/linetypes/LineType2.h"
#include "core/widgets/Darvex2Resources.h"
#include "core/widgets/OwnerDrawItem.h"
#include "platform/gdi/Gdi.h"

#include <algorithm>

namespace {

// The edits in segment order: L1, S1, L2, S2, L3, S3.
constexpr int kSegmentEdits[6] = {IDC_LTYPE_L1, IDC_LTYPE_S1, IDC_LTYPE_L2, IDC_LTYPE_S2, IDC_LTYPE_L3, IDC_LTYPE_S3};
constexpr double kLongestLength = 1000.0;

// One repetition of the preview: its lines (from, to), its step, and its labels (offset, text), in
// pixels from the start of the repetition.
struct PreviewPattern {
    PatternPieces lines;
    int step;
    std::vector<std::pair<int, const char*>> labels;
};

const PreviewPattern* PreviewOf(int segmentCount)
{
    static const PreviewPattern two{{{0, 50}}, 100, {{25, "L1"}, {75, "S1"}}};
    static const PreviewPattern four{{{0, 60}, {80, 100}}, 120, {{30, "L1"}, {70, "S1"}, {90, "L2"}, {110, "S2"}}};
    static const PreviewPattern six{{{0, 60}, {80, 100}, {120, 140}},
                                    160,
                                    {{30, "L1"}, {70, "S1"}, {90, "L2"}, {110, "S2"}, {130, "L3"}, {150, "S3"}}};
    switch (segmentCount) {
    case 2: return &two;
    case 4: return &four;
    case 6: return &six;
    default: return nullptr;
    }
}

} // namespace

CLineTypeSummary::CLineTypeSummary(CWnd* pParent) : CDialog(IDD_LTYPE_STYLE, pParent) {}

void CLineTypeSummary::SetEditLineType(CLineType2* target)
{
    m_target = target;
    m_segCount = target ? target->m_segCount : 0;
}

void CLineTypeSummary::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < 3; ++i) {
        DDX_Text(pDX, kSegmentEdits[2 * i], m_dash[i]);
        DDV_MinMaxDouble(pDX, m_dash[i], 0.0, kLongestLength);
    }
    for (int i = 0; i < 3; ++i) {
        DDX_Text(pDX, kSegmentEdits[2 * i + 1], m_space[i]);
        DDV_MinMaxDouble(pDX, m_space[i], 0.0, kLongestLength);
    }
}

BOOL CLineTypeSummary::OnInitDialog()
{
    const int used = std::clamp(m_segCount, 0, 6);
    bool unset = false;
    for (int i = 0; i < 6; ++i) {
        if (CWnd* edit = GetDlgItem(kSegmentEdits[i]))
            edit->EnableWindow(i < used);
        if (i < used && m_target && m_target->m_segments[i] <= 0)
            unset = true;
    }
    if (m_target) {
        // A used length that is not set: the whole pattern starts again from the style's default.
        if (unset)
            m_target->SetDefaultSegment(m_target->m_style);
        for (int i = 0; i < 3; ++i) {
            m_dash[i] = m_target->m_segments[2 * i];
            m_space[i] = m_target->m_segments[2 * i + 1];
        }
    }
    return CDialog::OnInitDialog();
}

void CLineTypeSummary::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_target) {
        for (int i = 0; i < 3; ++i) {
            m_target->m_segments[2 * i] = m_dash[i];
            m_target->m_segments[2 * i + 1] = m_space[i];
        }
    }
    EndDialog(IDOK);
}

void CLineTypeSummary::OnPaint()
{
    CPaintDC paint(this);
    CWnd* preview = GetDlgItem(IDC_LTYPE_PREVIEW);
    if (!preview)
        return;
    CClientDC dc(preview);
    CRect area;
    preview->GetClientRect(&area);
    DrawPreview(dc, area);
}

// The pattern's places, not its lengths: fixed pixel lengths from x = 20 on, cut at right - 20, the
// second repetition labelled above the line.
void CLineTypeSummary::DrawPreview(CDC& dc, const CRect& area)
{
    dc.FillSolidRect(&area, RGB(255, 255, 255));
    dc.SetTextAlign(TA_BOTTOM | TA_CENTER);
    const PreviewPattern* pattern = PreviewOf(m_segCount);
    if (!pattern)
        return;
    const int y = area.bottom - 20;
    DrawRepeatedPattern(dc, 20, area.right - 20, y, pattern->lines, pattern->step, [&](int x, int repetition) {
        if (repetition == 1)
            for (const auto& [offset, label] : pattern->labels)
                dc.TextOut(x + offset, y - 5, label);
    });
}
