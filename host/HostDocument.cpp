// The host drawing document: the drawing it owns, current properties, archive version, the objects
// handed to it, and the hand-over of a drawing a reader read whole.
#include "host/HostDocument.h"

#include "core/ui/LtypeListDlg.h"
#include "host/HostMainFrame.h"
#include "host/HostTables.h"
#include "core/linetypes/LineType2.h"

#include <initializer_list>

ZV_IMPLEMENT_DYNCREATE(CHostDocument, CDocument)

namespace {

// The host's standard line types, in their order: the commands name line types by their index (the
// net's ropes 0 to 3, the slope frames 1, 2 and 6, the slope area drawing 2, 4 and 11), so the order is
// fixed. Widths are the width table's indexes: thin 1 (0.13 mm), medium 3 (0.25 mm), thick 5 (0.5 mm).
struct StandardLineType {
    const char* name;
    int style;
    int width;
    COLORREF colour;
};
constexpr int kThin = 1;
constexpr int kMedium = 3;
constexpr int kThick = 5;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr StandardLineType kStandardLineTypes[] = {
    {"実線(細)", kStyleSolid, kThin, kBlack},
    {"破線(細)", kStyleDashed, kThin, kBlack},
    {"実線(中)", kStyleSolid, kMedium, kBlack},
    {"点線(細)", kStyleDotted, kThin, kBlack},
    {"実線(細・赤)", kStyleSolid, kThin, RGB(255, 0, 0)},
    {"実線(細・青)", kStyleSolid, kThin, RGB(0, 0, 255)},
    {"一点鎖線(細)", kStyleDashDot, kThin, kBlack},
    {"二点鎖線(細)", kStyleDashDotDot, kThin, kBlack},
    {"破線(中)", kStyleDashed, kMedium, kBlack},
    {"点線(中)", kStyleDotted, kMedium, kBlack},
    {"一点鎖線(中)", kStyleDashDot, kMedium, kBlack},
    {"実線(太)", kStyleSolid, kThick, kBlack},
    {"二点鎖線(中)", kStyleDashDotDot, kMedium, kBlack},
    {"破線(太)", kStyleDashed, kThick, kBlack},
    {"点線(太)", kStyleDotted, kThick, kBlack},
    {"一点鎖線(太)", kStyleDashDot, kThick, kBlack},
    {"二点鎖線(太)", kStyleDashDotDot, kThick, kBlack},
    {"実線(細・緑)", kStyleSolid, kThin, RGB(0, 160, 0)},
};

}  // namespace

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

void CHostDocument::UseStandardLineTypes()
{
    if (!m_pLTypes)
        return;
    CLTypeArray standard;
    int id = 0;
    for (const StandardLineType& type : kStandardLineTypes)
        standard.Add(new CLineType2(type.name, type.style, type.width, type.colour,
                                    CLineType2::AutoReverseColor(type.colour), id++));
    MoveLineTypes(standard, *m_pLTypes);
    CHostMainFrame::UpdateLTypeBarOfMainFrame();
}
