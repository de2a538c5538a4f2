// CSizeAngle: construction, the value and the copies.
#include "core/dimensions/SizeAngle.h"

#include "core/entities/Arc.h"
#include "core/entities/MyObList.h"
#include "platform/base/Archive.h"
#include "platform/dwg/OdDbDatabase.h"

ZV_IMPLEMENT_SERIAL(CSizeAngle, CSizeArc, 1)

CSizeAngle::CSizeAngle()
{
    m_nScaleMode = kDimValueAngle;
    m_nTextLBUnit = 1;
    m_nTextLUnit = defTextAUnit;
}

CSizeAngle::CSizeAngle(CDPoint*, CDPoint*, CDPoint*) {}
CSizeAngle::CSizeAngle(CSizeAngle* src) : CSizeArc(src) {}
CSizeAngle::CSizeAngle(int lineType, int layer, int scale, int group)
    : CSizeArc(lineType, layer, scale, group)
{
    m_nScaleMode = kDimValueAngle;
    m_nTextLBUnit = 1;
    m_nTextLUnit = defTextAUnit;
}
CSizeAngle::~CSizeAngle() = default;
UINT CSizeAngle::GetSizeType() { return 5; }
void CSizeAngle::SetIsAuto(int on) { m_nScaleMode = on ? kDimValueAngle : kDimValueManual; }
CString CSizeAngle::GetScaleStr() { return CString(); }
void CSizeAngle::Draw(CDC*, CWnd*, int, CDPoint*, int) {}
CStroke* CSizeAngle::Copy(CDPoint*) { return nullptr; }
CStroke* CSizeAngle::CopyMagnify(CDPoint, CDPoint*, int) { return nullptr; }
void CSizeAngle::Offset(CDPoint*, int) {}
CMyObList* CSizeAngle::TransformIntoLines() { return CSizeObj::TransformIntoLines(); }
void CSizeAngle::WriteDxf(OdSmartPtr<OdDbDatabase> db, double scale, CDPoint* origin, CDPoint* base,
                          CString layer, CPen* pen, CLineType2* lineType)
{
    CStroke::WriteDxf(db, scale, origin, base, layer, pen, lineType);
}
void CSizeAngle::DrawSubLine(CDC*, CViewInfo*, int, CDPoint*, CDPoint*, CDPoint*) {}
void CSizeAngle::MoveVertex(CArc*, const CDPoint&, const CDPoint&, const CDPoint&) {}
