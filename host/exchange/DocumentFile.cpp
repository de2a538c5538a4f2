// Saving and loading the drawing document file: the line-type table's own record here, the layer table
// and the document record through their Serialize.
#include "host/exchange/DocumentFile.h"

#include "core/document/ObjManage.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "host/HostDocument.h"
#include "host/HostFileErrors.h"
#include "host/HostTables.h"
#include "host/exchange/ReplacingFile.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"

#include <string>

namespace {

// The archive's buffer: the file is written and read in pieces of this size, a few hundred for a large
// drawing rather than thousands.
constexpr int kArchiveBufferBytes = 64 * 1024;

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

// *error := "<path>: <cause>" when the caller asked for it.
void SetError(CString* error, const char* path, const char* cause)
{
    if (error != nullptr)
        error->Format("%s: %s", path ? path : "", cause);
}

// Empties *error; false with the cause in it when there is no path or no drawing.
bool CanUseFile(const char* path, const CHostDocument& document, CString* error)
{
    if (error != nullptr)
        error->Empty();
    if (path == nullptr || *path == '\0') {
        SetError(error, "", "no file named");
        return false;
    }
    if (document.m_pLTypes == nullptr || document.m_pLayers == nullptr || document.m_pManage == nullptr) {
        SetError(error, path, "no drawing");
        return false;
    }
    return true;
}

// Stores the drawing into file and commits it; error names the file as path. The archive goes straight
// into the file; a failure of the archive itself is reported before one of the file (CReplacingFile).
bool StoreDocument(CHostDocument& document, CReplacingFile& file, const char* path, CString* error)
{
    try {
        {
            CArchive ar(&file, CArchive::store, kArchiveBufferBytes);
            // The records below ask the view for the version they are written with: the drawing's own,
            // not the 300 that reading a pattern or part file leaves behind.
            document.m_nArchiveVersion = document.m_nDocumentVersion;
            ar << document.m_nDocumentVersion;
            StoreLineTypes(ar, *document.m_pLTypes);
            document.m_pLayers->Serialize(ar);
            document.m_pManage->Serialize(ar);
            ar.Close();
        }
        // Commit flushes a file of its own to disk before the rename, and that stays: without it a power
        // cut soon after saving can leave the name on an empty file on several file systems, and the
        // drawing that was there is lost. It costs about 2 ms per MB (14 ms of a 50 ms save of 7.5 MB).
        file.Commit();
    } catch (const CFileException& e) {
        SetError(error, path, DescribeFileFailure(e));
        return false;
    } catch (const CException& e) {
        SetError(error, path, ("cannot be saved: " + e.Describe()).c_str());
        return false;
    }
    return true;
}

}  // namespace

bool SaveDocumentFile(CHostDocument& document, const char* path, CString* error)
{
    if (!CanUseFile(path, document, error))
        return false;
    // A temporary file in path's folder, which replaces path when it is complete.
    CReplacingFile file(path);
    return StoreDocument(document, file, path, error);
}

bool SaveDocumentFile(CHostDocument& document, FileWriter& out, CString* error)
{
    if (!CanUseFile(out.Name().c_str(), document, error))
        return false;
    CReplacingFile file(out);
    return StoreDocument(document, file, out.Name().c_str(), error);
}

bool LoadDocumentFile(CHostDocument& document, const char* path, CString* error)
{
    if (!CanUseFile(path, document, error))
        return false;
    // Everything is read into new tables and a new manager first, so that a bad file changes nothing.
    // The layer table starts as a copy of the drawing's: a record older than the active layer and the
    // host settings leaves them as they were, as when the drawing's own table reads it.
    const int previousVersion = document.m_nArchiveVersion;
    int version = 0;
    OwnedLineTypes lineTypes;
    CLayerActivation layers;
    CopyLayers(*document.m_pLayers, layers);
    CObjManage loaded;
    bool done = false;
    try {
        CFile file;
        CFileException cause;
        if (!file.Open(path, CFile::modeRead, &cause)) {
            SetError(error, path, DescribeFileFailure(cause));
        } else {
            CArchive ar(&file, CArchive::load, kArchiveBufferBytes);
            ar >> version;
            if (version < kArchiveVersionOldest || version > kArchiveVersionCurrent) {
                CString cause;
                cause.Format("unknown version %d", version);
                SetError(error, path, cause.GetString());
                throw CArchiveException(CArchiveException::badSchema);
            }
            // The records below ask the view for the version they were written with.
            document.m_nArchiveVersion = version;
            LoadLineTypes(ar, lineTypes);
            layers.Serialize(ar);
            loaded.Serialize(ar);
            ar.Close();
            done = true;
        }
    } catch (const CArchiveException& e) {
        if (error != nullptr && error->IsEmpty())
            SetError(error, path, DescribeArchiveFailure(e));
        done = false;
    } catch (const CFileException& e) {
        SetError(error, path, DescribeFileFailure(e));
        done = false;
    } catch (const CException& e) {
        SetError(error, path, ("damaged: " + e.Describe()).c_str());
        done = false;
    }
    if (!done) {
        document.m_nArchiveVersion = previousVersion;
        return false;
    }

    document.m_nDocumentVersion = version;
    document.ReplaceDrawing(lineTypes, layers, *loaded.GetStrokeList());
    document.SetModifiedFlag(FALSE);
    return true;
}
