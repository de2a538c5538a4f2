// The paper-to-device transform: screen pixels through centre and zoom, printers and 0.1 mm devices
// by fixed factors, and the zoom and scroll operations of the view.
#include "core/geometry/ViewInfo.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Paper points become device points through a transform object picked by device type, while the
// way back inverts the screen transform alone. The screen mapping rests on the output size, centre
// and zoom, which the fit, zoom and scroll operations change. The zoom starts at 0 and is a
// divisor on the way back, so it must be set, by a successful fit or by the owner, first.
int ClampToDeviceAreaCoordinate(int value)
{
    return std::clamp(value, -kMaxDeviceAreaCoordinate, kMaxDeviceAreaCoordinate);
}

bool IsUsableZoom(double zoom) { return std::isfinite(zoom) && zoom > 0.0; }

bool HasSize(const CPaperSpec* paper) { return paper && paper->width > 0.0 && paper->height > 0.0; }

}  // namespace

CRect ClampToDeviceArea(const CRect& rect)
{
    // Each side is clamped by itself, so a rectangle wholly beyond one end collapses to zero width
    // or height there.
    return CRect(ClampToDeviceAreaCoordinate(rect.left), ClampToDeviceAreaCoordinate(rect.top),
                 ClampToDeviceAreaCoordinate(rect.right), ClampToDeviceAreaCoordinate(rect.bottom));
}

CPoint CViewInfo::PapToView(double x, double y) const
{
    return WithTransform([x, y](const auto& map) { return CPoint(map(x, y)); });
}

void CViewInfo::PapToView(std::span<const CDPoint> paper, POINT* device) const
{
    // The device type is examined once, outside the loop.
    WithTransform([paper, device](const auto& map) {
        for (size_t i = 0; i < paper.size(); ++i)
            device[i] = map(paper[i].x, paper[i].y);
    });
}

CPoint CViewInfo::PapToView(const CDPoint* p) const
{
    CDPoint point(p);
    return PapToView(point.x, point.y);
}

CDPoint CViewInfo::ViewToPap(const CPoint* p) const
{
    CPoint device = p ? *p : CPoint(0, 0);
    double halfWidth = m_ScreenSize.cx / 2.0;
    double halfHeight = m_ScreenSize.cy / 2.0;
    return CDPoint((device.x - halfWidth) / m_dZoom + m_Center.x, (halfHeight - device.y) / m_dZoom + m_Center.y, 0);
}

void CViewInfo::InitZoom(CSize size)
{
    m_ScreenSize = size;
    m_Center = CDPoint(0.0, 0.0, 0);
    if (!HasSize(m_pPaper))
        return;
    // The smaller ratio wins, so the whole sheet fits: 800 x 600 pixels for 400 x 200 mm gives
    // min(2, 3) = 2, times the margin.
    double fit = kViewFitMargin * std::fmin(size.cx / m_pPaper->width, size.cy / m_pPaper->height);
    if (IsUsableZoom(fit))
        m_dZoom = fit;
}

void CViewInfo::Zoom(double factor, CPoint at)
{
    // This also rejects every factor while the zoom is still 0.
    if (!IsUsableZoom(m_dZoom * factor))
        return;
    // 1. The paper point under the cursor becomes the centre, then the zoom changes.
    m_Center = ViewToPap(&at);
    // Example in x: width 100, centre 0, zoom 2, cursor 70, factor 2. The centre becomes 10 and
    // the zoom 4; the cursor then shows 15, so the centre moves by 10 - 15 to 5, and the cursor
    // shows 10 again.
    m_dZoom *= factor;
    // 2.-3. Shift the centre back so that this point is again under the cursor.
    CDPoint underCursor = ViewToPap(&at);
    CPoint middle(m_ScreenSize.cx / 2, m_ScreenSize.cy / 2);
    CDPoint atMiddle = ViewToPap(&middle);
    m_Center.x += atMiddle.x - underCursor.x;
    m_Center.y += atMiddle.y - underCursor.y;
}

CPoint CViewInfo::GetScrollPosition() const
{
    if (!m_pPaper)
        return CPoint(0, 0);
    // For a sheet of zero width or height the quotient is infinite or NaN, which TruncToDevice
    // turns into a range end or 0.
    return CPoint(view_transform::TruncToDevice(m_Center.x / m_pPaper->width * kScrollUnitsPerPaper),
                  view_transform::TruncToDevice(-m_Center.y / m_pPaper->height * kScrollUnitsPerPaper));
}

CDPoint CViewInfo::SetScrollPosition(int sx, int sy)
{
    if (m_pPaper) {
        if (sx != kScrollKeep)
            m_Center.x = sx * m_pPaper->width / kScrollUnitsPerPaper;
        if (sy != kScrollKeep)
            m_Center.y = -sy * m_pPaper->height / kScrollUnitsPerPaper;
    }
    return m_Center;
}

CDPoint CViewInfo::GetScrollRanges() const
{
    return CDPoint(m_ScreenSize.cx / m_dZoom, m_ScreenSize.cy / m_dZoom, 0);
}
