// The spreadsheet control's look: headings, cells with their colours, kinds and borders, the selection
// and the active cell, drawn through CDC from the left column and top row shown, and a scroll bar on each
// side where the rows or the columns need more room than the control has.
#include "platform/grid/SpreadSheetControl.h"

#include "platform/gdi/Frames.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/WindowFunctions.h"

#include <algorithm>

namespace {

constexpr COLORREF kHeadingBack = kControlFace;
constexpr COLORREF kGridLine = RGB(192, 192, 192);
constexpr COLORREF kSelectionBack = RGB(200, 220, 255);
constexpr int kCheckSize = 11;
constexpr int kComboArrowWidth = 12;

void DrawLine(CDC& dc, int x1, int y1, int x2, int y2, COLORREF color) { DrawSegment(dc, x1, y1, x2, y2, color); }
void Frame(CDC& dc, const CRect& rect, COLORREF topLeft, COLORREF bottomRight) { DrawTwoColourFrame(dc, rect, topLeft, bottomRight); }

} // namespace

// The heading columns or rows shown, in order, then the data ones from first while they fit.
static std::vector<LONG> ShownLines(LONG headings, LONG first, LONG count)
{
    std::vector<LONG> lines;
    if (headings >= 2) {
        lines.push_back(kSpreadHeader1);
        lines.push_back(kSpreadHeader2);
    } else {
        lines.push_back(0);
    }
    for (LONG index = std::clamp<LONG>(first, 1, std::max<LONG>(count, 1)); index <= count; ++index)
        lines.push_back(index);
    return lines;
}

int CSpreadSheetControl::LineLength(bool cols, LONG line) const
{
    return cols ? ColWidthPixels(line) : RowHeightPixels(line);
}

bool CSpreadSheetControl::LinesExceed(bool cols, int length) const
{
    int sum = 0;
    for (LONG line : ShownLines(cols ? m_headerCols : m_headerRows, 1, cols ? m_cols : m_rows)) {
        sum += LineLength(cols, line);
        if (sum > length)
            return true;
    }
    return false;
}

CSpreadSheetControl::View CSpreadSheetControl::ViewLayout() const
{
    View view;
    CRect client;
    if (m_hWnd)
        GetClientRect(&client);
    const int barWidth = ::GetSystemMetrics(SM_CXVSCROLL), barHeight = ::GetSystemMetrics(SM_CYHSCROLL);
    // A bar on one side takes room from the other: the rows may need the vertical bar only once the
    // horizontal one is there.
    view.vertical = LinesExceed(false, client.Height());
    view.horizontal = LinesExceed(true, client.Width() - (view.vertical ? barWidth : 0));
    if (view.horizontal && !view.vertical)
        view.vertical = LinesExceed(false, client.Height() - barHeight);
    view.cells = client;
    if (view.vertical)
        view.cells.right = std::max(client.left, client.right - barWidth);
    if (view.horizontal)
        view.cells.bottom = std::max(client.top, client.bottom - barHeight);
    return view;
}

void CSpreadSheetControl::DrawScrollBars(CDC& dc, const View& view) const
{
    // Each bar's thumb: the part of the data lines the view shows beside the headings, and how far the
    // first one shown stands into them.
    auto draw = [&](bool cols, const CRect& bar, int viewLength) {
        const LONG first = cols ? m_leftCol : m_topRow;
        int headings = 0, before = 0, data = 0;
        for (LONG line : ShownLines(cols ? m_headerCols : m_headerRows, 1, cols ? m_cols : m_rows)) {
            const int length = LineLength(cols, line);
            if (line < 1) {
                headings += length;
                continue;
            }
            if (line < first)
                before += length;
            data += length;
        }
        const int shown = std::max(0, viewLength - headings);
        const double position = data > shown ? (double)before / (data - shown) : 0.0;
        DrawScrollBar(dc, bar, !cols, position, data > 0 ? std::min(1.0, (double)shown / data) : 1.0);
        dc.ExcludeClipRect(&bar);
    };
    const CRect& cells = view.cells;
    const int barWidth = ::GetSystemMetrics(SM_CXVSCROLL), barHeight = ::GetSystemMetrics(SM_CYHSCROLL);
    if (view.vertical)
        draw(false, CRect(cells.right, cells.top, cells.right + barWidth, cells.bottom), cells.Height());
    if (view.horizontal)
        draw(true, CRect(cells.left, cells.bottom, cells.right, cells.bottom + barHeight), cells.Width());
    if (view.vertical && view.horizontal) {
        // The corner between the two bars.
        const CRect corner(cells.right, cells.bottom, cells.right + barWidth, cells.bottom + barHeight);
        dc.FillSolidRect(&corner, kHeadingBack);
        dc.ExcludeClipRect(&corner);
    }
}

CRect CSpreadSheetControl::CellRect(LONG col, LONG row) const
{
    if (!IsCol(col) || !IsRow(row) || !m_hWnd)
        return CRect();
    const CRect client = ViewLayout().cells;
    col = NormalCol(col);
    row = NormalRow(row);
    int x = 0, y = 0;
    bool foundCol = false, foundRow = false;
    for (LONG each : ShownLines(m_headerCols, m_leftCol, m_cols)) {
        if (each == col) {
            foundCol = true;
            break;
        }
        x += ColWidthPixels(each);
        if (x >= client.right)
            break;
    }
    for (LONG each : ShownLines(m_headerRows, m_topRow, m_rows)) {
        if (each == row) {
            foundRow = true;
            break;
        }
        y += RowHeightPixels(each);
        if (y >= client.bottom)
            break;
    }
    if (!foundCol || !foundRow || x >= client.right || y >= client.bottom)
        return CRect();
    CRect rect(x, y, x + ColWidthPixels(col), y + RowHeightPixels(row));
    if (rect.IsRectEmpty())
        return CRect();
    return rect;
}

void CSpreadSheetControl::Paint(CDC& dc)
{
    CRect whole;
    GetClientRect(&whole);
    dc.FillSolidRect(&whole, RGB(255, 255, 255));
    // The scroll bars first; the cells then keep to the view beside them.
    const View view = ViewLayout();
    DrawScrollBars(dc, view);
    const CRect client = view.cells;
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldText = dc.GetTextColor();
    CFont* oldFont = dc.SelectObject(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
    const std::vector<LONG> cols = ShownLines(m_headerCols, m_leftCol, m_cols);
    const std::vector<LONG> rows = ShownLines(m_headerRows, m_topRow, m_rows);
    CRect activeRect;
    int y = 0;
    for (LONG row : rows) {
        const int height = RowHeightPixels(row);
        if (y >= client.bottom)
            break;
        if (height == 0)
            continue;
        int x = 0;
        for (size_t index = 0; index < cols.size(); ++index) {
            const LONG col = cols[index];
            int width = ColWidthPixels(col);
            if (x >= client.right)
                break;
            if (width == 0)
                continue;
            // A heading of the upper of two heading rows runs over the empty headings to its right, as
            // one heading over the columns it names.
            if (row == kSpreadHeader1 && col > 0 && !CellText(col, row).IsEmpty())
                while (index + 1 < cols.size() && cols[index + 1] > 0 && CellText(cols[index + 1], row).IsEmpty())
                    width += ColWidthPixels(cols[++index]);
            const CRect rect(x, y, x + width, y + height);
            x += width;
            const bool heading = col <= 0 || row <= 0;
            const Format format = Effective(col, row);
            const bool selected = !heading && m_hasSelection &&
                                  (m_selection.col == -1 || (col >= m_selection.col && col <= m_selection.col2)) &&
                                  (m_selection.row == -1 || (row >= m_selection.row && row <= m_selection.row2));
            COLORREF back = heading && !(format.set & Format::kBack) ? kHeadingBack : format.back;
            dc.FillSolidRect(&rect, selected ? kSelectionBack : back);
            DrawLine(dc, rect.right - 1, rect.top, rect.right - 1, rect.bottom, heading ? kControlShadow : kGridLine);
            DrawLine(dc, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1, heading ? kControlShadow : kGridLine);
            const CString text = CellText(col, row);
            // A heading's text keeps off the grid line on its right and its bottom; a data cell's off
            // the focus frame the cell takes when it is active, wherever the focus stands.
            CRect textRect = heading ? CRect(rect.left + 2, rect.top, rect.right - 3, rect.bottom - 1)
                                     : CRect(rect.left + kSpreadFocusFrame, rect.top + kSpreadFocusFrame,
                                             rect.right - kSpreadFocusFrame - 1, rect.bottom - kSpreadFocusFrame);
            if (!heading && format.type == kCellTypeButton) {
                CRect face(rect.left + 1, rect.top + 1, rect.right - 2, rect.bottom - 2);
                dc.FillSolidRect(&face, kHeadingBack);
                Frame(dc, face, kControlLight, kControlShadow);
            }
            if (!heading && format.type == kCellTypeCheckBox) {
                const int left = rect.left + (rect.Width() - kCheckSize) / 2;
                const int top = rect.top + (rect.Height() - kCheckSize) / 2;
                CRect box(left, top, left + kCheckSize, top + kCheckSize);
                dc.FillSolidRect(&box, RGB(255, 255, 255));
                Frame(dc, box, kControlShadow, kControlShadow);
                if (text == "1") {
                    DrawLine(dc, box.left + 2, box.top + 5, box.left + 4, box.top + 8, format.fore);
                    DrawLine(dc, box.left + 4, box.top + 8, box.left + 9, box.top + 2, format.fore);
                }
            } else if (!text.IsEmpty()) {
                if (!heading && format.type == kCellTypeComboBox)
                    textRect.right -= kComboArrowWidth;
                UINT align = DT_NOPREFIX;
                // A heading is centred unless it is aligned itself: its column's alignment is its data's.
                const Cell* own = heading ? FindCell(col, row) : nullptr;
                LONG hAlign = !heading                                                     ? format.hAlign
                              : own && own->format && (own->format->set & Format::kHAlign) ? own->format->hAlign
                                                                                           : kSpreadAlignCenter;
                if (!heading && format.type == kCellTypeButton)
                    hAlign = kSpreadAlignCenter;
                align |= hAlign == kSpreadAlignRight ? DT_RIGHT : hAlign == kSpreadAlignCenter ? DT_CENTER : DT_LEFT;
                if (text.Find('\n') < 0 && text.Find('\r') < 0) {
                    align |= DT_SINGLELINE;
                    align |= format.vAlign == kSpreadAlignTop ? DT_TOP : format.vAlign == kSpreadAlignBottom ? DT_BOTTOM : DT_VCENTER;
                } else {
                    // A text of several lines (a heading's), one under the other, placed as a block.
                    CRect block = textRect;
                    dc.DrawText(text, &block, align | DT_CALCRECT);
                    const int spare = textRect.Height() - block.Height();
                    if (spare > 0 && format.vAlign != kSpreadAlignTop)
                        textRect.top += format.vAlign == kSpreadAlignBottom ? spare : spare / 2;
                }
                dc.SetTextColor(format.fore);
                dc.DrawText(text, &textRect, align);
            }
            if (!heading && format.type == kCellTypeComboBox) {
                CRect arrow(rect.right - 1 - kComboArrowWidth, rect.top + 1, rect.right - 2, rect.bottom - 2);
                dc.FillSolidRect(&arrow, kHeadingBack);
                Frame(dc, arrow, kControlLight, kControlShadow);
                DrawArrowGlyph(dc, arrow, ArrowWay::Down);
            }
            if (const Cell* cell = heading ? nullptr : FindCell(col, row); cell && cell->borders) {
                if (cell->borders & kBorderLeft) DrawLine(dc, rect.left, rect.top, rect.left, rect.bottom, cell->borderColor);
                if (cell->borders & kBorderRight) DrawLine(dc, rect.right - 1, rect.top, rect.right - 1, rect.bottom, cell->borderColor);
                if (cell->borders & kBorderTop) DrawLine(dc, rect.left, rect.top, rect.right, rect.top, cell->borderColor);
                if (cell->borders & kBorderBottom) DrawLine(dc, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1, cell->borderColor);
            }
            if (col == m_activeCol && row == m_activeRow)
                activeRect = rect;
        }
        y += height;
    }
    for (int ring = 0; ring < kSpreadFocusFrame && !activeRect.IsRectEmpty(); ++ring) {
        Frame(dc, activeRect, RGB(0, 0, 0), RGB(0, 0, 0));
        activeRect.DeflateRect(1, 1);
    }
    dc.SelectObject(oldFont);
    dc.SetTextColor(oldText);
    dc.SetBkMode(oldMode);
}
