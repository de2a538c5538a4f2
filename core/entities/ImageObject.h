// CImageObject, the raster image entity: a picture file's pixels shown stretched into an axis-parallel
// rectangle of the drawing, given by its lower-left and upper-right corners. The pixels live in the
// archive record, so a saved drawing no longer needs the file.
#pragma once

#include "core/entities/Line.h"
#include "core/entities/Stroke.h"
#include "core/geometry/DPoint.h"
#include "platform/image/Image.h"

class CImageObject : public CStroke {
    ZV_DECLARE_SERIAL(CImageObject)
public:
    // Snap switch of the class, answered by SnapFilter (1 at load).
    static int bAbleSnap;

    // All three make the same empty image: corners at the origin, no picture, no path, an edge polyline
    // without points and the properties of a new CStroke. The arguments of the last two are not used.
    CImageObject();
    explicit CImageObject(CImageObject* source);
    CImageObject(int lineType, int layer, int scale, int group);
    ~CImageObject() override;
    void init() {}

    // ---- Picture and corners ----------------------------------------------------------------------
    // Reads the picture file through the layer's picture class. The path is kept whether or not it could
    // be read; 1 when it was read, else 0 and the picture held before stays. The corners do not change.
    int LoadImageA(const char* path);
    CString GetPath() const { return m_path; }
    // Set a corner (flag included) and rebuild the edge polyline.
    void SetLeftBottom(CDPoint p);
    void SetRightTop(CDPoint p);
    CDPoint GetLeftBottom() const { return m_leftBottom; }
    CDPoint GetRightTop() const { return m_rightTop; }
    // The edge polyline: the five corner points (lbx, lby), (rtx, lby), (rtx, rty), (lbx, rty),
    // (lbx, lby), all unflagged.
    void ResetEdgeCoord();
    // The edge polyline as it stands, flags of the last region test included.
    const CLine& GetEdge() const { return m_edge; }
    // The picture's size in pixels; 0 without a picture.
    int GetSrcImageWidth() const;
    int GetSrcImageHeight() const;
    const CImage& GetImage() const { return m_image; }

    // ---- Archive ----------------------------------------------------------------------------------
    // The common header, the edge polyline's own record, the path, the corners, the reserved double,
    // width, height and depth of the picture, then its pixel bytes (ImageObjectRecord.cpp has the layout).
    void Serialize(CArchive& ar) override;

    // ---- Drawing ----------------------------------------------------------------------------------
    // Mode 0 blends the picture into the device rectangle of the corners, mode 1 draws that rectangle's
    // outline, mode 2 blends at half opacity and hatches the rectangle. With all 0 only the corner that
    // the first flagged edge point names follows the offset; with no flagged point nothing is drawn.
    void Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all) override;
    // Images are not rotated or mirrored: no preview either.
    void DrawRot(CDC* dc, CWnd* view, CDPoint* centre, double angle, int passOn) override;
    void DrawMirror(CDC* dc, CWnd* view, CVect* axis, int passOn) override;

    // ---- Picking ----------------------------------------------------------------------------------
    // Those of the edge polyline, rebuilt from the corners first.
    CDPoint GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg,
                          int& index) override;
    CDPoint GetOldPoint(CDPoint* p, int& index, double& dist) override;
    // The lower-left to the upper-right corner as stored, not put in order.
    CVect GetMinMax() override;
    // The edge polyline's own tests, rebuilt first; in crossing mode (all 0) they flag the edge points
    // inside, which the partial drawing and move that follow read.
    int IsStrokeRgnRect(CVect* rect, int all) override;
    int IsStrokeRgnPoly(CLine* polygon, int all) override;

    // ---- Transforms -------------------------------------------------------------------------------
    // A new image with the picture's pixels, the path and the corners moved by minus d. Unlike the other
    // entities' copies it keeps the source's snap level, stamps and work values; fill colour, name and
    // list index are those of a new image.
    CStroke* Copy(CDPoint* d) override;
    // Images are not magnified: null.
    CStroke* CopyMagnify(CDPoint factors, CDPoint* base, int withSizes) override;
    void Rot(CDPoint* centre, double angle) override;
    void Mirror(CVect* axis) override;
    // Index 0 sets the lower-left corner, any other the upper-right one; the edge is not rebuilt.
    void SetPoint(int index, CDPoint* p) override;
    UINT GetStrokeType() override;
    // By minus d: both corners with all non-zero; otherwise what the first flagged edge point names
    // (points 0 and 4 the lower-left corner, 1 lower-left y and upper-right x, 2 the upper-right corner,
    // 3 lower-left x and upper-right y). The edge polyline is rebuilt afterwards.
    void Offset(CDPoint* d, int all) override;
    // A new polyline through the five corner points of the current corners, with the image's line type,
    // layer, scale and group; the caller owns it.
    CLine* GetEdgeLine() override;
    int SnapFilter() override;
    // Images do not turn into lines: null.
    CMyObList* TransformIntoLines() override;
    // Images are not written to DWG/DXF.
    void WriteDxf(OdSmartPtr<OdDbDatabase> db, double scale, CDPoint* origin, CDPoint* base, CString layer,
                  CPen* pen, CLineType2* lineType) override;

private:
    // The index of the first flagged edge point as it stands (not rebuilt), -1 when none is flagged.
    int FirstFlaggedCorner() const;
    // The two corners that a draw or a move by delta gives: both moved with all non-zero, otherwise what
    // the first flagged edge point names; false when no point is flagged.
    bool MovedCorners(const CDPoint& delta, int all, CDPoint& leftBottom, CDPoint& rightTop) const;

    CDPoint m_leftBottom{0.0, 0.0};
    CDPoint m_rightTop{0.0, 0.0};
    CImage m_image;
    CString m_path;
    CLine m_edge;
    double m_reserved = 0.0;    // archived and read back; nothing else uses it
};
