// CViewInfo, the transform between paper millimetres and device coordinates of one output surface
// (view, printer, plotter, preview window), and CPaperSpec, the sheet it shows.
#pragma once

#include "core/geometry/Constants.h"
#include "core/geometry/DPoint.h"
#include "platform/base/Types.h"

#include <climits>
#include <cmath>
#include <span>

class CVect;

// The document's paper. Only width and height are read by the transform.
class CPaperSpec {
public:
    CPaperSpec() = default;
    CPaperSpec(double paperWidth, double paperHeight) : width(paperWidth), height(paperHeight) {}

    double width = 0.0;    // millimetres
    double height = 0.0;   // millimetres
};

// The device area an invalidated or measured rectangle is held to: each coordinate within
// +-kMaxDeviceAreaCoordinate (a quarter of the int range), so that its width and height, the union of
// two such rectangles and a widening by a few device units all stay within the int range. A drawing
// reaches beyond it only from points far off any output surface.
constexpr int kMaxDeviceAreaCoordinate = 0x1FFFFFFF;
// The rectangle with each coordinate held within the device area; the order of its sides is kept.
CRect ClampToDeviceArea(const CRect& rect);

// The transforms of CViewInfo::PapToView, one for each kind of device: function objects from a paper
// point (x, y) to its device point.
namespace view_transform {

// Truncation toward zero into the device range: a value beyond it is held at its end (NaN at 0), so
// that a far-away point never turns into an arbitrary coordinate.
// Inside the range the conversion itself truncates, with one test for the millions of points of a
// curve; a value at or beyond an end truncates to that end.
inline int TruncToDevice(double value)
{
    if (value < (double)INT_MAX && value > (double)INT_MIN)
        return (int)value;
    if (std::isnan(value))
        return 0;
    return value > 0.0 ? INT_MAX : INT_MIN;
}

// Paper points are taken from the page's origin before they are scaled, so that a page far from the
// paper origin gets device coordinates of its own size.
struct Printer {
    double printScale;
    CDPoint origin;
    POINT operator()(double x, double y) const
    {
        return POINT{TruncToDevice((x - origin.x) * kDeviceUnitsPerMm * printScale + 0.5),
                     TruncToDevice((y - origin.y) * kDeviceUnitsPerMm * printScale + 0.5)};
    }
};

struct TenthMmYDown {
    POINT operator()(double x, double y) const
    {
        // y downwards: the truncated value is negated (in floating point, so that the far end holds).
        return POINT{TruncToDevice(x * kDeviceUnitsPerMm + 0.5), TruncToDevice(-std::trunc(y * kDeviceUnitsPerMm + 0.5))};
    }
};

struct TenthMmYUp {
    POINT operator()(double x, double y) const
    {
        return POINT{TruncToDevice(x * kDeviceUnitsPerMm + 0.5), TruncToDevice(y * kDeviceUnitsPerMm + 0.5)};
    }
};

// Screen pixels about the centre at the zoom, y upwards on paper and downwards on the screen.
struct Screen {
    CDPoint centre;
    double zoom;
    double halfWidth;
    double halfHeight;
    POINT operator()(double x, double y) const
    {
        return POINT{TruncToDevice((x - centre.x) * zoom + halfWidth), TruncToDevice(-(y - centre.y) * zoom + halfHeight)};
    }
};

}  // namespace view_transform

// The view's transform. The owner (the host's view, a printing routine, a preview window) fills it in
// and hands out a pointer to it; drawing code never frees it. Copies share the paper.
class CViewInfo {
public:
    CViewInfo() = default;
    CViewInfo(const CViewInfo& other) = default;
    CViewInfo& operator=(const CViewInfo& other) = default;

    void SetDcType(UINT type) { m_nDcType = type; }
    UINT GetDcType() const { return m_nDcType; }
    void SetPrintScale(double scale) { m_dPrintScale = scale; }
    double GetPrintScale() const { return m_dPrintScale; }
    void SetPenPlotter(int penPlotter) { m_nPenPlotter = penPlotter; }
    int GetPenPlotter() const { return m_nPenPlotter; }

    // Device point of a paper point, by the device type (kDcScreen ... in Constants.h; any unknown
    // type works as the screen).
    // Coordinates beyond the device range are held at its ends. A null point is taken as (0, 0).
    CPoint PapToView(double x, double y) const;
    CPoint PapToView(const CDPoint* p) const;
    // device[i] = PapToView(&paper[i]) for every point of the run; device holds as many.
    void PapToView(std::span<const CDPoint> paper, POINT* device) const;
    // Calls use(map) with the transform of PapToView as a function object, map(x, y) giving the device
    // POINT, so that a loop over many points maps them without a call and a choice each; returns what
    // use returns.
    template <class Use>
    auto WithTransform(Use&& use) const
    {
        switch (m_nDcType) {
        case kDcPrinter: return use(view_transform::Printer{m_dPrintScale, m_PageOrigin});
        case kDcTenthMmYDown: return use(view_transform::TenthMmYDown{});
        case kDcTenthMmYUp: return use(view_transform::TenthMmYUp{});
        default:
            return use(view_transform::Screen{m_Center, m_dZoom, m_ScreenSize.cx / 2.0, m_ScreenSize.cy / 2.0});
        }
    }
    // The device rectangle of a segment's two end points, normalised; defined with the segment.
    CRect PapToView(const CVect* r) const;
    // Paper point (flag 0) of a device point, always by the screen transform. A null point is (0, 0).
    CDPoint ViewToPap(const CPoint* p) const;

    // Stores the output size, centres the sheet and, with a paper, fits it with a margin. A fit that
    // gives no usable zoom (empty area, sheet without size) leaves the zoom as it was.
    void InitZoom(CSize size);
    // Multiplies the zoom by factor, keeping the paper point under the device point at where it was.
    // A factor that would leave no usable zoom is ignored.
    void Zoom(double factor, CPoint at);

    // The centre in 1/2000 of the paper size, y counted downwards; (0, 0) without a paper.
    CPoint GetScrollPosition() const;
    // Moves the centre to a scroll position; kScrollKeep for a coordinate keeps it. Without a paper the
    // centre stays. Returns the centre.
    CDPoint SetScrollPosition(int sx, int sy);
    // The paper extent visible in the output area.
    CDPoint GetScrollRanges() const;

    CSize m_ScreenSize;                  // output area in device pixels
    CDPoint m_Center;                    // paper point at the middle of the output area
    double m_dZoom = 0.0;                // device pixels per paper millimetre
    CPaperSpec* m_pPaper = nullptr;      // the document's paper; not owned
    double m_dPrintScale = 1.0;          // extra factor of the printer transform
    // The paper point the printer transform puts at device (0, 0): the paper origin, unless the owner
    // draws a page far from it and gives the page's corner.
    CDPoint m_PageOrigin;
    UINT m_nDcType = kDcScreen;
    int m_nPenPlotter = 0;               // non-zero when the output goes to a pen plotter
    // Set by the host for point-file input: the paper position of the drawing's coordinate origin and
    // the full-size coordinates (metres) of that origin. Not owned; never read by the transform.
    CDPoint* m_pOriginPaper = nullptr;
    CDPoint* m_pOriginReal = nullptr;
};
