// The block's preview in the input dialog: the laid-out development turned by the block's angle and
// fitted into a control, painted with GDI, and a click in that control mapped back to a triangle.
#include "slopeworks/area/TriangleBlock.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr COLORREF kPreviewBlack = RGB(0, 0, 0);
constexpr COLORREF kPreviewWhite = RGB(255, 255, 255);
constexpr COLORREF kPreviewGrey = RGB(192, 192, 192);
constexpr COLORREF kPreviewRed = RGB(255, 0, 0);
// Share of the control the development fills.
constexpr double kPreviewFill = 0.95;
// Device coordinates are held within this bound before they are converted to int.
constexpr double kDeviceLimit = 1.0e9;

// The block's rotated copy, deleted with its triangles.
struct RotatedCopyDeleter {
    void operator()(CTriangleBlock* block) const
    {
        block->RemoveAllTriangles();
        delete block;
    }
};
using RotatedCopy = std::unique_ptr<CTriangleBlock, RotatedCopyDeleter>;

// The development turned by the block's angle about the centre of its extent, and how its metres map
// into the control: w, h the client size less one pixel on every side, (cx, cy) the centre of the turned
// extent, s pixels per metre. usable is false when nothing can be fitted (no triangle, no extent).
struct PreviewMapping {
    RotatedCopy copy;
    int w = 0, h = 0;
    double cx = 0.0, cy = 0.0, s = 0.0;
    bool usable = false;

    PreviewMapping(const CTriangleBlock& block, const CRect& client)
    {
        w = client.Width() - 2;
        h = client.Height() - 2;
        if (block.GetSize() == 0)
            return;
        const CVect box = block.GetExtent();
        const CDPoint centre((box.start.x + box.end.x) / 2.0, (box.start.y + box.end.y) / 2.0);
        copy.reset(block.MakeRotatedCopy(&centre, block.m_Angle));
        const CVect turned = copy->GetExtent();
        cx = (turned.start.x + turned.end.x) / 2.0;
        cy = (turned.start.y + turned.end.y) / 2.0;
        s = kPreviewFill * std::min(w / (turned.end.x - turned.start.x), h / (turned.end.y - turned.start.y));
        // A development without extent (every corner one point) has no scale to fit it with.
        usable = std::isfinite(s) && s > 0.0 && std::isfinite(cx) && std::isfinite(cy);
    }

    static int Device(double v)
    {
        return std::isnan(v) ? 0 : (int)std::clamp(v, -kDeviceLimit, kDeviceLimit);
    }
    CPoint ToScreen(const CDPoint& p) const
    {
        return CPoint(w / 2 + Device((p.x - cx) * s), h / 2 - Device((p.y - cy) * s));
    }
    CDPoint FromScreen(int x, int y) const
    {
        return CDPoint((x - w / 2) / s + cx, (h / 2 - y) / s + cy);
    }
};

CPoint Midpoint(const CPoint& a, const CPoint& b)
{
    return CPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
}

} // namespace

void CTriangleBlock::DrawPreview(CWnd* control, int limit)
{
    if (control == nullptr || control->m_hWnd == nullptr)
        return;
    CRect client;
    control->GetClientRect(&client);
    CClientDC dc(control);
    DrawPreview(&dc, client, limit);
}

void CTriangleBlock::DrawPreview(CDC* dc, const CRect& client, int limit)
{
    // 1.
    CRect inner = client;
    inner.DeflateRect(1, 1);
    dc->FillSolidRect(&inner, kPreviewWhite);
    PreviewMapping map(*this, client);
    if (!map.usable)
        return;
    // 2.
    CPen solid(PS_SOLID, 1, kPreviewBlack);
    CPen dotted(PS_DOT, 1, kPreviewBlack);
    CBrush grey(kPreviewGrey);
    CFont font;
    font.CreateFont(16, 8, 0, 0, 700, 0, 0, 0, 128, 6, 0x30, 2, 0x11, "ＭＳ ゴシック");
    CBrush* oldBrush = dc->SelectObject(&grey);
    CPen* oldPen = dc->SelectObject(&solid);
    CFont* oldFont = dc->SelectObject(&font);
    dc->SetTextColor(kPreviewRed);
    dc->SetBkMode(OPAQUE);
    // 3.
    const CTriangleBlock& copy = *map.copy;
    for (int i = 0; i != limit && i < (int)copy.GetSize(); ++i) {
        const CTriangle* t = copy.GetTriangle(i);
        CPoint q[4];
        for (int k = 0; k < 4; ++k)
            q[k] = map.ToScreen(t->m_Pt[k]);
        const bool selected = i == m_SelTriangle;
        dc->SelectObject(&solid);
        if (selected)
            dc->Polygon(q, 4);
        dc->MoveTo(q[1]);
        dc->LineTo(q[2]);
        if (q[3] != q[0])
            dc->MoveTo(q[3]);
        dc->LineTo(q[0]);
        if (i > 0)
            dc->SelectObject(&dotted);
        dc->MoveTo(q[0]);
        dc->LineTo(q[1]);
        dc->SelectObject(&dotted);
        dc->MoveTo(q[2]);
        dc->LineTo(q[3]);
        if (selected) {
            dc->SetBkMode(TRANSPARENT);
            const char* letters[3] = {"A", "B", "C"};
            for (int k = 0; k < 3; ++k) {
                const CPoint at = Midpoint(q[k], q[k + 1]);
                dc->TextOut(at.x - 4, at.y - 8, CString(letters[k]));
            }
            dc->SetBkMode(OPAQUE);
        }
    }
    // 4.
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldFont);
}

int CTriangleBlock::HitTest(int x, int y, CWnd* control)
{
    if (control == nullptr || control->m_hWnd == nullptr)
        return -1;
    CRect client;
    control->GetClientRect(&client);
    return HitTest(x, y, client);
}

int CTriangleBlock::HitTest(int x, int y, const CRect& client)
{
    // 1., 2.
    PreviewMapping map(*this, client);
    if (!map.usable)
        return -1;
    const CDPoint at = map.FromScreen(x, y);
    // 3.
    for (int i = 0; i < (int)map.copy->GetSize(); ++i) {
        if (map.copy->GetTriangle(i)->IsInside(&at) == 1)
            return i;
    }
    return -1;
}
