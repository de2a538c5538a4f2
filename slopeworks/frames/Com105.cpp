// The frame quantity setting: the dialog on the selection, the registration into the frame quantity
// input, the replaced balloons, and the frame-length table placed with a click, all one undo step.
#include "slopeworks/frames/Com105.h"

#include "slopeworks/shared/ListPlacement.h"

#include "slopeworks/frames/Com103Resources.h"
#include "slopeworks/frames/Com105_Dlg2.h"
#include "slopeworks/frames/Com106.h"
#include "slopeworks/frames/FrameLengthTables.h"

#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "core/hostlink/HostProtocol.h"
#include "core/leaders/PulloutBalloon.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

namespace {

// Runs in two steps chosen by the counter behind GetCT: at 0 a selection opens the dialog, at 1 a
// click places the table. The dialog step copies the selection, writes the chosen values into
// CCom106::m_inputData, puts the edited texts on the copied balloons and sends the copies to the
// view. The originals stay selected until they are erased: at once when there is no table, after
// the placement when there is one, or in the destructor if the command ends in between. A table
// held in m_pTable marks a placement still to be done.
constexpr const char* kCaption = "のり枠の数量設定";

// The pointer must come from a CCom105_Dlg2, as the cast checks nothing. Going through that class
// lets the compiler adjust the address to its CFrameLengthRows base, which a direct cast from void
// would not do.
CFrameLengthRows* Rows(void* dlg)
{
    return dlg != nullptr ? static_cast<CCom105_Dlg2*>(dlg) : nullptr;
}

} // namespace

CCom105::CCom105()
{
    m_bEnPreConv = 1;
    m_bEnAutoSet = 1;
    m_bSelectPhase = 0;
    m_strGuide[0].LoadString(IDS_COM105_GUIDE_DIALOG);
    m_strGuide[1].LoadString(IDS_COM105_GUIDE_PLACE);
}

CCom105::~CCom105()
{
    // The copies are in the drawing already: the balloons they replace go in the same operation and the
    // table is dropped, as an entry without a table.
    if (m_pTable != nullptr) {
        DeleteTable();
        if (CObjManage* manage = GetManage()) {
            manage->EraseSnapedStroke(1, 0, 1);
            OnEntryStrokeAfter();
        }
    }
}

void CCom105::DeleteTable()
{
    DeleteListAndEntities(m_pTable);
}

CString CCom105::GetComCaption()
{
    return kCaption;
}

void CCom105::GetGuideString(CString& guide)
{
    guide = m_strGuide[1];
}

void CCom105::OnCommandChoice()
{
    SetMouseType(kCursorPick);
    SetSelectEnter();
}

void CCom105::SetSelectEnter()
{
    CObjManage* manage = GetManage();
    if (manage != nullptr && manage->IsSnaped() == 1) {
        SetEnough();
        OnEntryStroke();
    } else {
        ReSetEnough();
        m_bSelectPhase = 1;
    }
}

CStroke* CCom105::OnEntryStroke()
{
    // Without a table the dialog step advances the counter twice, past the placement; here it
    // wraps to 0 so that the next selection opens the dialog again.
    if (GetCT() > 1)
        SetCT(0);
    CObjManage* manage = GetManage();
    if (GetCT() == 0 && manage != nullptr && manage->IsSnaped() == 1)
        DialogStep();
    else if (GetCT() == 1)
        PlacementStep();
    return nullptr;
}

void CCom105::DialogStep()
{
    SetEnough();
    CObjManage* manage = GetManage();
    CWnd* view = GetViewPtr();
    CDPoint none(0.0, 0.0);
    OwnedList originals(manage->MakeGroupFromSnap(&none));
    if (originals == nullptr)
        originals.reset(new CMyObList);
    // The pointer owns just the list object, not the entities in it. These go to the document or
    // are freed with DeleteAll, so a new way out of this function has to do one of the two.
    std::unique_ptr<CMyObList> copies(originals->Copy(&none));
    DispGuideString(m_strGuide[0]);
    CCom105_Dlg2 dialog;
    dialog.SetData(copies.get());
    if (dialog.DoModal() != IDOK) {
        ReSetEnough();
        m_bSelectPhase = 1;
        copies->DeleteAll();
        if (CWnd* main = GetMainWndPtr())
            main->PostMessage(WM_CAD_END_COMMAND, 0, 0);
        return;
    }

    WAKU_INPUTDATA& input = CCom106::m_inputData;
    if (dialog.IsRegisterGridPoints())
        input.nN = dialog.GetGridPointCount();
    if (dialog.IsRegisterLength()) {
        if (dialog.GetRegisterMode() != 0)
            input.dLa = dialog.GetTotalLength();
        else
            input.dLb = dialog.GetTotalLength();
    }
    if (dialog.IsRegisterMainAnchors())
        input.nNa = dialog.GetMainAnchorCount();
    if (dialog.IsRegisterSubAnchors())
        input.nNb = dialog.GetSubAnchorCount();

    // m_rows points into the copies, so this edits the entities about to enter the drawing. Index
    // i fits both sides because OnInitDialog shows m_rows[i] in grid row i + 1.
    for (int i = 0; i < dialog.m_rows.GetSize(); ++i) {
        auto* balloon = static_cast<CPulloutBalloon*>(dialog.m_rows[i]);
        balloon->SetPulloutStr(dialog.GetLengthString(i), dialog.GetNoString(i), 0);
        // A bracketed length makes the text two lines. Such a text gets minus one character height
        // as its distance, for example -2.5 for a height of 2.5.
        if (balloon->m_pText != nullptr && balloon->m_pText->IsMultilineText() == 1)
            balloon->m_dTextDist = -balloon->m_pText->GetCharHeight();
    }
    // The copies stand in for the selected originals; they are not selected themselves.
    copies->SetSnapAll(0);
    if (view != nullptr)
        view->SendMessage(WM_CAD_ADD_LIST, (WPARAM)copies.get(), 0);
    else
        copies->DeleteAll();

    DeleteTable();
    if (dialog.GetRegisterMode() != 2)
        m_pTable = MakingFrameTable(&dialog);
    AddCT();
    if (m_pTable != nullptr) {
        m_pTable->SetSnapAll(1);
        DispGuideString(m_strGuide[1]);
        m_bSelectPhase = 0;
        SetMouseType(kCursorInput);
    } else {
        // With nothing to place, the originals go now, and the second AddCT skips the placement
        // step.
        manage->EraseSnapedStroke(1, 0, 1);
        AddCT();
        m_bSelectPhase = 1;
        OnEntryStrokeAfter();
    }
    // MakingFrameTable reads the row strings, so they can be released only after it.
    dialog.FreeRows();
}

void CCom105::PlacementStep()
{
    CComBase::OnEntryStroke();
    if (!GetEnough()) {
        DeleteTable();
        return;
    }
    CObjManage* manage = GetManage();
    PlaceListAsGroup(m_pTable, m_ptOffset * -1.0, manage);
    DeleteTable();
    if (manage != nullptr)
        manage->EraseSnapedStroke(1, 0, 1);
    OnEntryStrokeAfter();
    m_bSelectPhase = 1;
    SetMouseType(kCursorPick);
}

void CCom105::OnMouseMove(CDC* pDC, CDPoint point)
{
    CWnd* view = GetViewPtr();
    if (GetCT() == 0 || m_pTable == nullptr || view == nullptr)
        return;
    DragRubberBand(*this, m_ptCursor, point, [&] { m_pTable->Draw(pDC, view, &m_ptCursor, kDrawRubber, 1); });
}

DWORD_PTR CCom105::OnLButtonDown(CDC* pDC, CDPoint point)
{
    (void)pDC;
    if (GetCT() == 0)
        return 0;
    // Stored negated and negated again in PlacementStep: a click at (30, 20) is kept as (-30, -20)
    // and reaches PlaceListAsGroup as (30, 20).
    m_ptOffset = point * -1.0;
    // Set before the finish command is sent, because PlacementStep drops the table when the flag
    // is missing.
    SetEnough();
    if (CWnd* view = GetViewPtr())
        view->SendMessage(WM_COMMAND, ID_CAD_FINISH, 0);
    return 0;
}

CMyObList* CCom105::MakingFrameTable(void* dlg)
{
    CFrameLengthRows* rows = Rows(dlg);
    return rows != nullptr ? MakeFrameLengthTable(*rows, *this) : nullptr;
}

CMyObList* CCom105::MakingFrameTable_MultiCols(void* dlg)
{
    CFrameLengthRows* rows = Rows(dlg);
    return rows != nullptr ? MakeFrameLengthTableMultiCols(*rows, *this) : nullptr;
}

CMyObList* CCom105::MakingFrameTable_One(void* dlg, int rowsPerTable, int tableIndex)
{
    CFrameLengthRows* rows = Rows(dlg);
    return rows != nullptr ? MakeFrameLengthTableOne(*rows, *this, rowsPerTable, tableIndex) : nullptr;
}
