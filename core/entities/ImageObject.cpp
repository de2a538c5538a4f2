// The raster image entity: construction, the picture and its corners, the edge polyline that picking
// and partial moves work on, and the transforms an image takes part in.
#include "core/entities/ImageObject.h"

#include "core/entities/Vect.h"
#include "platform/base/Archive.h"

#include <cstring>
#include <memory>

// Keeps a raster picture in a rectangle given by two corners, and derives from them a five-point
// polyline that answers picks and region tests. The corners are the lasting state. The polyline is
// rebuilt from them and also carries the point flags that a crossing region test sets. A partial
// move reads those flags through MovedCorners, so it must follow the test before anything rebuilds
// the polyline.
ZV_IMPLEMENT_SERIAL(CImageObject, CStroke, 1)

int CImageObject::bAbleSnap = 1;

namespace {

// The edge points that stand for the corners of the rectangle.
enum EdgeCorner : int {
    // The values are positions in the edge polyline, so they must keep the order in which
    // AddCornerPoints adds its points.
    kEdgeLeftBottom = 0,
    kEdgeRightBottom = 1,
    kEdgeRightTop = 2,
    kEdgeLeftTop = 3,
    kEdgeClosing = 4,       // the lower-left corner again
};

// Appends the five points of the rectangle's outline, from the lower-left corner round to it again.
void AddCornerPoints(CLine& line, const CDPoint& leftBottom, const CDPoint& rightTop)
{
    line.AddPt(leftBottom.x, leftBottom.y);
    line.AddPt(rightTop.x, leftBottom.y);
    line.AddPt(rightTop.x, rightTop.y);
    line.AddPt(leftBottom.x, rightTop.y);
    // The polyline does not close itself; without this fifth point the left side would be missing
    // from the chain.
    line.AddPt(leftBottom.x, leftBottom.y);
}

} // namespace

CImageObject::CImageObject() = default;

CImageObject::CImageObject(CImageObject* /*source*/) {}

CImageObject::CImageObject(int /*lineType*/, int /*layer*/, int /*scale*/, int /*group*/) {}

CImageObject::~CImageObject() = default;

// ---- Picture and corners -------------------------------------------------------------------------------

int CImageObject::LoadImageA(const char* path)
{
    m_path = path ? path : "";
    return path && SUCCEEDED(m_image.Load(path)) ? 1 : 0;
}

void CImageObject::SetLeftBottom(CDPoint p)
{
    m_leftBottom = p;
    ResetEdgeCoord();
}

void CImageObject::SetRightTop(CDPoint p)
{
    m_rightTop = p;
    ResetEdgeCoord();
}

void CImageObject::ResetEdgeCoord()
{
    // The polyline holds its points by pointer and SetSize frees none of them, so they are deleted
    // before the array is emptied. The new points start unflagged, which discards the result of an
    // earlier region test.
    for (int i = 0; i < m_edge.GetSize(); ++i)
        delete m_edge.GetPt(i);
    m_edge.SetSize(0);
    AddCornerPoints(m_edge, m_leftBottom, m_rightTop);
}

int CImageObject::GetSrcImageWidth() const { return m_image.GetWidth(); }

int CImageObject::GetSrcImageHeight() const { return m_image.GetHeight(); }

int CImageObject::FirstFlaggedCorner() const
{
    for (int i = 0; i < m_edge.GetSize(); ++i) {
        const CDPoint* point = m_edge.GetPt(i);
        if (point && point->flag)
            return i;
    }
    return -1;
}

bool CImageObject::MovedCorners(const CDPoint& delta, int all, CDPoint& leftBottom, CDPoint& rightTop) const
{
    leftBottom = m_leftBottom;
    rightTop = m_rightTop;
    // The value 5 lies past the last edge index, so "everything" cannot be mistaken for a flagged
    // point, and -1 falls to the default. Only the first flagged point counts, even when several
    // are flagged.
    switch (all ? kEdgeClosing + 1 : FirstFlaggedCorner()) {
    case kEdgeClosing + 1:      // everything moves
        leftBottom += delta;
        rightTop += delta;
        return true;
    case kEdgeLeftBottom:
    case kEdgeClosing:
        leftBottom += delta;
        return true;
    // With corners (0, 0) and (10, 5) and delta (2, 1), the result is (0, 1) and (12, 5): the
    // lower-right point goes from (10, 0) to (12, 1) and the upper-left stays.
    case kEdgeRightBottom:
        leftBottom.y += delta.y;
        rightTop.x += delta.x;
        return true;
    case kEdgeRightTop:
        rightTop += delta;
        return true;
    case kEdgeLeftTop:
        leftBottom.x += delta.x;
        rightTop.y += delta.y;
        return true;
    default:
        return false;
    }
}

// ---- Picking -------------------------------------------------------------------------------------------

CDPoint CImageObject::GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg, int& index)
{
    // SetPoint changes a corner without touching the polyline, so it is rebuilt before it is
    // searched. This also drops flags waiting for a partial move.
    ResetEdgeCoord();
    return m_edge.GetOnlineNear(p, found, dist, inSegment, seg, index);
}

CDPoint CImageObject::GetOldPoint(CDPoint* p, int& index, double& dist)
{
    ResetEdgeCoord();
    return m_edge.GetOldPoint(p, index, dist);
}

CVect CImageObject::GetMinMax() { return CVect(m_leftBottom, m_rightTop); }

int CImageObject::IsStrokeRgnRect(CVect* rect, int all)
{
    ResetEdgeCoord();
    return m_edge.IsStrokeRgnRect(rect, all);
}

int CImageObject::IsStrokeRgnPoly(CLine* polygon, int all)
{
    ResetEdgeCoord();
    // The result can be 1 with no point flagged, when a side merely passes through the polygon; a
    // partial Offset then moves nothing.
    return m_edge.IsStrokeRgnPoly(polygon, all);
}

// ---- Transforms ----------------------------------------------------------------------------------------

CStroke* CImageObject::Copy(CDPoint* d)
{
    const CDPoint shift = d ? CDPoint(d->x, d->y) : CDPoint(0.0, 0.0);
    auto copy = std::make_unique<CImageObject>();
    copy->m_lineType = m_lineType;
    copy->m_layer = m_layer;
    copy->m_scale = m_scale;
    copy->m_groupId = m_groupId;
    copy->m_stamps = m_stamps;
    copy->m_snapLevel = m_snapLevel;
    copy->CopyWorkValues(*this);
    // Without a source picture, or when Create fails, the copy still gets the path and corners but
    // holds no pixels.
    if (!m_image.IsNull() && copy->m_image.Create(m_image.GetWidth(), m_image.GetHeight(), m_image.GetBPP())) {
        // Same size and depth, so the same row stride: the rows go over as one block, from the bottom row.
        const int height = m_image.GetHeight();
        const ptrdiff_t pitch = m_image.GetPitch();
        // The pitch is negative for rows stored bottom-up, so the last row has the lowest address
        // and the block starts there. For two rows at pitch -12 it starts 12 bytes before GetBits
        // and is 24 bytes long.
        const BYTE* from = static_cast<const BYTE*>(m_image.GetBits()) + (height - 1) * pitch;
        BYTE* to = static_cast<BYTE*>(copy->m_image.GetBits()) + (height - 1) * pitch;
        std::memcpy(to, from, (size_t)(-pitch) * (size_t)height);
    }
    copy->m_path = m_path;
    copy->SetLeftBottom(m_leftBottom - shift);
    copy->SetRightTop(m_rightTop - shift);
    return copy.release();
}

CStroke* CImageObject::CopyMagnify(CDPoint /*factors*/, CDPoint* /*base*/, int /*withSizes*/) { return nullptr; }

void CImageObject::Rot(CDPoint* /*centre*/, double /*angle*/) {}

void CImageObject::Mirror(CVect* /*axis*/) {}

void CImageObject::SetPoint(int index, CDPoint* p)
{
    if (!p)
        return;
    (index == 0 ? m_leftBottom : m_rightTop) = *p;
}

UINT CImageObject::GetStrokeType() { return kStrokeImage; }

void CImageObject::Offset(CDPoint* d, int all)
{
    if (!d)
        return;
    CDPoint leftBottom, rightTop;
    // MovedCorners adds its delta, while Offset moves by minus d, hence the changed signs.
    if (MovedCorners(CDPoint(-d->x, -d->y), all, leftBottom, rightTop)) {
        m_leftBottom.SetXY(leftBottom.x, leftBottom.y);
        m_rightTop.SetXY(rightTop.x, rightTop.y);
    }
    // The rebuild clears the flags even if nothing moved, so another partial move needs a new
    // region test first.
    ResetEdgeCoord();
}

CLine* CImageObject::GetEdgeLine()
{
    auto* line = new CLine(m_lineType, m_layer, m_scale, m_groupId);
    // Built from the corners, not from m_edge, so it is current even after SetPoint and leaves the
    // flags in m_edge alone.
    AddCornerPoints(*line, m_leftBottom, m_rightTop);
    return line;
}

int CImageObject::SnapFilter() { return bAbleSnap; }

CMyObList* CImageObject::TransformIntoLines() { return nullptr; }

void CImageObject::WriteDxf(OdSmartPtr<OdDbDatabase> /*db*/, double /*scale*/, CDPoint* /*origin*/, CDPoint* /*base*/,
                            CString /*layer*/, CPen* /*pen*/, CLineType2* /*lineType*/)
{
}
