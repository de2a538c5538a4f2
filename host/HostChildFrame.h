// An MDI child frame of the host that owns the document its view shows.
#pragma once

#include "host/HostDocument.h"
#include "platform/window/Window.h"

#include <memory>

class CHostChildFrame : public CMDIChildWnd {
public:
    explicit CHostChildFrame(std::unique_ptr<CHostDocument> document);
    // The document goes with the frame, after the view (a child window) is gone.
    ~CHostChildFrame() override;

    CHostDocument* GetHostDocument() const { return m_document.get(); }
    // While set, the destructor sets *flag: the opener learns whether a failed Create deleted the frame.
    void SetDeletedFlag(bool* flag) { m_pDeletedFlag = flag; }

private:
    std::unique_ptr<CHostDocument> m_document;
    bool* m_pDeletedFlag = nullptr;
};
