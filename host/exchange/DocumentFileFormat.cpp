// The drawing document file as one of the host's drawing formats.
#include "host/exchange/DocumentFileFormat.h"

#include "core/hostlink/ArchiveVersion.h"
#include "host/HostView.h"
#include "host/exchange/DocumentFile.h"
#include "platform/base/FileWriter.h"

#include <cstdint>

namespace {

// The document of view; error set as the document file's own checks word it when there is none.
CHostDocument* DocumentOf(CHostView* view, const char* path, CString& error)
{
    CHostDocument* document = view ? view->GetHostDocument() : nullptr;
    if (document == nullptr)
        error.Format("%s: no drawing", path ? path : "");
    return document;
}

}  // namespace

std::string CDocumentFileFormat::FileKind() const
{
    return "a drawing document of version " + std::to_string(kArchiveVersionOldest) + " .. " +
           std::to_string(kArchiveVersionCurrent);
}

bool CDocumentFileFormat::Recognizes(const unsigned char* head, std::size_t count) const
{
    if (count < sizeof(std::uint32_t))
        return false;
    const std::uint32_t version = head[0] | (head[1] << 8) | (head[2] << 16) | (std::uint32_t(head[3]) << 24);
    return version >= kArchiveVersionOldest && version <= kArchiveVersionCurrent;
}

bool CDocumentFileFormat::Read(CHostView* view, const char* path, const DrawingExchangeSettings&,
                               HostReadReport& report, CString& error, const HostProgress&) const
{
    report = HostReadReport();
    CHostDocument* document = DocumentOf(view, path, error);
    return document != nullptr && LoadDocumentFile(*document, path, &error);
}

bool CDocumentFileFormat::Write(CHostView* view, const char* path, const DrawingExchangeSettings&, CString& error,
                                const HostProgress&) const
{
    CHostDocument* document = DocumentOf(view, path, error);
    return document != nullptr && SaveDocumentFile(*document, path, &error);
}

bool CDocumentFileFormat::WriteInto(CHostView* view, FileWriter& out, const DrawingExchangeSettings&, CString& error,
                                    const HostProgress&) const
{
    CHostDocument* document = DocumentOf(view, out.Name().c_str(), error);
    return document != nullptr && SaveDocumentFile(*document, out, &error);
}
