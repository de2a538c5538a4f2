// CCom120_Dlg: the anchor file. Saving goes through a replacement file, so that a save that fails half way
// leaves the previous file whole; loading reads into new objects, so that a damaged file changes nothing.
#include "slopeworks/anchors/Com120_Dlg.h"

#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/base/ReplacementFile.h"
#include "platform/dialogs/CommonDialogs.h"
#include "platform/window/MessageBox.h"

#include <cstdlib>
#include <memory>
#include <string_view>

// Moves the working grid and type list between memory and the anchor file, and carries out the
// save, load and new-file commands. SerializeAnc fixes the record order for both directions:
// header, version, grid, type list. WriteAnc and ReadAnc put the file handling around it, and the
// commands change the title and the data given only once these have succeeded. A finished command
// copies the working objects into the data given and reports them as unmodified.
void CCom120_Dlg::WriteAnc(CString path)
{
    // The whole content is built in memory first, so an exception while storing comes before the
    // target file is involved.
    CMemFile stored;
    {
        CArchive ar(&stored, CArchive::store, kAncFileBufferSize);
        SerializeAnc(ar);
        ar.Close();
    }
    // The length is read before Detach, which hands over the buffer and leaves the memory file
    // empty.
    const auto length = (size_t)stored.GetLength();
    const std::unique_ptr<BYTE, decltype(&std::free)> bytes(stored.Detach(), &std::free);
    ReplacementFile file(path);
    file.Write(std::string_view(reinterpret_cast<const char*>(bytes.get()), length));
    file.Commit();
}

int CCom120_Dlg::ReadAnc(CString path)
{
    if (path.IsEmpty()) {
        AfxMessageBox(kAncFileUnreadMessage, MB_OK);
        return 0;
    }
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return 0;
    try {
        CArchive ar(&file, CArchive::load, kAncFileBufferSize);
        const int read = SerializeAnc(ar);
        ar.Close();
        return read;
    } catch (const CException&) {
        // A file that ends early or holds a damaged record: the working copies were not touched.
    }
    AfxMessageBox(kAncFileUnreadMessage, MB_OK);
    return 0;
}

int CCom120_Dlg::SerializeAnc(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << CString(kAncFileHeader) << kAncFileVersion;
        m_pAnc->SerializeData(ar, kAncFileVersion);
        m_pType->SerializeData(ar, kAncFileVersion);
        return 1;
    }
    CString header;
    ar >> header;
    if (header != kAncFileHeader) {
        AfxMessageBox(kAncFileWrongMessage, MB_OK);
        return 0;
    }
    int version = 0;
    ar >> version;
    if (version < kAncFileVersion)
        AfxMessageBox(kAncFileOldMessage, MB_OK);
    CAncArray grid;
    // Both records are read with the version found in the file, not with kAncFileVersion; a higher
    // version is passed on without a message.
    grid.SerializeData(ar, version);
    CAncTypeArray types;
    types.SerializeData(ar, version);
    m_pAnc->Copy(grid);
    m_pType->Copy(types);
    return 1;
}

void CCom120_Dlg::OnSaveFile()
{
    CFileDialog dialog(FALSE, kAncFileExtension, m_strName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kAncFileFilter,
                       this);
    if (dialog.DoModal() != IDOK)
        return;
    // Takes over what is still only in the controls of the page shown, so that it reaches the
    // file.
    UpdateAncData(1);
    WriteAnc(dialog.GetPathName());
    // Reached only when WriteAnc has not thrown: after a failed save the title and the data given
    // stay as they were.
    m_strName = dialog.GetFileTitle();
    SetFileName();
    UpdateData(FALSE);
    CopyToOrg();
    NotifyModified(0);
}

void CCom120_Dlg::OnLoadFile()
{
    CFileDialog dialog(TRUE, kAncFileExtension, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kAncFileFilter,
                       this);
    if (dialog.DoModal() != IDOK)
        return;
    if (ReadAnc(dialog.GetPathName()) == 0)
        return;
    CopyToOrg();
    m_strName = dialog.GetFileTitle();
    SetFileName();
    UpdateAncData(0);
    UpdateData(TRUE);
    // With "全段出力" on, the range follows the new grid: 5 tiers give 1 to 5. An empty grid leaves
    // the range alone.
    if (m_pAnc->m_nDan > 0 && m_bZendan) {
        m_stDan = 1;
        m_edDan = m_pAnc->m_nDan;
        ShowDan();
    }
    NotifyModified(0);
    if (m_nPage == kCom120PageType)
        CheckAnchor();
}

void CCom120_Dlg::OnNewFile()
{
    if (MessageBox(kAncNewQuestion, kAncNewCaption, MB_YESNO) != IDYES)
        return;
    // Only the grid and the type list are emptied; m_pSettei is not reset here.
    m_pAnc->RemoveAllAnc();
    m_pAnc->Init();
    m_pType->RemoveAllType();
    m_pType->InitTotal();
    m_pType->CalcTotal();
    m_strName = kAncUntitledNew;
    CopyToOrg();
    UpdateAncData(0);
    SetFileName();
    m_stDan = 0;
    m_edDan = 0;
    ShowDan();
    NotifyModified(0);
    ChangeTab(kCom120PageCommon);
}
