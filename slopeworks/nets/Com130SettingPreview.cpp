// CCom130Setting: the schematic preview of the net in a static control of the net dialog: the ropes as
// lines, small squares at the rope ends that are anchored, and bars where turnbuckles sit.
#include "slopeworks/nets/Com130Setting.h"

#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "platform/controls/Static.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObjects.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The most ropes of one kind the preview draws; the dialog keeps the counts far below.
constexpr double kMaxPreviewRopes = 10000.0;

// The ropes of one kind across a length at a pitch, (int)(length / pitch + 0.5), bounded; a pitch that
// gives no step (0, or a quotient that is no number) counts no step.
int Steps(double length, double pitch)
{
    const double q = length / pitch + 0.5;
    if (!(pitch > 0.0) || !std::isfinite(q))
        return 0;
    return (int)std::clamp(q, 0.0, kMaxPreviewRopes);
}

// Device coordinates are held within this bound before they are converted, so that a point and the
// few pixels drawn around it stay within the int range.
constexpr double kDeviceLimit = 1.0e9;

// A device coordinate held within kDeviceLimit.
int DeviceCoordinate(double v)
{
    if (std::isnan(v))
        return 0;
    return (int)std::clamp(v, -kDeviceLimit, kDeviceLimit);
}

} // namespace

void CCom130Setting::ShowPreview(CStatic* pic)
{
    if (pic == nullptr)
        return;
    CDC* dc = pic->GetDC();
    if (dc == nullptr)
        return;
    CRect rect;
    pic->GetClientRect(&rect);
    DrawPreview(dc, rect);
    pic->ReleaseDC(dc);
}

void CCom130Setting::DrawPreview(CDC* dc, const CRect& rect)
{
    // 1.
    const Overhangs o = DrawnOverhangs();
    // 2.
    m_previewRect = rect;
    if (dc != nullptr) {
        CBrush white(RGB(255, 255, 255));
        dc->FillRect(&m_previewRect, &white);
    }
    RecalcArea();
    const double W = m_width, H = m_height;
    const double sv = m_vPitch, sh = m_hPitch;
    // A net that gives no zoom shows the white background only.
    RealToDevice(0.0, 0.0);
    if (dc != nullptr && !std::isfinite(m_previewZoom))
        return;

    // 3.
    const int nV = Steps(W, sv) + 1;
    const int nVa = Steps(W, sv);
    const int nH = Steps(H, sh) + 1;
    const int nHa = IsPocketType() ? 0 : Steps(H, sh);
    const bool tb = PartOn(kPartTurnbuckle);

    // 4. Vertical main ropes.
    for (int i = 0; i < nV; ++i) {
        const double x = i * sv;
        DrawLine(dc, x, H + o.ov1, x, 0);
        DrawPoint(dc, x, H + o.ov1);
        if (tb)
            DrawFillRect(dc, x, H, x, H + 1.0, 2);
    }
    // 5. Vertical auxiliary ropes.
    for (int i = 0; i < nVa; ++i) {
        const double x = (i + 0.5) * sv;
        DrawLine(dc, x, H, x, 0);
    }
    // 6. Horizontal main ropes.
    for (int j = 0; j < nH; ++j) {
        const double y = j * sh;
        const double reach = j == nH - 1 ? o.ovTop : o.ov2;
        DrawLine(dc, -reach, y, W + reach, y);
        DrawPoint(dc, -reach, y);
        DrawPoint(dc, W + reach, y);
        if (tb && j == nH - 1) {
            DrawFillRect(dc, -o.ovTop, y, -o.ovTop + 1.0, y, 2);
            DrawFillRect(dc, W + o.ovTop, y, W + o.ovTop - 1.0, y, 2);
        }
    }
    // 7. Horizontal auxiliary ropes.
    for (int j = 0; j < nHa; ++j) {
        const double y = (j + 0.5) * sh;
        DrawLine(dc, 0, y, W, y);
    }
}

CPoint CCom130Setting::RealToDevice(double x, double y)
{
    const Overhangs o = DrawnOverhangs();
    const double totalWidth = 2.0 * o.ovTop + m_width;
    const double totalHeight = m_height + o.ov1;
    const double sx = m_previewRect.Width() / totalWidth;
    const double sy = m_previewRect.Height() / totalHeight;
    m_previewZoom = 0.9 * (sy <= sx ? sy : sx);
    const CPoint c = m_previewRect.CenterPoint();
    return CPoint(DeviceCoordinate(c.x + (x - m_width / 2.0) * m_previewZoom + 0.5),
                  DeviceCoordinate(c.y - (y - totalHeight / 2.0) * m_previewZoom + 0.5));
}

void CCom130Setting::DrawLine(CDC* dc, double x1, double y1, double x2, double y2)
{
    if (dc == nullptr) {
        if (m_blockData == nullptr)
            return;
        auto* line = new CLine();
        line->AddPt(M2mm(x1), M2mm(y1));
        line->AddPt(M2mm(x2), M2mm(y2));
        m_blockData->AddTail(line);
        return;
    }
    dc->MoveTo(RealToDevice(x1, y1));
    dc->LineTo(RealToDevice(x2, y2));
}

void CCom130Setting::DrawPoint(CDC* dc, double x, double y)
{
    if (dc == nullptr)
        return;
    const CPoint p = RealToDevice(x, y);
    dc->Rectangle(p.x - 1, p.y - 1, p.x + 2, p.y + 2);
}

void CCom130Setting::DrawFillRect(CDC* dc, double x1, double y1, double x2, double y2, int halfWidth)
{
    if (dc == nullptr)
        return;
    const CPoint p1 = RealToDevice(x1, y1);
    const CPoint p2 = RealToDevice(x2, y2);
    if (x1 == x2)
        dc->Rectangle(p1.x - halfWidth, p1.y, p2.x + halfWidth, p2.y);
    else
        dc->Rectangle(p1.x, p1.y - halfWidth, p2.x, p2.y + halfWidth);
}
