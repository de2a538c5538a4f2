// CSizeAngle, the angle dimension: an arc-length dimension whose dimension arc is centred on the vertex
// and runs counter-clockwise from the first ray to the second; the measured points lie on the rays and
// the value is the sweep in degrees or radians.
#pragma once

#include "core/dimensions/SizeArc.h"

class CSizeAngle : public CSizeArc {
    ZV_DECLARE_SERIAL(CSizeAngle)
public:
    // An arc-length dimension that shows the angle with the unit label in the default unit.
    CSizeAngle();
    // The angle at vertex from the ray through p1 to the ray through p2; the dimension arc passes
    // through p2. Unit, label and decimals are the angle defaults.
    CSizeAngle(CDPoint* vertex, CDPoint* p1, CDPoint* p2);
    explicit CSizeAngle(CSizeAngle* src);
    // The four properties as given; the angle with the unit label (the decimals of lengths).
    CSizeAngle(int lineType, int layer, int scale, int group);
    ~CSizeAngle() override;

    // ---- CStroke operations -----------------------------------------------------------------------
    void Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all) override;
    CStroke* Copy(CDPoint* d) override;
    CStroke* CopyMagnify(CDPoint factors, CDPoint* base, int withSizes) override;
    void Offset(CDPoint* d, int all) override;
    // Marks, text, the extension lines that run outward and the dimension arc.
    CMyObList* TransformIntoLines() override;
    void WriteDxf(OdSmartPtr<OdDbDatabase> db, double scale, CDPoint* origin, CDPoint* base, CString layer,
                  CPen* pen, CLineType2* lineType) override;

    // ---- CSizeObj operations ----------------------------------------------------------------------
    UINT GetSizeType() override;
    // 4 (angle) when on, else 1 (manual).
    void SetIsAuto(int on) override;
    // The formatted angle, whatever the value mode.
    CString GetScaleStr() override;
    using CSizeObj::GetScaleStr;

    // The extension line along the ray from the measured point to past the arc; nothing without a
    // vertex.
    void DrawSubLine(CDC* dc, CViewInfo* view, int flag, CDPoint* onArc, CDPoint* measured,
                     CDPoint* vertex);

protected:
    // The vertex moved to centre: both ends re-aimed at the measured points, the radius kept.
    static void MoveVertex(CArc* arc, const CDPoint& centre, const CDPoint& measuredS,
                           const CDPoint& measuredE);
};
