// CCom120: the exported anchor statics, construction and the tables still waiting at the end.
#include "slopeworks/anchors/Com120.h"

#include "core/entities/MyObList.h"
#include "platform/base/Collections.h"

CAncArray CCom120::m_anchor;
CAncTypeArray CCom120::m_ancType;
CAncSettei CCom120::m_ancSettei;
int CCom120::dlgNo = 0;

CCom120::CCom120() : m_pHyouList(new CObArray)
{
    m_bEnPreConv = 1;
    m_bEnAutoSet = 1;
    m_bSelectPhase = 0;
    m_strGuide[0].LoadString(IDS_COM120_GUIDE_DIALOG);
    m_strGuide[1].LoadString(IDS_COM120_GUIDE_HYOU);
    m_strGuide[2].LoadString(IDS_COM120_GUIDE_TYPE_HYOU);
}

CCom120::~CCom120()
{
    for (int i = 0; i < m_pHyouList->GetSize(); i++) {
        auto* table = static_cast<CMyObList*>(m_pHyouList->GetAt(i));
        if (table != nullptr) {
            table->DeleteAll();
            delete table;
        }
    }
    delete m_pHyouList;
}
