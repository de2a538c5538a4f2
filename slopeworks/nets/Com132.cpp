// The net quantity summary command: the selection counted in its dialog, the table dragged as a rubber
// band and placed as one group at the click, one undo step.
#include "slopeworks/nets/Com132.h"

#include "slopeworks/frames/FrameLengthTables.h"
#include "slopeworks/nets/Com132Dlg.h"
#include "slopeworks/shared/ListPlacement.h"

#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

namespace {

// Works in two steps counted by GetCT(). At step 0 OnEntryStroke opens the summary dialog on the
// selection and either stays there for another selection or stores the table in m_pHyou and goes
// on to step 1. There OnMouseMove drags the table, OnLButtonDown records the point, and the next
// OnEntryStroke places the table or, without the enough flag, drops it. EndCommand may delete the
// object, so it has to be the last use of it on each path.
constexpr const char* kCaption = "防護網の数量集計";

} // namespace

CCom132::CCom132()
{
    m_bEnAutoSet = 1;
    m_bEnPreConv = 1;
    m_bSelectPhase = 0;
    m_strGuide[0].LoadString(IDS_COM132_GUIDE_SELECT);
    m_strGuide[1].LoadString(IDS_COM132_GUIDE_PLACE);
    m_strGuide[2].LoadString(IDS_COM132_GUIDE_DIALOG);
}

CCom132::~CCom132()
{
    DeleteHyou();
}

// Called before a new table is stored, after placing or cancelling, and from the destructor, so
// the command holds one table at most.
void CCom132::DeleteHyou()
{
    DeleteListAndEntities(m_pHyou);
}

void CCom132::EndCommand()
{
    if (CWnd* main = GetMainWndPtr())
        main->SendMessage(WM_CAD_END_COMMAND, 0, 0);
}

CString CCom132::GetComCaption()
{
    return kCaption;
}

int CCom132::IsEndTrue()
{
    return 0;
}

void CCom132::GetGuideString(CString& guide)
{
    guide = m_bSelectPhase != 0 ? m_strGuide[0] : m_strGuide[1];
}

void CCom132::OnCommandChoice()
{
    SetMouseType(kCursorPick);
    SetSelectEnter();
}

void CCom132::SetSelectEnter()
{
    // Without the flag OnEntryStroke would empty the selection before opening the dialog.
    SetEnough();
    OnEntryStroke();
}

DWORD_PTR CCom132::OnLButtonDown(CDC* pDC, CDPoint point)
{
    (void)pDC;
    if (GetCT() == 0)
        return 0;
    // Stored negated and turned back when placing: a click at (120, 50) is kept as (-120, -50) and
    // the table goes to (120, 50).
    m_offset = point * -1.0;
    // Has to come before the finish is sent, because OnEntryStroke at step 1 takes an unset flag
    // as a cancel.
    SetEnough();
    if (CWnd* view = GetViewPtr())
        view->SendMessage(WM_COMMAND, ID_CAD_FINISH, 0);
    return 0;
}

void CCom132::OnMouseMove(CDC* pDC, CDPoint point)
{
    CWnd* view = GetViewPtr();
    if (GetCT() == 0 || m_pHyou == nullptr || view == nullptr)
        return;
    // Long tables go as their extent rectangle.
    auto draw = [&] { m_pHyou->Draw(pDC, view, &m_lastPoint, kDrawRubber, 1); };
    switch (GetMoveStat()) {
    case kMoveNothingDrawn:
        m_lastPoint = point;
        draw();
        SetMoveStat(kMoveDrawn);
        break;
    case kMoveDrawn:
        // Drawing the band again at the old point removes it, so m_lastPoint may change only after
        // this call.
        draw();
        m_lastPoint = point;
        draw();
        // Until a click sets the flag again, finishing drops the table.
        ReSetEnough();
        break;
    case kMoveEraseOnly:
        draw();
        break;
    default:
        break;
    }
}

CStroke* CCom132::OnEntryStroke()
{
    // 1.
    if (GetCT() > 1)
        SetCT(0);

    // 2. Select and sum.
    if (GetCT() == 0) {
        CObjManage* manage = GetManage();
        CDPoint none(0.0, 0.0);
        // Freed when this block ends; the dialog counts its own copy, made by StoreSelectCopy.
        OwnedList select(manage != nullptr ? manage->MakeGroupFromSnap(&none) : nullptr);
        if (select == nullptr)
            select.reset(new CMyObList);
        // With an empty list the dialog asks nothing and shows the rows of the last summary.
        if (!GetEnough())
            select->DeleteAll();
        DispGuideString(m_strGuide[2]);
        CCom132Dlg dialog;
        dialog.SetSelectList(select.get());
        m_bSelectPhase = 0;
        if (dialog.DoModal() != IDOK) {
            // The host may end and delete the command during this call: nothing of it is touched after.
            EndCommand();
            return nullptr;
        }
        if (dialog.IsReselect()) {
            m_bSelectPhase = 1;
            SetCT(0);
            DispGuideString(m_strGuide[0]);
        } else {
            DeleteHyou();
            m_pHyou = dialog.MakeHyou();
            AddCT();
            DispGuideString(m_strGuide[1]);
        }
        return nullptr;
    }

    // 3. Place the table.
    CComBase::OnEntryStroke();
    if (!GetEnough()) {
        DeleteHyou();
        EndCommand();
        return nullptr;
    }
    // The table's origin, its top-left corner, onto the clicked point.
    PlaceListAsGroup(m_pHyou, m_offset * -1.0, GetManage());
    DeleteHyou();
    OnEntryStrokeAfter();
    m_bSelectPhase = 1;
    SetMouseType(kCursorPick);
    // Comes last, after the phase and the cursor are set, since the object may be gone when it
    // returns.
    EndCommand();
    return nullptr;
}

CMyObList* CCom132::MakingFrameTable(void* dlg)
{
    // The cast is unchecked: dlg must have become a void* from a CFrameLengthRows*, as a pointer
    // to a derived object may hold another address.
    return dlg != nullptr ? MakeFrameLengthTable(*static_cast<CFrameLengthRows*>(dlg), *this) : nullptr;
}

CMyObList* CCom132::MakingFrameTable_MultiCols(void* dlg)
{
    return dlg != nullptr ? MakeFrameLengthTableMultiCols(*static_cast<CFrameLengthRows*>(dlg), *this) : nullptr;
}

CMyObList* CCom132::MakingFrameTable_One(void* dlg, int rowsPerTable, int tableIndex)
{
    return dlg != nullptr ? MakeFrameLengthTableOne(*static_cast<CFrameLengthRows*>(dlg), *this, rowsPerTable, tableIndex)
                          : nullptr;
}
