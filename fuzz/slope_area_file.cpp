// Fuzz target: the slope-area file (CCom100_Dlg::ReadStream) on whole files. A file that reads writes,
// reads back and writes the same bytes; a file that does not read leaves the site as it was.
#include "fuzz/FuzzSupport.h"
#include "slopeworks/area/BlockArray.h"
#include "slopeworks/area/Com100_Dlg.h"
#include "slopeworks/area/SlopeAreaFile.h"

#include "platform/window/MessageBox.h"

#include <string>

namespace {

// The site before a read: one block of one triangle and two points, a name and a scale.
void Before(CBlockArray& site)
{
    auto* block = new CTriangleBlock("before");
    block->AddTriangle(new CTriangle(3, 4, 5));
    block->m_Points[0] = {1, 2, 3};
    block->m_Points[1] = {4, 5, 6};
    site.Add(block);
    site.m_SiteName = "site";
    site.m_Scale = 250.0;
}

std::string Picture(const CBlockArray& site)
{
    return SlopeAreaFileText(site) + "|" + site.m_SiteName.GetString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool scripted = (SetMessageBoxScript({}), true);
    (void)scripted;
    ClearMessageBoxLog();
    const fuzz::MemoryFile input(std::string_view(reinterpret_cast<const char*>(data), size));

    CBlockArray site;
    Before(site);
    const std::string before = Picture(site);
    CCom100_Dlg dialog;
    dialog.SetBlockArray(&site);
    if (!dialog.ReadStream(input.Path())) {
        fuzz::Check(Picture(site) == before, "a file that does not read changed the site");
        fuzz::Check(!dialog.m_ReadError.IsEmpty(), "a file that does not read says nothing of why");
        return 0;
    }
    fuzz::Check(site.GetSize() >= 1, "a file that reads leaves the dialog no block");
    for (int i = 0; i < (int)site.GetSize(); ++i)
        fuzz::Check(site.GetBlock(i)->GetPointCount() <= kSlopeAreaMaxPoints, "a block holds more points than it has");

    const std::string path = fuzz::ScratchPath("slope.txn");
    fuzz::Check(dialog.WriteStream(path.c_str()) == 1, "a file read does not write");
    const std::string written = fuzz::FileBytes(path);
    CBlockArray again;
    CCom100_Dlg second;
    second.SetBlockArray(&again);
    fuzz::Check(second.ReadStream(path.c_str()) == 1, "a file written from what was read does not read");
    second.WriteStream(path.c_str());
    fuzz::Check(fuzz::FileBytes(path) == written, "a file read back writes other bytes");
    return 0;
}
