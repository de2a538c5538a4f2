// The dimension base's archive record: the common header, the dimension's settings, then the records of
// the marks and the value text it holds. Every dimension's record starts with it.
#include "core/dimensions/SizeObj.h"

#include "core/entities/MarkPoint.h"
#include "core/entities/Text.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"

#include <cmath>

namespace {

// A presence flag as stored: 1 for a part the dimension holds, 0 for none. Any other number is no flag
// this record writes: the record is damaged, and refused.
int ReadPresence(CArchive& ar)
{
    int flag = 0;
    ar >> flag;
    if (flag != 0 && flag != 1)
        throw CArchiveException(CArchiveException::genericException);
    return flag;
}

} // namespace

void CSizeObj::Serialize(CArchive& ar)
{
    CStroke::Serialize(ar);
    if (ar.IsStoring()) {
        const int hasMarkS = m_pMarkS != nullptr ? 1 : 0;
        const int hasMarkE = m_pMarkE != nullptr ? 1 : 0;
        const int hasText = m_pText != nullptr ? 1 : 0;
        ar << m_nDirectType << m_dSizeExt << m_dSubExt << m_dSubBlk << hasMarkS << hasMarkE << hasText
           << m_nTextPos << m_dTextDist << m_strTextHeader << m_nTextLBUnit << m_nTextLUnit << m_nTextLDigit
           << m_nScaleMode;
        if (hasMarkS)
            m_pMarkS->Serialize(ar);
        if (hasMarkE)
            m_pMarkE->Serialize(ar);
        if (hasText)
            m_pText->Serialize(ar);
        return;
    }

    ar >> m_nDirectType >> m_dSizeExt >> m_dSubExt >> m_dSubBlk;
    const int hasMarkS = ReadPresence(ar);
    const int hasMarkE = ReadPresence(ar);
    const int hasText = ReadPresence(ar);
    ar >> m_nTextPos >> m_dTextDist >> m_strTextHeader >> m_nTextLBUnit >> m_nTextLUnit >> m_nTextLDigit
        >> m_nScaleMode;
    // A part the record holds loads into the one the constructor made; a dimension that had given its
    // part up (a null mark or text) gets a new one to load into, so the record is never lost.
    if (hasMarkS) {
        if (m_pMarkS == nullptr)
            m_pMarkS = CMarkPoint::WithProperties(0, 0, 1, 0);
        m_pMarkS->Serialize(ar);
    }
    if (hasMarkE) {
        if (m_pMarkE == nullptr)
            m_pMarkE = CMarkPoint::WithProperties(0, 0, 1, 0);
        m_pMarkE->Serialize(ar);
    }
    if (hasText) {
        if (m_pText == nullptr)
            m_pText = new CText(0, 0, 1, 0);
        m_pText->Serialize(ar);
    }
}

void CSizeObj::LoadPoint(CArchive& ar, CDPoint& p)
{
    double x = 0.0;
    double y = 0.0;
    ar >> x >> y;
    if (!std::isfinite(x) || !std::isfinite(y))
        AfxThrowArchiveException(CArchiveException::genericException);
    p.SetXY(x, y);
}
