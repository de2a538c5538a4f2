// The host's MDI child frame and the document it owns.
#include "host/HostChildFrame.h"

CHostChildFrame::CHostChildFrame(std::unique_ptr<CHostDocument> document) : m_document(std::move(document)) {}

CHostChildFrame::~CHostChildFrame()
{
    if (m_pDeletedFlag)
        *m_pDeletedFlag = true;
}
