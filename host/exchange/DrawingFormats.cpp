// The host's drawing formats, and telling a file's format by its first bytes.
#include "host/exchange/DrawingFormats.h"

#include "host/HostFileErrors.h"
#include "host/exchange/DocumentFileFormat.h"
#include "host/exchange/DxfFormat.h"
#include "host/exchange/SxfFormat.h"
#include "platform/base/File.h"

#include <cerrno>

namespace {

// How much of a file its format is told by.
constexpr std::size_t kProbeBytes = 4096;

// "neither A nor B", "neither A, B nor C": the kinds of file the host reads.
std::string NoneOfTheKinds()
{
    const std::vector<const IDrawingFormat*>& formats = DrawingFormats();
    std::string text = "neither";
    for (std::size_t i = 0; i < formats.size(); ++i) {
        const char* separator = i == 0 ? " " : i + 1 == formats.size() ? " nor " : ", ";
        text += separator + formats[i]->FileKind();
    }
    return text;
}

}  // namespace

const std::vector<const IDrawingFormat*>& DrawingFormats()
{
    // Made on first use.
    static const CDxfFormat dxf;
    static const CDocumentFileFormat document;
    static const CSxfFormat sxf;
    static const std::vector<const IDrawingFormat*> formats = {&dxf, &document, &sxf};
    return formats;
}

const IDrawingFormat* FindDrawingFormat(const std::string& name)
{
    for (const IDrawingFormat* format : DrawingFormats()) {
        if (name == format->Name())
            return format;
    }
    return nullptr;
}

const IDrawingFormat* DrawingFormatOfFile(const char* path, std::string& error)
{
    // The kind is told from the first bytes and the file is then read again from its start by the
    // reader of that kind: a pipe would have given those bytes away, and the drawing would be read
    // without them (from a pipe already drained, an empty drawing reported as read). The platform's
    // file opens only a file, and never waits on a pipe.
    CFile file;
    CFileException cause;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &cause)) {
        error = DescribeOpenFailure(cause);
        if (cause.m_lOsError == EPERM)
            error += ": a drawing is read from a file";
        return nullptr;
    }
    unsigned char bytes[kProbeBytes];
    std::size_t count = 0;
    try {
        count = file.Read(bytes, sizeof(bytes));
    } catch (const CFileException& failure) {
        error = DescribeFileFailure(failure);
        return nullptr;
    }
    if (count == 0) {
        error = "the file is empty";
        return nullptr;
    }
    for (const IDrawingFormat* format : DrawingFormats()) {
        if (format->Recognizes(bytes, count))
            return format;
    }
    error = NoneOfTheKinds();
    return nullptr;
}
