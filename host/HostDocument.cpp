// The host drawing document: current properties, archive version and the entities handed to it.
#include "host/HostDocument.h"

ZV_IMPLEMENT_DYNCREATE(CHostDocument, CDocument)

CHostDocument::CHostDocument() = default;

CHostDocument::~CHostDocument()
{
    POSITION pos = m_takenStrokes.GetHeadPosition();
    while (pos)
        delete m_takenStrokes.GetNext(pos);
    m_takenStrokes.RemoveAll();
}

int CHostDocument::GetProperty(WPARAM index) const
{
    switch (index) {
    case 0: return m_nLineType;
    case 1: return m_nLayer;
    case 2: return m_nScale;
    default: return 0;
    }
}

BOOL CHostDocument::SetVersionByBanner(const char* banner)
{
    int version = ArchiveVersionOfBanner(banner);
    if (version == 0)
        return FALSE;
    m_nArchiveVersion = version;
    return TRUE;
}

void CHostDocument::TakeStroke(CObject* stroke)
{
    // An entity handed over twice is still owned once.
    if (stroke && !m_takenStrokes.Find(stroke))
        m_takenStrokes.AddTail(stroke);
}

void CHostDocument::TakeList(const CObList* list)
{
    if (!list)
        return;
    POSITION pos = list->GetHeadPosition();
    while (pos)
        TakeStroke(list->GetNext(pos));
}
