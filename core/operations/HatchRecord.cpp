// The hatch's archive record: the common header, the show-edge flag, the pattern name and numbers, the
// outline as an object and the generated entities as a list record. No field depends on the version.
#include "core/operations/Hatch.h"

#include "core/entities/Line.h"
#include "core/entities/ListRecord.h"
#include "core/entities/MyObList.h"
#include "platform/base/Archive.h"

#include <memory>

void CHatch::Serialize(CArchive& ar)
{
    CStroke::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_bShowEdge << m_strPattern << m_dPitch << m_dGap << m_dAngle << m_dPatScale;
        ar << static_cast<CObject*>(m_pOutline);
        m_pHatchList->Serialize(ar);
        return;
    }
    ar >> m_bShowEdge >> m_strPattern >> m_dPitch >> m_dGap >> m_dAngle >> m_dPatScale;
    // The outline read takes the place of the one held so far; a missing outline, one of another class
    // or an object read before (owned by whatever read it first) refuses the record. The generated
    // entities are read as stored, not generated again.
    std::unique_ptr<CLine> outline(static_cast<CLine*>(ReadNewObject(ar, RUNTIME_CLASS(CLine))));
    delete m_pOutline;
    m_pOutline = outline.release();
    LoadOwnedEntities(ar, *m_pHatchList);
}
