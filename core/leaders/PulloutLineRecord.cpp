// The leader's archive record: the common header, which parts follow, the text distance, from version
// 300 the fixed-text flag, then the records of the parts.
#include "core/leaders/PulloutLine.h"

#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/Text.h"
#include "core/hostlink/ArchiveVersion.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"

#include <cmath>

namespace {

// The first version whose records carry the fixed-text flag.
constexpr int kFixTextVersion = 300;

// A presence flag as stored: 1 for a part the leader holds, 0 for none. Any other number is no flag
// this record writes: the record is damaged, and refused.
int ReadPresence(CArchive& ar)
{
    int flag = 0;
    ar >> flag;
    if (flag != 0 && flag != 1)
        AfxThrowArchiveException(CArchiveException::genericException);
    return flag;
}

bool IsFinite(const CDPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

} // namespace

void CPulloutLine::Serialize(CArchive& ar)
{
    CStroke::Serialize(ar);
    const int version = GetArchiveVersion();
    if (ar.IsStoring()) {
        const int hasLine = m_pLine != nullptr ? 1 : 0;
        const int hasMark = m_pMark != nullptr ? 1 : 0;
        const int hasText = m_pText != nullptr ? 1 : 0;
        ar << hasLine << hasMark << hasText << m_dTextDist;
        if (version >= kFixTextVersion)
            ar << m_bFixText;
        if (hasLine)
            m_pLine->Serialize(ar);
        if (hasMark)
            m_pMark->Serialize(ar);
        if (hasText)
            m_pText->Serialize(ar);
        return;
    }

    const int hasLine = ReadPresence(ar);
    const int hasMark = ReadPresence(ar);
    const int hasText = ReadPresence(ar);
    ar >> m_dTextDist;
    if (version >= kFixTextVersion)
        ar >> m_bFixText;
    // A part the record holds loads into the one the constructor made; a leader that had given its part
    // up gets a new one to load into, so the record is never lost.
    if (hasLine) {
        if (m_pLine == nullptr)
            m_pLine = new CLine;
        m_pLine->Serialize(ar);
    }
    if (hasMark) {
        if (m_pMark == nullptr)
            m_pMark = CMarkPoint::WithProperties(0, 0, 1, 0);
        m_pMark->Serialize(ar);
    }
    if (hasText) {
        if (m_pText == nullptr)
            m_pText = new CText(0, 0, 1, 0);
        m_pText->Serialize(ar);
    }
    // A distance or a vertex that is no number would place the text and draw the polyline nowhere: such
    // a record is damaged.
    if (!std::isfinite(m_dTextDist))
        AfxThrowArchiveException(CArchiveException::genericException);
    if (m_pLine != nullptr) {
        for (int i = 0; i < m_pLine->GetSize(); ++i) {
            const CDPoint* vertex = m_pLine->GetPt(i);
            if (vertex == nullptr || !IsFinite(*vertex))
                AfxThrowArchiveException(CArchiveException::genericException);
        }
    }
}
