// Drawing of the raster image entity: the picture blended into the device rectangle of its corners, the
// rectangle's outline as a rubber band, and the hatched half-opaque highlight.
#include "core/entities/ImageObject.h"

#include "core/draw/DrawModes.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Surface.h"
#include "platform/window/Window.h"

namespace {

// The constant opacities of the picture: drawn normally and highlighted.
constexpr BYTE kOpaque = 255;
constexpr BYTE kHighlightOpacity = 128;

// The picture blended into dest. The rectangle is put in order first: with the corners swapped, or on a
// device whose y runs upwards, its height would be negative, which the blend refuses, and the picture
// would vanish while the entity stays in the drawing. Its top row lands at the top either way.
void DrawPicture(CDC* dc, const CImage& picture, const CRect& dest, BYTE opacity)
{
    if (picture.IsNull())
        return;
    const CRect source(0, 0, picture.GetWidth(), picture.GetHeight());
    picture.AlphaBlend(dc->GetSafeHdc(), NormalizedRect(dest), source, opacity);
}

} // namespace

void CImageObject::Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all)
{
    CViewInfo* vi = GetViewInfo(view);
    if (!dc || !vi)
        return;
    SelectPen(dc, view, mode);
    const CDPoint shift = offset ? CDPoint(offset->x, offset->y) : CDPoint(0.0, 0.0);
    CDPoint leftBottom, rightTop;
    if (!MovedCorners(shift, all, leftBottom, rightTop))
        return;
    const CPoint a = vi->PapToView(&leftBottom);
    const CPoint b = vi->PapToView(&rightTop);
    const CRect dest(a.x, b.y, b.x, a.y);

    switch (mode) {
    case kDrawRubber: {
        // The outline only, whatever brush the caller has selected.
        CGdiObject* previous = dc->SelectStockObject(NULL_BRUSH);
        dc->Rectangle(&dest);
        if (previous)
            dc->SelectObject(previous);
        break;
    }
    case kDrawHilight: {
        DrawPicture(dc, m_image, dest, kHighlightOpacity);
        dc->SetBkMode(TRANSPARENT);
        COLORREF colour = RGB(0, 0, 0);
        LOGPEN logPen{};
        auto* pen = reinterpret_cast<CPen*>(view->SendMessage(WM_CAD_GET_PEN, kDrawHilight, 0));
        if (pen && pen->GetLogPen(&logPen))
            colour = logPen.lopnColor;
        CBrush hatch(HS_BDIAGONAL, colour);
        CBrush* previous = dc->SelectObject(&hatch);
        dc->Rectangle(&dest);
        if (previous)
            dc->SelectObject(previous);
        break;
    }
    default:
        DrawPicture(dc, m_image, dest, kOpaque);
        break;
    }
}

void CImageObject::DrawRot(CDC* /*dc*/, CWnd* /*view*/, CDPoint* /*centre*/, double /*angle*/, int /*passOn*/) {}

void CImageObject::DrawMirror(CDC* /*dc*/, CWnd* /*view*/, CVect* /*axis*/, int /*passOn*/) {}
