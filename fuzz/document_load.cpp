// Fuzz target: the drawing document file through LoadDocumentFile. A file that loads must save, the
// saved file must load again, and saving that gives the same bytes.
#include "fuzz/FuzzSupport.h"
#include "host/HostView.h"
#include "host/exchange/DocumentFile.h"

namespace {

// Loads path into a new drawing and saves it to savedPath; false with the loader's error when the file
// does not load.
bool LoadAndSave(const char* path, const std::string& savedPath, CString& error)
{
    CHostDocument* document = fuzz::FreshDrawing()->GetHostDocument();
    if (!LoadDocumentFile(*document, path, &error))
        return false;
    if (!SaveDocumentFile(*document, savedPath.c_str(), &error))
        fuzz::Fail("a loaded document does not save: " + error.str());
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::MemoryFile input({reinterpret_cast<const char*>(data), size});
    static const std::string first = fuzz::ScratchPath("first.zdoc");
    static const std::string second = fuzz::ScratchPath("second.zdoc");
    CString error;
    if (!LoadAndSave(input.Path(), first, error))
        return 0;
    if (!LoadAndSave(first.c_str(), second, error))
        fuzz::Fail("a saved document does not load again: " + error.str());
    if (fuzz::FileBytes(first) != fuzz::FileBytes(second))
        fuzz::Fail("a saved document, loaded and saved again, gives other bytes");
    return 0;
}
