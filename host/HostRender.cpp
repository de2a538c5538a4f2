// Pictures of a drawing: the view's transform fitted to the drawing's extent with a margin (PNG, SVG) or
// the printer transform on the sheet (PDF), and every entity drawn for the view into a picture surface.
#include "host/HostRender.h"

#include "core/document/ObjManage.h"
#include "core/entities/Stroke.h"
#include "core/geometry/Constants.h"
#include "host/HostDefaults.h"
#include "host/HostDrawingSummary.h"
#include "host/HostFileErrors.h"
#include "host/HostView.h"
#include "platform/base/Exception.h"
#include "platform/base/FileWriter.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/PictureSurface.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <string>

namespace {

// The margin around the drawing, as a part of the picture's width and height on each side.
constexpr double kRenderMargin = 0.05;
// An extent narrower than this (a single point, a horizontal line) is widened to it, in paper mm.
constexpr double kRenderMinExtent = 1.0;
// A PDF page's device units (0.1 mm) per paper millimetre: the printer transform at print scale 1.
constexpr double kPageUnitsPerMm = 10.0;

// The box to show: the drawing's extent, or the sheet (centred on the origin) for an empty drawing.
struct Extent {
    double minX, minY, maxX, maxY;
    double Width() const { return std::max(maxX - minX, kRenderMinExtent); }
    double Height() const { return std::max(maxY - minY, kRenderMinExtent); }
    CDPoint Centre() const { return CDPoint((minX + maxX) / 2.0, (minY + maxY) / 2.0); }
};

Extent ExtentToShow(CHostView* view)
{
    const HostDrawingExtent drawing = MeasureDrawingExtent(view);
    if (drawing.hasExtent)
        return {drawing.minX, drawing.minY, drawing.maxX, drawing.maxY};
    CHostDocument* document = view->GetHostDocument();
    const double width = document ? document->m_paper.width : kHostPaperWidth;
    const double height = document ? document->m_paper.height : kHostPaperHeight;
    return {-width / 2.0, -height / 2.0, width / 2.0, height / 2.0};
}

// Device units per paper millimetre that fit the extent, with the margin, into the output area.
double FitFactor(const Extent& extent, double areaWidth, double areaHeight)
{
    const double usable = 1.0 - 2.0 * kRenderMargin;
    return std::min(areaWidth * usable / extent.Width(), areaHeight * usable / extent.Height());
}

// The paper box a PDF page shows, true to scale: the sheet centred on the paper origin, grown to hold
// the drawing's extent and its margin when the drawing does not fit on the sheet. A drawing far from the
// origin would grow that sheet beyond the largest page; its page is the sheet centred on the drawing
// instead, grown the same way where the drawing does not fit on it.
struct PageBox {
    double minX, minY, maxX, maxY;
    double Width() const { return maxX - minX; }
    double Height() const { return maxY - minY; }
    bool FitsAPage() const { return Width() <= kMaxPdfPageMm && Height() <= kMaxPdfPageMm; }
};

// The sheet of the size given centred on centre, grown to hold the extent and its margin where the
// extent leaves it.
PageBox SheetHolding(const CDPoint& centre, double sheetWidth, double sheetHeight, const Extent& extent)
{
    PageBox box{centre.x - sheetWidth / 2.0, centre.y - sheetHeight / 2.0, centre.x + sheetWidth / 2.0,
                centre.y + sheetHeight / 2.0};
    const bool fits = extent.minX >= box.minX && extent.maxX <= box.maxX && extent.minY >= box.minY &&
                      extent.maxY <= box.maxY;
    if (!fits) {
        const double marginX = extent.Width() * kRenderMargin, marginY = extent.Height() * kRenderMargin;
        box.minX = std::min(box.minX, extent.minX - marginX);
        box.maxX = std::max(box.maxX, extent.maxX + marginX);
        box.minY = std::min(box.minY, extent.minY - marginY);
        box.maxY = std::max(box.maxY, extent.maxY + marginY);
    }
    return box;
}

PageBox PdfPageBox(CHostView* view, const Extent& extent)
{
    CHostDocument* document = view->GetHostDocument();
    double sheetWidth = kHostPaperWidth, sheetHeight = kHostPaperHeight;
    if (document != nullptr && document->m_paper.width > 0.0 && document->m_paper.height > 0.0) {
        sheetWidth = document->m_paper.width;
        sheetHeight = document->m_paper.height;
    }
    const PageBox onOrigin = SheetHolding(CDPoint(0.0, 0.0), sheetWidth, sheetHeight, extent);
    return onOrigin.FitsAPage() ? onOrigin : SheetHolding(extent.Centre(), sheetWidth, sheetHeight, extent);
}

// Puts the view's transform back as it was.
class ViewInfoGuard {
public:
    explicit ViewInfoGuard(CHostView* view) : m_view(view), m_viewInfo(view->m_viewInfo) {}
    ~ViewInfoGuard() { m_view->m_viewInfo = m_viewInfo; }
    ViewInfoGuard(const ViewInfoGuard&) = delete;
    ViewInfoGuard& operator=(const ViewInfoGuard&) = delete;

private:
    CHostView* m_view;
    CViewInfo m_viewInfo;
};

// Fills the closed entities, then draws every entity in the normal draw mode (a picture shows no
// selection).
void DrawEntities(CDC& dc, CHostView* view)
{
    CMyObList* list = view->GetManage()->GetStrokeList();
    CDPoint noOffset(0.0, 0.0);
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
        if (auto* entity = static_cast<CStroke*>(list->GetNext(pos)))
            entity->Fill(&dc, view);
    }
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
        if (auto* entity = static_cast<CStroke*>(list->GetNext(pos)))
            entity->Draw(&dc, view, kDrawNormal, &noOffset, 1);
    }
}

// "<path>: memory ran out while drawing the PNG picture"; false.
bool MemoryRanOut(const char* path, HostPictureKind kind, CString& error)
{
    const char* name = kind == HostPictureKind::Png ? "PNG" : kind == HostPictureKind::Svg ? "SVG" : "PDF";
    error.Format("%s: %s", path, DescribeMemoryShortage(std::string("drawing the ") + name + " picture").c_str());
    return false;
}

// The picture named path, written into out when given, else into a file of its own replacing path.
bool Render(CHostView* view, const char* path, FileWriter* out, HostPictureKind kind, int width, int height,
            CString& error)
{
    error.Empty();
    if (path == nullptr || *path == '\0') {
        error = "no picture file named";
        return false;
    }
    if (view == nullptr || view->GetManage() == nullptr) {
        error.Format("%s: no drawing to render", path);
        return false;
    }
    if (width < 1 || height < 1) {
        error.Format("%s: the picture size %dx%d is not usable", path, width, height);
        return false;
    }

    const Extent extent = ExtentToShow(view);
    // A PDF page is the sheet (or more, see PdfPageBox) drawn true to scale.
    PageBox page{};
    if (kind == HostPictureKind::Pdf) {
        page = PdfPageBox(view, extent);
        if (!page.FitsAPage()) {
            error.Format("%s: the drawing (%.0f x %.0f mm with its margin) is larger than a PDF page can be "
                         "(%.0f mm a side)", path, page.Width(), page.Height(), kMaxPdfPageMm);
            return false;
        }
    }
    ViewInfoGuard restore(view);
    try {
        std::unique_ptr<CPictureSurface> surface;
        switch (kind) {
        case HostPictureKind::Png: surface = CPictureSurface::CreatePng(path, width, height); break;
        // An SVG page has the picture's size in screen pixels.
        case HostPictureKind::Svg:
            surface = CPictureSurface::CreateSvg(path, width * kHostMmPerPixel, height * kHostMmPerPixel);
            break;
        case HostPictureKind::Pdf: surface = CPictureSurface::CreatePdf(path, page.Width(), page.Height()); break;
        }
        const SurfaceInfo info = surface->GetInfo();
        CViewInfo& vi = view->m_viewInfo;
        vi.m_ScreenSize = CSize(info.width, info.height);
        {
            // A context of the whole surface (the view's window context would clip to its client
            // area); the view answers the entities' queries for pens, line types and the transform.
            CDC dc;
            if (!dc.CreateSurfaceDC(surface.get(), kind == HostPictureKind::Pdf))
                throw CFileException(CFileException::genericException);
            if (kind == HostPictureKind::Pdf) {
                // The printer transform in 0.1 mm, y upwards from the page's lower-left corner (paper
                // points are taken from it before they become device units, so that a page anywhere
                // on the paper has the coordinates of its own size); the context's 0.1 mm mapping turns
                // it down the page from the page's top-left corner. The screen fields describe the same
                // page for whoever converts device points back to paper.
                vi.m_nDcType = kDcPrinter;
                vi.SetPrintScale(1.0);
                vi.m_PageOrigin = CDPoint(page.minX, page.minY);
                vi.m_Center = CDPoint((page.minX + page.maxX) / 2.0, (page.minY + page.maxY) / 2.0);
                vi.m_dZoom = kPageUnitsPerMm;
                dc.SetMapMode(MM_LOMETRIC);
                dc.SetViewportOrg(0, (int)std::lround(page.Height() * kPageUnitsPerMm));
            } else {
                // The screen transform in the surface's device units (pixels, or 0.1 mm of an SVG
                // page), centred on the drawing and scaled to fit it.
                vi.m_nDcType = kDcScreen;
                vi.m_Center = extent.Centre();
                vi.m_dZoom = FitFactor(extent, info.width, info.height);
            }
            DrawEntities(dc, view);
        }
        if (out != nullptr)
            surface->FinishInto(*out);
        else
            surface->Finish();
    } catch (const CFileException& e) {
        error.Format("%s: %s", path, DescribeFileFailure(e));
        return false;
    } catch (const CMemoryException&) {
        return MemoryRanOut(path, kind, error);
    } catch (const std::bad_alloc&) {
        return MemoryRanOut(path, kind, error);
    } catch (const CException& e) {
        error.Format("%s: cannot be drawn (%s)", path, e.Describe().c_str());
        return false;
    }
    return true;
}

}  // namespace

bool RenderDrawing(CHostView* view, const char* path, HostPictureKind kind, int width, int height,
                   CString& error)
{
    return Render(view, path, nullptr, kind, width, height, error);
}

bool RenderDrawing(CHostView* view, FileWriter& out, HostPictureKind kind, int width, int height, CString& error)
{
    return Render(view, out.Name().c_str(), &out, kind, width, height, error);
}
