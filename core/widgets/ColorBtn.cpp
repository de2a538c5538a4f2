// CColorBtn: drawing of the button, the click that runs the palette, and the shared palette kept in the
// profile and in archives.
#include "core/widgets/ColorBtn.h"

#include "platform/base/Archive.h"
#include "platform/window/Application.h"

#include <cstring>
#include <memory>

namespace {

constexpr const char* kProfileSection = "Color_Settings";
constexpr const char* kTableEntry = "ColorTable";
constexpr const char* kOrderEntry = "MRU";
constexpr UINT kTableBytes = kPaletteCells * sizeof(COLORREF);
constexpr UINT kOrderBytes = kPaletteCells;

constexpr COLORREF kDarkGray = RGB(128, 128, 128);

// Texts shown in place of a swatch.
constexpr const char* kNoColorText = "　（　無し　）";
constexpr const char* kMixedText = "　---";

// The palette after Reset: the 20 static colours of the system palette, and their places.
constexpr std::array<COLORREF, kPaletteCells> kResetColors = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0, 0xC0DCC0, 0xF0CAA6,
    0xF0FBFF, 0xA4A0A0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
constexpr std::array<BYTE, kPaletteCells> kResetOrder = {1,  3,  5,  7,  9,  11, 13, 15, 17, 19,
                                                         20, 18, 16, 14, 12, 10, 8,  6,  4,  2};

// The table as the profile and the archive hold it: 20 little-endian 32-bit values in cell order.
void TableToBytes(const std::array<COLORREF, kPaletteCells>& table, BYTE* bytes)
{
    for (UINT i = 0; i < kTableBytes; ++i)
        bytes[i] = (BYTE)(table[i / 4] >> (8 * (i % 4)));
}

// Replaces the leading count bytes of the table (count at most kTableBytes), the rest kept.
void BytesToTable(const BYTE* bytes, UINT count, std::array<COLORREF, kPaletteCells>& table)
{
    for (UINT i = 0; i < count; ++i) {
        const int shift = 8 * (int)(i % 4);
        COLORREF& cell = table[i / 4];
        cell = (cell & ~((COLORREF)0xFF << shift)) | ((COLORREF)bytes[i] << shift);
    }
}

// One binary profile entry that fits its array: its bytes, or nothing when it is missing, cannot be
// read or is longer than the array.
bool ReadEntry(CWinApp& app, const char* entry, UINT capacity, std::unique_ptr<BYTE[]>& data, UINT& count)
{
    BYTE* bytes = nullptr;
    count = 0;
    if (!app.GetProfileBinary(kProfileSection, entry, &bytes, &count))
        return false;
    data.reset(bytes);
    return count <= capacity;
}

} // namespace

std::array<COLORREF, kPaletteCells> CColorBtn::m_colorTable = {
    0xFFFFFF, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0x8000C0,
    0x4080C0, 0x0080FF, 0x80C080, 0xFF8000, 0xFF4080, 0x008000, 0x000080, 0x800000, 0x808000, 0x008080};
std::array<BYTE, kPaletteCells> CColorBtn::m_mruOrder = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                         11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

CColorBtn::CColorBtn()
{
    m_penBlack.CreateStockObject(BLACK_PEN);
    m_penDarkGray.CreatePen(PS_SOLID, 1, kDarkGray);
    m_penWhite.CreateStockObject(WHITE_PEN);
    m_brushFace.CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    m_brushNull.CreateStockObject(NULL_BRUSH);
    m_penNull.CreateStockObject(NULL_PEN);
    m_dlg.m_parentButton = this;
}

CColorBtn::~CColorBtn() = default;

// ---- Drawing ---------------------------------------------------------------------------------------

void CColorBtn::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (!lpDrawItemStruct)
        return;
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (!dc)
        return;
    const UINT state = lpDrawItemStruct->itemState;
    const bool disabled = (state & ODS_DISABLED) != 0;
    CRect rect(lpDrawItemStruct->rcItem);

    m_pOldPen = dc->SelectObject(&m_penNull);
    m_pOldBrush = dc->SelectObject(&m_brushFace);
    dc->Rectangle(&rect);

    DrawFrame(*dc, rect, (state & ODS_SELECTED) != 0);

    // The separator before the drop-down mark.
    dc->SelectObject(&m_penWhite);
    dc->MoveTo(rect.right - 10, rect.top + 4);
    dc->LineTo(rect.right - 10, rect.bottom - 4);
    dc->SelectObject(&m_penDarkGray);
    dc->MoveTo(rect.right - 11, rect.top + 4);
    dc->LineTo(rect.right - 11, rect.bottom - 4);

    DrawArrow(*dc, rect, disabled);
    if (!disabled)
        DrawContent(*dc, rect);
    if (state & ODS_FOCUS)
        DrawFocus(*dc, rect);

    dc->SelectObject(m_pOldPen);
    dc->SelectObject(m_pOldBrush);
    m_pOldPen = nullptr;
    m_pOldBrush = nullptr;
}

// A pushed button is sunken and its content moves one pixel right and down; otherwise it is raised.
void CColorBtn::DrawFrame(CDC& dc, CRect& rect, bool pushed)
{
    if (pushed) {
        dc.SelectObject(&m_penDarkGray);
        dc.MoveTo(rect.left, rect.bottom - 1);
        dc.LineTo(rect.left, rect.top);
        dc.LineTo(rect.right, rect.top);
        dc.SelectObject(&m_penWhite);
        dc.MoveTo(rect.right - 1, rect.top + 1);
        dc.LineTo(rect.right - 1, rect.bottom - 1);
        dc.LineTo(rect.left, rect.bottom - 1);
        dc.SelectObject(&m_penBlack);
        dc.MoveTo(rect.left + 1, rect.bottom - 2);
        dc.LineTo(rect.left + 1, rect.top + 1);
        dc.LineTo(rect.right - 1, rect.top + 1);
        rect.OffsetRect(1, 1);
        return;
    }
    dc.SelectObject(&m_penBlack);
    dc.MoveTo(rect.left, rect.bottom - 1);
    dc.LineTo(rect.right - 1, rect.bottom - 1);
    dc.LineTo(rect.right - 1, rect.top - 1);
    dc.SelectObject(&m_penDarkGray);
    dc.MoveTo(rect.left + 1, rect.bottom - 2);
    dc.LineTo(rect.right - 2, rect.bottom - 2);
    dc.LineTo(rect.right - 2, rect.top);
    dc.SelectObject(&m_penWhite);
    dc.MoveTo(rect.left + 1, rect.bottom - 3);
    dc.LineTo(rect.left + 1, rect.top + 1);
    dc.LineTo(rect.right - 2, rect.top + 1);
}

// The drop-down mark: black, or grey with a white relief when the button is disabled.
void CColorBtn::DrawArrow(CDC& dc, const CRect& rect, bool disabled)
{
    const int middle = rect.bottom / 2;
    dc.SelectObject(disabled ? &m_penDarkGray : &m_penBlack);
    dc.MoveTo(rect.right - 4, middle - 1);
    dc.LineTo(rect.right - 9, middle - 1);
    dc.MoveTo(rect.right - 5, middle);
    dc.LineTo(rect.right - 8, middle);
    if (disabled) {
        dc.SetPixel(rect.right - 4, middle - 1, RGB(255, 255, 255));
        dc.SetPixel(rect.right - 5, middle, RGB(255, 255, 255));
        dc.SetPixel(rect.right - 6, middle + 1, RGB(255, 255, 255));
    } else {
        dc.SetPixel(rect.right - 6, middle + 1, RGB(0, 0, 0));
    }
}

// The swatch of the colour, outlined with the arrow's black pen, or the text of a value without one.
void CColorBtn::DrawContent(CDC& dc, const CRect& rect)
{
    CBrush swatch;
    swatch.CreateSolidBrush(m_color < 0 ? RGB(255, 255, 255) : (COLORREF)m_color);
    dc.SelectObject(&swatch);
    if (m_color == kColorNone)
        dc.TextOut(rect.left + 5, rect.top + 4, kNoColorText);
    else if (m_color == kColorMixed)
        dc.TextOut(rect.left + 5, rect.top + 4, kMixedText);
    else
        dc.Rectangle(rect.left + 5, rect.top + 4, rect.right - 15, rect.bottom - 4);
    dc.SelectObject(&m_brushFace);
}

// The focus: a dotted rectangle of black pixels, every second one.
void CColorBtn::DrawFocus(CDC& dc, const CRect& rect)
{
    for (int x = rect.left + 3; x < rect.right - 4; x += 2) {
        dc.SetPixel(x, rect.top + 3, RGB(0, 0, 0));
        dc.SetPixel(x, rect.bottom - 4, RGB(0, 0, 0));
    }
    for (int y = rect.top + 3; y < rect.bottom - 4; y += 2) {
        dc.SetPixel(rect.left + 3, y, RGB(0, 0, 0));
        dc.SetPixel(rect.right - 4, y, RGB(0, 0, 0));
    }
}

// ---- The click -------------------------------------------------------------------------------------

BOOL CColorBtn::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The button's own click is handled here; the owner hears nothing of it.
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        OnClicked();
        if (pResult)
            *pResult = 0;
        return TRUE;
    }
    return CButton::OnChildNotify(message, wParam, lParam, pResult);
}

void CColorBtn::OnClicked()
{
    m_dlg.m_selected = kNoCellChosen;
    if (m_dlg.DoModal() != IDOK)
        return;
    const int cell = m_dlg.m_selected;
    if (cell == kColorNone)
        m_color = kColorNone;
    else if (cell >= 0 && cell < kPaletteCells)
        m_color = (int)m_colorTable[(size_t)cell];
    else
        return;          // accepted without a choice
    Invalidate(TRUE);
}

// ---- The shared palette ----------------------------------------------------------------------------

int CColorBtn::Load()
{
    CWinApp* app = AfxGetApp();
    std::unique_ptr<BYTE[]> table, order;
    UINT tableCount = 0, orderCount = 0;
    if (!app || !ReadEntry(*app, kTableEntry, kTableBytes, table, tableCount) ||
        !ReadEntry(*app, kOrderEntry, kOrderBytes, order, orderCount)) {
        Reset();
        return 0;
    }
    BytesToTable(table.get(), tableCount, m_colorTable);
    std::memcpy(m_mruOrder.data(), order.get(), orderCount);
    return 1;
}

int CColorBtn::Store()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return 0;
    BYTE table[kTableBytes];
    TableToBytes(m_colorTable, table);
    if (!app->WriteProfileBinary(kProfileSection, kTableEntry, table, kTableBytes))
        return 0;
    return app->WriteProfileBinary(kProfileSection, kOrderEntry, m_mruOrder.data(), kOrderBytes) ? 1 : 0;
}

void CColorBtn::Reset()
{
    m_colorTable = kResetColors;
    m_mruOrder = kResetOrder;
}

void CColorBtn::Serialize(CArchive& ar)
{
    BYTE table[kTableBytes];
    if (ar.IsStoring()) {
        TableToBytes(m_colorTable, table);
        ar.Write(table, kTableBytes);
        ar.Write(m_mruOrder.data(), kOrderBytes);
        return;
    }
    std::array<BYTE, kPaletteCells> order;
    if (ar.Read(table, kTableBytes) != kTableBytes || ar.Read(order.data(), kOrderBytes) != kOrderBytes)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    BytesToTable(table, kTableBytes, m_colorTable);
    m_mruOrder = order;
}
