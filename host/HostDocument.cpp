// The host drawing document: current properties, archive version, the entities handed to it, and the
// drawing file (see host/README.md for its layout).
#include "host/HostDocument.h"

#include "core/document/ObjManage.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "host/HostFileErrors.h"
#include "host/HostTables.h"
#include "platform/Archive.h"
#include "platform/Exception.h"
#include "platform/File.h"
#include "platform/dwg/ReplaceFile.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

ZV_IMPLEMENT_DYNCREATE(CHostDocument, CDocument)

CHostDocument::CHostDocument() = default;

CHostDocument::~CHostDocument()
{
    POSITION pos = m_takenStrokes.GetHeadPosition();
    while (pos)
        delete m_takenStrokes.GetNext(pos);
    m_takenStrokes.RemoveAll();
}

int CHostDocument::GetProperty(WPARAM index) const
{
    switch (index) {
    case 0: return m_nLineType;
    case 1: return m_nLayer;
    case 2: return m_nScale;
    default: return 0;
    }
}

BOOL CHostDocument::SetVersionByBanner(const char* banner)
{
    int version = ArchiveVersionOfBanner(banner);
    if (version == 0)
        return FALSE;
    m_nArchiveVersion = version;
    return TRUE;
}

void CHostDocument::TakeStroke(CObject* stroke)
{
    // An entity handed over twice is still owned once.
    if (stroke && !m_takenStrokes.Find(stroke))
        m_takenStrokes.AddTail(stroke);
}

void CHostDocument::TakeList(const CObList* list)
{
    if (!list)
        return;
    POSITION pos = list->GetHeadPosition();
    while (pos)
        TakeStroke(list->GetNext(pos));
}

namespace {

// The line-type table of a document file: a count, then per line type its name, style, width index,
// colours, width in millimetres, segment count and segments.
void StoreLineTypes(CArchive& ar, CLTypeArray& types)
{
    ar << (int)types.GetSize();
    for (int i = 0; i < types.GetSize(); i++) {
        auto* stored = static_cast<CLineType2*>(types.GetAt(i));
        CLineType2 type(stored);   // an empty slot is written as the default line type
        ar << type.m_name << type.m_style << type.m_width << (DWORD)type.m_stdColor << (DWORD)type.m_revColor
           << type.m_widthMm;
        const int count = type.UsedSegmentCount();
        ar << count;
        for (int k = 0; k < count; k++)
            ar << type.m_segments[k];
    }
}

// Reads a table stored by StoreLineTypes into an empty table.
void LoadLineTypes(CArchive& ar, CLTypeArray& types)
{
    int size = 0;
    ar >> size;
    if (size < 0)
        throw CArchiveException(CArchiveException::genericException);
    for (int i = 0; i < size; i++) {
        CString name;
        int style = 0;
        int width = 0;
        DWORD colour = 0;
        DWORD reverse = 0;
        double widthMm = 0.0;
        int count = 0;
        ar >> name >> style >> width >> colour >> reverse >> widthMm >> count;
        if (count < 0 || count > kMaxSegments)
            throw CArchiveException(CArchiveException::genericException);
        double segments[kMaxSegments] = {};
        for (int k = 0; k < count; k++)
            ar >> segments[k];
        types.Add(new CLineType2(name, style, width, widthMm, colour, reverse, count, segments, i));
    }
}

}  // namespace

BOOL CHostDocument::SaveToFile(const char* path)
{
    return SaveToFile(path, nullptr);
}

BOOL CHostDocument::LoadFromFile(const char* path)
{
    return LoadFromFile(path, nullptr);
}

namespace {

// *error := "<path>: <cause>" when the caller asked for it.
void SetError(CString* error, const char* path, const char* cause)
{
    if (error != nullptr)
        error->Format("%s: %s", path ? path : "", cause);
}

// Empties *error; false with the cause in it when there is no path or no drawing.
bool CanUseFile(const char* path, bool hasDrawing, CString* error)
{
    if (error != nullptr)
        error->Empty();
    if (path == nullptr || *path == '\0') {
        SetError(error, "", "no file named");
        return false;
    }
    if (!hasDrawing) {
        SetError(error, path, "no drawing");
        return false;
    }
    return true;
}

}  // namespace

BOOL CHostDocument::SaveToFile(const char* path, CString* error)
{
    if (!CanUseFile(path, m_pLTypes != nullptr && m_pLayers != nullptr && m_pManage != nullptr, error))
        return FALSE;
    // The archive is made in memory and written whole under a temporary name, then renamed.
    std::unique_ptr<BYTE, decltype(&std::free)> bytes(nullptr, &std::free);
    try {
        CMemFile buffer;
        {
            CArchive ar(&buffer, CArchive::store);
            ar << m_nArchiveVersion;
            StoreLineTypes(ar, *m_pLTypes);
            m_pLayers->Serialize(ar);
            m_pManage->Serialize(ar);
            ar.Close();
        }
        const size_t length = (size_t)buffer.GetLength();
        bytes.reset(buffer.Detach());
        const char* data = reinterpret_cast<const char*>(bytes.get());
        ReplaceFileContents(path, std::string_view(data, data ? length : 0));
    } catch (const CFileException& e) {
        SetError(error, path, DescribeFileFailure(e));
        return FALSE;
    } catch (const CException& e) {
        SetError(error, path, ("cannot be saved: " + e.Describe()).c_str());
        return FALSE;
    }
    return TRUE;
}

BOOL CHostDocument::LoadFromFile(const char* path, CString* error)
{
    if (!CanUseFile(path, m_pLTypes != nullptr && m_pLayers != nullptr && m_pManage != nullptr, error))
        return FALSE;
    // Everything is read into new tables and a new manager first, so that a bad file changes nothing.
    // The layer table starts as a copy of the drawing's: a record older than the active layer and the
    // host settings leaves them as they were, as when the drawing's own table reads it.
    const int previousVersion = m_nArchiveVersion;
    CLTypeArray lineTypes;
    CLayerActivation layers;
    CopyLayers(*m_pLayers, layers);
    CObjManage loaded;
    BOOL done = FALSE;
    try {
        CFile file;
        CFileException cause;
        if (!file.Open(path, CFile::modeRead, &cause)) {
            SetError(error, path, DescribeFileFailure(cause));
        } else {
            CArchive ar(&file, CArchive::load);
            int version = 0;
            ar >> version;
            if (version < kArchiveVersionOldest || version > kArchiveVersionCurrent) {
                CString cause;
                cause.Format("unknown version %d", version);
                SetError(error, path, cause.GetString());
                throw CArchiveException(CArchiveException::badSchema);
            }
            // The records below ask the view for the version they were written with.
            m_nArchiveVersion = version;
            LoadLineTypes(ar, lineTypes);
            layers.Serialize(ar);
            loaded.Serialize(ar);
            ar.Close();
            done = TRUE;
        }
    } catch (const CArchiveException& e) {
        if (error != nullptr && error->IsEmpty())
            SetError(error, path, DescribeArchiveFailure(e));
        done = FALSE;
    } catch (const CFileException& e) {
        SetError(error, path, DescribeFileFailure(e));
        done = FALSE;
    } catch (const CException& e) {
        SetError(error, path, ("damaged: " + e.Describe()).c_str());
        done = FALSE;
    }
    if (!done) {
        m_nArchiveVersion = previousVersion;
        lineTypes.InitLType();
        return FALSE;
    }

    ReplaceDrawing(lineTypes, layers, *loaded.GetStrokeList());
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CHostDocument::ReplaceDrawing(CLTypeArray& lineTypes, CLayerActivation& layers, CMyObList& entities)
{
    MoveLineTypes(lineTypes, *m_pLTypes);
    CopyLayers(layers, *m_pLayers);
    if (m_nLineType >= m_pLTypes->GetSize())
        m_nLineType = 0;
    if (m_nLayer >= m_pLayers->GetCount())
        m_nLayer = 0;
    // The old entities and their history go; the new ones start a fresh history.
    m_pManage->ClearUndoList();
    m_pManage->GetRgnList()->RemoveAll();
    m_pManage->GetStrokeList()->DeleteAll();
    m_pManage->GetStrokeList()->AddTailList(&entities, 0);
    entities.RemoveAll();
}
