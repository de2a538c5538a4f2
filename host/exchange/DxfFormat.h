// CDxfFormat: DXF text files as a drawing format of the host: read by CHostDxfReader, written by
// WriteDrawingDxf, at the scale and unit factor of the exchange settings.
#pragma once

#include "host/exchange/DrawingFormat.h"

class CDxfFormat : public IDrawingFormat {
public:
    const char* Name() const override { return "DXF"; }
    std::string FileKind() const override { return "a DXF file"; }
    // Text without NUL bytes whose first line is a group-code line as the reader reads one; the line
    // ends at LF, CR LF or a CR alone (the reader then names those line ends as what it cannot read).
    // And a binary DXF file, which the reader names as what it does not read.
    bool Recognizes(const unsigned char* head, std::size_t count) const override;
    bool CountsEntityKinds() const override { return true; }
    bool Read(CHostView* view, const char* path, const DrawingExchangeSettings& settings, HostReadReport& report,
              CString& error, const HostProgress& progress) const override;
    bool Write(CHostView* view, const char* path, const DrawingExchangeSettings& settings, CString& error,
               const HostProgress& progress) const override;
    bool WriteInto(CHostView* view, FileWriter& out, const DrawingExchangeSettings& settings, CString& error,
                   const HostProgress& progress) const override;
};
