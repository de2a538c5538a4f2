// The rebar-mark leader's archive record: the leader record, then which of label and sub text it has,
// the marked-leg count and the records of the texts it has. No field depends on the version.
#include "core/leaders/PulloutIron.h"

#include "core/entities/Text.h"
#include "platform/base/Archive.h"

void CPulloutIron::Serialize(CArchive& ar)
{
    CPulloutLine::Serialize(ar);
    if (ar.IsStoring()) {
        ar << (int)(m_pCircleText != nullptr) << (int)(m_pSubText != nullptr) << m_nMarkCount;
        if (m_pCircleText != nullptr)
            m_pCircleText->Serialize(ar);
        if (m_pSubText != nullptr)
            m_pSubText->Serialize(ar);
        return;
    }
    // The constructor made both texts; a text the record does not hold keeps its constructed default.
    int hasLabel = 0;
    int hasSub = 0;
    ar >> hasLabel >> hasSub >> m_nMarkCount;
    if (hasLabel != 0 && m_pCircleText != nullptr)
        m_pCircleText->Serialize(ar);
    if (hasSub != 0 && m_pSubText != nullptr)
        m_pSubText->Serialize(ar);
}
