// The document of a host drawing view: the paper, the current line type, layer and scale, the archive
// version, and the entities the libraries hand over.
#pragma once

#include "core/geometry/ViewInfo.h"
#include "core/host/ArchiveVersion.h"
#include "host/HostDefaults.h"
#include "platform/Collections.h"
#include "platform/Window.h"

class CLTypeArray;
class CLayerActivation;
class CMyObList;
class CObjManage;

class CHostDocument : public CDocument {
    ZV_DECLARE_DYNCREATE(CHostDocument)
public:
    CHostDocument();
    // Deletes the entities it took over.
    ~CHostDocument() override;

    // The answer to WM_CAD_GET_PROPERTY: 0 line type, 1 layer, 2 scale; any other index 0.
    int GetProperty(WPARAM index) const;
    // WM_CAD_SET_FILE_VERSION: a known banner sets the archive version (TRUE); anything else leaves it.
    BOOL SetVersionByBanner(const char* banner);

    // WM_CAD_ADD_STROKE: the document owns the entity from now on (null is ignored).
    void TakeStroke(CObject* stroke);
    // WM_CAD_ADD_LIST: the document owns the list's entities; the list itself stays the sender's and
    // is left as it was (the sender deletes only the list object).
    void TakeList(const CObList* list);
    // Saves the drawing (archive version, line types, layers, entities) to an archive file; FALSE when
    // the document has no tables or manager or the file cannot be written. The file is written under
    // a temporary name and renamed when complete: a failed save leaves nothing new under path.
    BOOL SaveToFile(const char* path);
    // Replaces the drawing by the one in the file. A file that cannot be read whole (missing,
    // truncated, damaged, an unknown version) leaves the document as it was and gives FALSE.
    BOOL LoadFromFile(const char* path);
    // As above; on failure *error (when given) holds one line: the path and the cause ("no such file
    // or folder", "truncated", "bad class", "unknown version N", ...).
    BOOL SaveToFile(const char* path, CString* error);
    BOOL LoadFromFile(const char* path, CString* error);

    // Hands the drawing what a reader read whole: the line types move over, the layer table is copied,
    // and the entities move over in place of the old ones (freed with their history), starting a fresh
    // history. A current line type or layer the new tables do not have falls back to 0.
    void ReplaceDrawing(CLTypeArray& lineTypes, CLayerActivation& layers, CMyObList& entities);

    // The entities taken over, in the order they arrived.
    const CObList& GetTakenStrokes() const { return m_takenStrokes; }

    CPaperSpec m_paper{kHostPaperWidth, kHostPaperHeight};
    int m_nLineType = kHostLineType;
    int m_nLayer = kHostLayer;
    int m_nScale = kHostScale;
    int m_nDimLineType = 0;       // WM_CAD_GET_DIM_LTYPE
    int m_nDimLineType2 = 0;      // WM_CAD_GET_DIM_LTYPE2
    int m_nArchiveVersion = kArchiveVersionCurrent;

    // The line-type table, layer table and object manager the view hands out; the document does not
    // own them. The view sets the tables to its own when it is first updated; a test may set others.
    // Until the document builds its own object manager, a test sets it.
    CLTypeArray* m_pLTypes = nullptr;
    CLayerActivation* m_pLayers = nullptr;
    CObjManage* m_pManage = nullptr;

private:
    // Entities handed over while the document has no object manager of its own.
    CObList m_takenStrokes;
};
