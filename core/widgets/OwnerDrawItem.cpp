// The pieces the owner-drawn lists of this library share: item background, open-drawing test and the
// line-type sample.
#include "core/widgets/OwnerDrawItem.h"

#include "core/hostlink/HostProtocol.h"
#include "core/linetypes/LineType2.h"

#include <algorithm>
#include <vector>

namespace {

// One repetition of a style's sample: the dashes as (from, to) offsets and the step to the next one.
struct SamplePattern {
    PatternPieces dashes;
    int step;
};

// Solid is missing here because DrawLineTypeSample draws it as one line before asking. Null means
// a style without a sample.
const SamplePattern* PatternOf(int style)
{
    static const SamplePattern dashed{{{0, 10}}, 14};
    static const SamplePattern dotted{{{0, 5}}, 10};
    static const SamplePattern dashDot{{{0, 10}, {14, 18}}, 22};
    // The gaps are 4 pixels throughout: 10 to 14, 18 to 22, and 26 to 30, where the next
    // repetition begins.
    static const SamplePattern dashDotDot{{{0, 10}, {14, 18}, {22, 26}}, 30};
    switch (style) {
    case kStyleDashed: return &dashed;
    case kStyleDotted: return &dotted;
    case kStyleDashDot: return &dashDot;
    case kStyleDashDotDot: return &dashDotDot;
    default: return nullptr;
    }
}

} // namespace

void AddNumberedItems(CComboBox& combo, int count)
{
    for (int number = 0; number < count; ++number) {
        const int index = combo.AddString("");
        // AddString answers a negative value when it fails, and then there is no item to number.
        // The number goes to the returned index, which in a sorted combo need not equal it.
        if (index >= 0)
            combo.SetItemData(index, (DWORD_PTR)number);
    }
}

CDC* BeginNumberedItem(const DRAWITEMSTRUCT* item)
{
    if (!item || item->itemID == (UINT)-1 || !DrawsItemArea(*item))
        return nullptr;
    CDC* dc = CDC::FromHandle(item->hDC);
    if (dc)
        DrawItemBackground(*dc, *item);
    return dc;
}

void MeasureOwnerDrawItem(LPMEASUREITEMSTRUCT item)
{
    if (item)
        item->itemHeight = kOwnerDrawItemHeight;
}

bool DrawsItemArea(const DRAWITEMSTRUCT& item)
{
    return (item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT | ODA_FOCUS)) != 0;
}

void DrawItemBackground(CDC& dc, const DRAWITEMSTRUCT& item)
{
    if (!DrawsItemArea(item))
        return;
    // The fill must come first: a focus rectangle is drawn by inverting pixels, so a second one
    // laid over the first would erase it.
    dc.FillSolidRect(&item.rcItem, (item.itemState & ODS_SELECTED) ? kSelectedItemColor : RGB(255, 255, 255));
    if (item.itemState & ODS_FOCUS)
        dc.DrawFocusRect(&item.rcItem);
}

bool IsDrawingOpen()
{
    CWnd* mainWnd = GetMainWndPtr();
    if (!mainWnd || !mainWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return false;
    HWND client = static_cast<CMDIFrameWnd*>(mainWnd)->m_hWndMDIClient;
    return client && ::IsWindow(client) && ::GetWindow(client, GW_CHILD) != nullptr;
}

// An item from 0 to 100 has its sample from 10 to 90: dashes (step 14) begin at 10, 24, 38, 52, 66
// and 80, the last one ending just at 90.
void DrawLineTypeSample(CDC& dc, const RECT& item, int style)
{
    const int start = item.left + 10;
    const int end = item.right - 10;
    const int y = (item.top + item.bottom) / 2;
    if (style == kStyleSolid) {
        dc.MoveTo(start, y);
        dc.LineTo(end, y);
        return;
    }
    const SamplePattern* pattern = PatternOf(style);
    if (!pattern)
        return;
    DrawRepeatedPattern(dc, start, end, y, pattern->dashes, pattern->step);
}

void DrawRepeatedPattern(CDC& dc, int start, int end, int y, const PatternPieces& pieces, int step,
                         const std::function<void(int x, int repetition)>& afterRepetition)
{
    // With such a step x would never reach end and the loop would not finish.
    if (step <= 0)
        return;
    int repetition = 0;
    for (int x = start; x < end; x += step, ++repetition) {
        for (const auto& [from, to] : pieces) {
            // Pieces must be listed from left to right, as the first one beginning at or past end
            // drops the rest. Dash-dot from 10 to 90: the repetition at 76 draws 76 to 86 and
            // skips the dot at 90.
            if (x + from >= end)
                break;
            dc.MoveTo(x + from, y);
            dc.LineTo(std::min(x + to, end), y);
        }
        if (afterRepetition)
            afterRepetition(x, repetition);
    }
}

void DrawLineTypeSample(CDC& dc, const RECT& item, CLineType2& lineType)
{
    if (!lineType.m_stdPen.GetSafeHandle())
        return;
    CPen* previous = dc.SelectObject(&lineType.m_stdPen);
    DrawLineTypeSample(dc, item, lineType.m_style);
    dc.SelectObject(previous);
}
