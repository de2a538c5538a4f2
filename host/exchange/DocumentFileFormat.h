// CDocumentFileFormat: the host's drawing document file (DocumentFile.h) as a drawing format. It holds
// the drawing in paper millimetres: the exchange settings do not apply.
#pragma once

#include "host/exchange/DrawingFormat.h"

class CDocumentFileFormat : public IDrawingFormat {
public:
    const char* Name() const override { return "document"; }
    std::string FileKind() const override;
    // The archive version first, a 32-bit little-endian number in the range the host reads. A document
    // of another version looks like any other binary file.
    bool Recognizes(const unsigned char* head, std::size_t count) const override;
    bool CountsEntityKinds() const override { return false; }
    bool Read(CHostView* view, const char* path, const DrawingExchangeSettings& settings, HostReadReport& report,
              CString& error, const HostProgress& progress) const override;
    bool Write(CHostView* view, const char* path, const DrawingExchangeSettings& settings, CString& error,
               const HostProgress& progress) const override;
    bool WriteInto(CHostView* view, FileWriter& out, const DrawingExchangeSettings& settings, CString& error,
                   const HostProgress& progress) const override;
};
