// CSizeTypeComboBox: the four arrangements as items, and the picture of each.
#include "core/dimensions/SizeTypeComboBox.h"

#include "core/hostlink/HostProtocol.h"
#include "core/widgets/OwnerDrawItem.h"

namespace {

// The extension lines stand this far inside the item's ends; outside pieces reach this far beyond them.
constexpr int kExtensionInset = 25;
constexpr int kOutsidePiece = 20;
// An arrow stroke runs this far along the dimension line and this far up.
constexpr int kArrowLength = 10;
constexpr int kArrowRise = 5;

void Stroke(CDC& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

// The arrow strokes at both extension lines, pointing outwards (direction 1) or inwards (-1).
void DrawArrows(CDC& dc, int right, int left, int middle, int direction)
{
    Stroke(dc, right, middle, right + direction * kArrowLength, middle - kArrowRise);
    Stroke(dc, left, middle, left - direction * kArrowLength, middle - kArrowRise);
}

bool MainWindowHasChild()
{
    CWnd* mainWnd = GetMainWndPtr();
    return mainWnd && mainWnd->GetWindow(GW_CHILD) != nullptr;
}

} // namespace

void CSizeTypeComboBox::SetComboItems()
{
    AddNumberedItems(*this, kSizeTypeCount);
}

void CSizeTypeComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    MeasureOwnerDrawItem(lpMeasureItemStruct);
}

void CSizeTypeComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* dc = MainWindowHasChild() ? BeginNumberedItem(lpDrawItemStruct) : nullptr;
    if (!dc)
        return;

    const CRect item(lpDrawItemStruct->rcItem);
    const int middle = (item.top + item.bottom) / 2;
    const int right = item.right - kExtensionInset;
    const int left = item.left + kExtensionInset;
    Stroke(*dc, right, item.top + 4, right, item.bottom - 2);
    Stroke(*dc, left, item.top + 4, left, item.bottom - 2);

    switch ((int)lpDrawItemStruct->itemData) {
    case 1:
        Stroke(*dc, right, middle, left, middle);
        DrawArrows(*dc, right, left, middle, -1);
        break;
    case 2:
        Stroke(*dc, right, middle, right + kOutsidePiece, middle);
        Stroke(*dc, left, middle, left - kOutsidePiece, middle);
        DrawArrows(*dc, right, left, middle, 1);
        break;
    case 3:
        Stroke(*dc, right + kOutsidePiece, middle, left - kOutsidePiece, middle);
        DrawArrows(*dc, right, left, middle, 1);
        break;
    default:
        // Arrangement 0 has no dimension line; other data draw no more either.
        break;
    }
}
