// CCom120_Dlg: the anchor file. Saving goes through a replacement file, so that a save that fails half way
// leaves the previous file whole; loading reads into new objects, so that a damaged file changes nothing.
#include "slopeworks/anchors/Com120_Dlg.h"

#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/base/ReplacementFile.h"
#include "platform/window/MessageBox.h"

#include <cstdlib>
#include <memory>
#include <string_view>

void CCom120_Dlg::WriteAnc(CString path)
{
    CMemFile stored;
    {
        CArchive ar(&stored, CArchive::store, kAncFileBufferSize);
        SerializeAnc(ar);
        ar.Close();
    }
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
    grid.SerializeData(ar, version);
    CAncTypeArray types;
    types.SerializeData(ar, version);
    m_pAnc->Copy(grid);
    m_pType->Copy(types);
    return 1;
}
