// The host drawing document: the drawing it owns, current properties, archive version, the objects
// handed to it, and the hand-over of a drawing a reader read whole.
#include "host/HostDocument.h"

#include "core/ui/LtypeListDlg.h"
#include "host/HostMainFrame.h"
#include "host/HostTables.h"

#include <initializer_list>

ZV_IMPLEMENT_DYNCREATE(CHostDocument, CDocument)

CHostDocument::CHostDocument() = default;

CHostDocument::~CHostDocument()
{
    POSITION pos = m_takenStrokes.GetHeadPosition();
    while (pos)
        delete m_takenStrokes.GetNext(pos);
    m_takenStrokes.RemoveAll();
    m_lineTypes.InitLType();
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

void CHostDocument::ReplaceDrawing(CLTypeArray& lineTypes, CLayerActivation& layers, CMyObList& entities)
{
    MoveLineTypes(lineTypes, *m_pLTypes);
    CopyLayers(layers, *m_pLayers);
    // New entities and dimensions would otherwise name a line type the drawing no longer has.
    for (int* lineType : {&m_nLineType, &m_nDimLineType, &m_nDimLineType2}) {
        if (*lineType >= m_pLTypes->GetSize())
            *lineType = 0;
    }
    if (m_nLayer >= m_pLayers->GetCount())
        m_nLayer = 0;
    // The old entities and their history go; the new ones start a fresh history.
    m_pManage->ClearUndoList();
    m_pManage->GetRgnList()->RemoveAll();
    CMyObList* strokes = m_pManage->GetStrokeList();
    strokes->DeleteAll();
    // The nodes themselves move, so the list is never held twice.
    strokes->MoveTail(&entities);
    // The line-type bar pointed at the line types that went.
    CHostMainFrame::UpdateLTypeBarOfMainFrame();
}

void CHostDocument::TakeEditedLineTypes(CLtypeListDlg& dialog)
{
    if (!m_pLTypes)
        return;
    dialog.GetLTypeArray(m_pLTypes);
    if (m_pManage) {
        // The drawn and the deleted entities are distinct; the region list holds drawn ones again.
        dialog.RenumLinetypeId(m_pManage->GetStrokeList());
        dialog.RenumLinetypeId(m_pManage->GetDeleteList());
    }
    m_nLineType = dialog.GetNewLTypeIndex(m_nLineType);
    m_nDimLineType = dialog.GetNewLTypeIndex(m_nDimLineType);
    m_nDimLineType2 = dialog.GetNewLTypeIndex(m_nDimLineType2);
    if (m_pLayers) {
        for (int i = 0; i < m_pLayers->GetCount(); ++i) {
            CLayer* layer = m_pLayers->GetLayer(i);
            if (!layer)
                continue;
            const int id = dialog.GetNewLTypeIndex(layer->GetDependLinetypeId());
            layer->SetDependLinetypeId(id >= 0 ? id : 0);
        }
    }
    // The table is indexed by id again: its line types take the positions the entities now name.
    m_pLTypes->SetSequentialID();
}
