// CCom106: the exported statics, construction and the table never handed over.
#include "slopeworks/frames/Com106.h"

#include "core/entities/MyObList.h"
#include "slopeworks/shared/NoValue.h"

WAKU_INPUTDATA CCom106::m_inputData;
CWakuSuuryouHyouData CCom106::m_Suuryouhyoudata;
double CCom106::FrameSize = kNoValueDouble;
double CCom106::MizukiriSize = 20.0;
int CCom106::MizukiriOn = 0;

CCom106::CCom106()
{
    m_bEnPreConv = 1;
    m_bEnAutoSet = 1;
    m_bSelectPhase = 0;
    m_strGuide[0].LoadString(IDS_COM106_GUIDE_DIALOG);
    m_strGuide[1].LoadString(IDS_COM106_GUIDE_PLACE);
}

CCom106::~CCom106()
{
    if (m_pHyou != nullptr) {
        m_pHyou->DeleteAll();
        delete m_pHyou;
    }
}

CString CCom106::GetComCaption()
{
    return "のり枠数量表";
}

void CCom106::GetGuideString(CString& guide)
{
    guide = m_strGuide[1];
}
