// Fuzz target: the preview picture at the head of a part file as the parts library reads it for its cells
// (ReadPartPreview): an archive string that may carry the "ZELVA5" banner, then the BMP image. A preview
// that reads writes, reads back and writes the same bytes; a refused one leaves the bitmap empty, and
// neither shows a box; a file without the banner gives what the picture reader gives for the whole file.
//
// Input: a whole file.
#include "commandbase/LoadPart.h"
#include "core/draw/Dib.h"
#include "fuzz/FuzzSupport.h"
#include "platform/base/File.h"
#include "platform/window/MessageBox.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string Written(CDib& dib)
{
    CMemFile file;
    fuzz::Check(dib.Write(&file) == 1, "a preview that reads does not write");
    ULONGLONG length = file.GetLength();
    BYTE* buffer = file.Detach();
    std::string bytes(reinterpret_cast<const char*>(buffer), (size_t)length);
    std::free(buffer);
    return bytes;
}

// The preview of a file, written; "" when it does not read.
std::string PreviewOf(const char* path, bool afterBanner)
{
    CFile file(path, CFile::modeRead | CFile::shareExclusive);
    CDib preview;
    const int read = afterBanner ? ReadPartPreview(&file, preview) : preview.Read(&file);
    if (!read) {
        fuzz::Check(preview.GetHeader() == nullptr, "a refused preview leaves the bitmap empty");
        return std::string();
    }
    return Written(preview);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Damaged pictures are reported in message boxes: answered by their default buttons, off the terminal.
    static const bool quiet = (SetMessageBoxScript({}), true);
    (void)quiet;
    ClearMessageBoxLog();

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fuzz::MemoryFile input(bytes);
    const std::string image = PreviewOf(input.Path(), true);
    fuzz::Check(GetMessageBoxLog().empty(), "a cell's preview shows a box");
    if (!image.empty()) {
        CDib back;
        CMemFile file(reinterpret_cast<BYTE*>(const_cast<char*>(image.data())), (UINT)image.size());
        fuzz::Check(back.Read(&file) == 1, "a preview's image does not read back");
        fuzz::Check(Written(back) == image, "a preview's image reads back as other bytes");
    }
    if (bytes.find("ZELVA5") == std::string_view::npos)
        fuzz::Check(image == PreviewOf(input.Path(), false), "without a banner the preview is the whole file's picture");
    return 0;
}
