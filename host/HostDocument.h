// The document of host drawing views: the drawing (line types, layers, object manager), the paper, the
// current line type, layer and scale, the archive version, and objects handed over that are no entities.
#pragma once

#include "core/document/ObjManage.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/ArchiveVersion.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "host/HostDefaults.h"
#include "platform/base/Collections.h"
#include "platform/window/Window.h"

class CLtypeListDlg;
class CMyObList;

class CHostDocument : public CDocument {
    ZV_DECLARE_DYNCREATE(CHostDocument)
public:
    CHostDocument();
    // Deletes the objects it took over and its line types.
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

    // Hands the drawing what a reader read whole: the line types move over, the layer table is copied,
    // and the entities move over in place of the old ones (freed with their history), starting a fresh
    // history. A current line type (those of new dimensions too) or layer the new tables do not have falls
    // back to 0.
    void ReplaceDrawing(CLTypeArray& lineTypes, CLayerActivation& layers, CMyObList& entities);

    // Takes the line types the user confirmed in the line-type list, which still holds the ids they came
    // in with: the table becomes the edited one, and everything that names a line type by its position
    // follows it. The entities (drawn and deleted ones) and the current and dimension line types take
    // the by-layer line type (-1) where theirs was deleted; a layer, which needs a line type of its own,
    // takes the first one. The table's ids become its indexes again.
    void TakeEditedLineTypes(CLtypeListDlg& dialog);

    // Gives the drawing the host's standard line types in place of its table, as a new drawing starts
    // (host/README.md lists them): solid, dashed, dotted, chain and two-dot chain lines in thin, medium
    // and thick widths and thin solid lines in colours, so that every line type the commands take by
    // default names one. A drawing read from a file keeps its own table.
    void UseStandardLineTypes();

    // The objects taken over, in the order they arrived.
    const CObList& GetTakenStrokes() const { return m_takenStrokes; }

    CPaperSpec m_paper{kHostPaperWidth, kHostPaperHeight};
    int m_nLineType = kHostLineType;
    int m_nLayer = kHostLayer;
    int m_nScale = kHostScale;
    int m_nDimLineType = 0;       // WM_CAD_GET_DIM_LTYPE
    int m_nDimLineType2 = 0;      // WM_CAD_GET_DIM_LTYPE2
    // WM_CAD_GET_FILE_VERSION: the version of the archive being read or written, which the records ask
    // for. A part or pattern file's banners set it for their own reading and leave it at 300.
    int m_nArchiveVersion = kArchiveVersionCurrent;
    // The version of the drawing's own file: the one it was loaded with, kArchiveVersionCurrent for a new
    // drawing. Saving writes the drawing at this version, whatever a reader's banner left above.
    int m_nDocumentVersion = kArchiveVersionCurrent;

    // The drawing: its line types (none at first; the document deletes them), its layers (the
    // defaults) and its entities (WM_CAD_ADD_STROKE and WM_CAD_ADD_LIST hand them to the manager).
    // Every view of the document shows this one drawing.
    CLTypeArray m_lineTypes;
    CLayerActivation m_layers;
    CObjManage m_manage;

    // The tables and manager the views hand out and the readers replace: the document's own, unless a
    // test set others (null included).
    CLTypeArray* m_pLTypes = &m_lineTypes;
    CLayerActivation* m_pLayers = &m_layers;
    CObjManage* m_pManage = &m_manage;

private:
    // Objects handed over that the object manager does not take (no entities, or no manager).
    CObList m_takenStrokes;
};
