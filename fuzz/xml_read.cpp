// Fuzz target: the XML node tree's reader (CXmlNode::OpenXml) on whole files. A refused file leaves the
// node as it was; a file that reads writes, the written file reads back and writes the same bytes, unless
// it holds a leaf text over the reader's limit (escapes lengthen a text, and an empty parent's line
// break and indentation read back as its text).
#include "core/ipc/XmlNode.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <string>

namespace {

// Whether a leaf of the written file, the text between a start tag and its end tag right after it, is
// longer than the reader takes.
bool HoldsTextOverTheLimit(const std::string& written)
{
    std::string previousTag;
    size_t previousEnd = std::string::npos;
    size_t at = 0;
    for (;;) {
        size_t open = written.find('<', at);
        if (open == std::string::npos)
            return false;
        size_t close = written.find('>', open + 1);
        if (close == std::string::npos)
            return false;
        const std::string tag = written.substr(open + 1, close - open - 1);
        if (previousEnd != std::string::npos && tag == "/" + previousTag &&
            open - previousEnd > (size_t)kXmlMaxTextBytes)
            return true;
        previousTag = tag;
        previousEnd = close + 1;
        at = close + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::MemoryFile input(std::string_view(reinterpret_cast<const char*>(data), size));
    CXmlNode root(nullptr);
    if (root.OpenXml(input.Path()) != 1) {
        fuzz::Check(root.GetTag().IsEmpty() && root.GetDataWord().IsEmpty() && root.IsParent() == 0 &&
                        root.GetFirstChild() == nullptr,
                    "a refused file changed the node");
        return 0;
    }

    const std::string path = fuzz::ScratchPath("written.xml");
    root.FileSave(path.c_str());
    const std::string written = fuzz::FileBytes(path);

    CXmlNode again(nullptr);
    if (again.OpenXml(path.c_str()) != 1) {
        fuzz::Check(HoldsTextOverTheLimit(written), "a written file does not read back");
        return 0;
    }
    again.FileSave(path.c_str());
    fuzz::Check(fuzz::FileBytes(path) == written, "a written file read back writes other bytes");
    return 0;
}
