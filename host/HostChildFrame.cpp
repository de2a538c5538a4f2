// The host's MDI child frame and the document it owns.
#include "host/HostChildFrame.h"

#include "host/HostMainFrame.h"

CHostChildFrame::CHostChildFrame(std::unique_ptr<CHostDocument> document) : m_document(std::move(document)) {}

CHostChildFrame::~CHostChildFrame()
{
    if (m_pDeletedFlag)
        *m_pDeletedFlag = true;
    // The line-type bar must not keep pointing into the tables of a drawing that is gone.
    m_document.reset();
    CHostMainFrame::UpdateLTypeBarOfMainFrame();
}
