// The part and hatch pattern file reader: the version banners around the reading, the preview picture,
// the extent and the entity list, and the unwrapping of a file that holds one block.
#include "core/operations/PatternFile.h"

#include "core/draw/Dib.h"
#include "core/entities/Block.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/ListRecord.h"
#include "core/entities/MyObList.h"
#include "core/entities/Vect.h"
#include "core/hostlink/ArchiveVersion.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/base/Archive.h"
#include "platform/base/File.h"

#include <memory>

namespace {

// The buffer of the loading archive.
constexpr int kArchiveBufferSize = 4096;

// A list of exactly one block stands for the block's own entities: the block gives them up and goes.
// A window given is shown the block before.
CMyObList* Unwrapped(OwnedList list, CWnd* window)
{
    if (list->GetCount() != 1)
        return list.release();
    auto* only = static_cast<CStroke*>(list->GetHead());
    if (only->GetStrokeType() != kStrokeBlock)
        return list.release();
    auto* block = static_cast<CBlock*>(only);
    if (window)
        window->SendMessage(WM_CAD_BLOCK_LOADED, (WPARAM)block, 0);
    CMyObList* entities = block->m_pSourceList ? block->m_pSourceList : new CMyObList;
    block->m_pSourceList = nullptr;
    list->RemoveAll();
    delete block;
    return entities;
}

} // namespace

void AnnouncePartFileVersion(CWnd* window, const char* banner)
{
    if (CWnd* target = window ? window : GetViewPtr())
        target->SendMessage(WM_CAD_SET_FILE_VERSION, (WPARAM)banner, 0);
    else
        g_archiveVersionForOcx = ArchiveVersionOfBanner(banner);
}

CMyObList* ReadPatternFile(const CString& fileName, CVect& extent)
{
    return ReadPatternFile(fileName, extent, nullptr);
}

CMyObList* ReadPartFileList(const CString& fileName, CVect& extent, CWnd* window)
{
    // 1. Opened for this reader alone; the file exception goes to the caller.
    CFile file(fileName, CFile::modeRead | CFile::shareExclusive);
    CArchive ar(&file, CArchive::load, kArchiveBufferSize);

    // 2-5. Everything that follows is of version 100.
    AnnouncePartFileVersion(window, kVersionBanner100);
    // The preview is read and let go. A damaged picture is the picture reader's to report; reading goes
    // on from where it stopped.
    {
        CDib preview;
        preview.Serialize(ar);
    }
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    ar >> x1 >> y1 >> x2 >> y2;
    OwnedList list(new CMyObList);
    LoadOwnedEntities(ar, *list);
    ar.Close();

    extent = CVect(x1, y1, x2, y2);
    return list.release();
}

CMyObList* ReadPatternFile(const CString& fileName, CVect& extent, CWnd* window)
{
    OwnedList list(ReadPartFileList(fileName, extent, window));
    if (!window) {
        // 6. The version in force before is not restored.
        AnnouncePartFileVersion(nullptr, kVersionBanner300);
        // 7. One block is unwrapped.
        return Unwrapped(std::move(list), nullptr);
    }
    // The parts library's window is shown the block while the file's version is in force, and is told
    // the version of what follows last.
    CMyObList* entities = Unwrapped(std::move(list), window);
    AnnouncePartFileVersion(window, kVersionBanner300);
    return entities;
}
