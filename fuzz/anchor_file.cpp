// Fuzz target: the anchor file (CCom120_Dlg::ReadAnc) on whole files. A file that reads holds a grid the
// layout page makes, writes, reads back and writes the same bytes again; a file that does not read
// leaves the working copies as they were. What was read is then interpolated and drawn as both tables.
#include "fuzz/AnchorTables.h"
#include "fuzz/FuzzSupport.h"
#include "slopeworks/anchors/Com120_Dlg.h"

#include "platform/window/MessageBox.h"

#include <string>

namespace {

// The working copies before a read: a grid of one anchor.
void Before(CAncArray& grid)
{
    grid.m_dYotyou = 1.2;
    grid.m_dAncTai = 3.0;
    grid.Resize(1, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool scripted = (SetMessageBoxScript({}), true);
    (void)scripted;
    ClearMessageBoxLog();
    const fuzz::MemoryFile input(std::string_view(reinterpret_cast<const char*>(data), size));

    CAncArray grid;
    Before(grid);
    CAncTypeArray types;
    CAncSettei settei;
    CCom120_Dlg dialog;
    dialog.SetAncData(&grid, &types, &settei, 0);
    if (!dialog.ReadAnc(input.Path())) {
        fuzz::Check(dialog.m_pAnc->IsEqual(grid) && dialog.m_pType->IsEqual(types),
                    "a file that does not read changed the working copies");
        return 0;
    }
    const CAncArray& read = *dialog.m_pAnc;
    fuzz::Check(read.m_nDan >= 0 && read.m_nDan <= kMaxAncDan && read.m_nRetu >= 0 && read.m_nRetu <= kMaxAncRetu &&
                    read.GetSize() <= read.m_nDan * read.m_nRetu,
                "a file that reads holds a grid the layout page never makes");
    for (int i = 0; i < read.GetSize(); ++i) {
        const CAnchor* anchor = read.GetAnc(i);
        fuzz::Check(anchor->m_dan >= 1 && anchor->m_dan <= read.m_nDan && anchor->m_retu >= 1 &&
                        anchor->m_retu <= read.m_nRetu,
                    "a file that reads holds an anchor outside its grid");
    }

    const std::string path = fuzz::ScratchPath("anchors.cak");
    dialog.WriteAnc(path.c_str());
    const std::string written = fuzz::FileBytes(path);
    CCom120_Dlg again;
    again.SetAncData(&grid, &types, &settei, 0);
    fuzz::Check(again.ReadAnc(path.c_str()) == 1, "a file written from what was read does not read");
    // Bytes, not IsEqual: a value read may be NaN, which equals nothing.
    again.WriteAnc(path.c_str());
    fuzz::Check(fuzz::FileBytes(path) == written, "a file read back writes other bytes");

    CCom120::m_anchor.Copy(read);
    CCom120::m_ancType.Copy(*dialog.m_pType);
    CCom120::m_anchor.SortAnc(ANC_SORT_DAN);
    CCom120::m_anchor.CalcHokan();
    fuzz::DrawAnchorTables();
    return 0;
}
