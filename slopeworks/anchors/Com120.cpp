// CCom120: the exported anchor statics, construction and the tables still waiting at the end.
#include "slopeworks/anchors/Com120.h"

#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/MyObList.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/base/Collections.h"
#include "platform/gdi/Dc.h"
#include "slopeworks/anchors/Com120_Dlg.h"

// Runs the anchor drawing command as a loop between the dialog and the placing of tables.
// OnCommandChoice fills m_pHyouList with the tables of the accepted tab. From then on the step
// counter from GetCT selects the table on the cursor: step 0 is the dialog, step n is entry n - 1.
// OnMouseMove drags that table, OnLButtonDown fixes its place and OnEntryStroke passes it to the
// document. After the last one the dialog opens again. The anchor data is static and outlives each
// command object.
CAncArray CCom120::m_anchor;
CAncTypeArray CCom120::m_ancType;
CAncSettei CCom120::m_ancSettei;
// The tab to open the dialog on. It changes only when the dialog is accepted, and it also selects
// the guide text while placing.
int CCom120::dlgNo = 0;

CCom120::CCom120() : m_pHyouList(new CObArray)
{
    m_bEnPreConv = 1;
    m_bEnAutoSet = 1;
    m_bSelectPhase = 0;
    m_strGuide[0].LoadString(IDS_COM120_GUIDE_DIALOG);
    m_strGuide[1].LoadString(IDS_COM120_GUIDE_HYOU);
    m_strGuide[2].LoadString(IDS_COM120_GUIDE_TYPE_HYOU);
}

CCom120::~CCom120()
{
    // Entries already handed over are null and skipped. For the others the entities go first, then
    // the list that holds them.
    for (int i = 0; i < m_pHyouList->GetSize(); i++) {
        auto* table = static_cast<CMyObList*>(m_pHyouList->GetAt(i));
        if (table != nullptr) {
            table->DeleteAll();
            delete table;
        }
    }
    delete m_pHyouList;
}

CString CCom120::GetComCaption()
{
    return kCom120Caption;
}

// While placing, guide is left as it came in if dlgNo is neither of the two table tabs.
void CCom120::GetGuideString(CString& guide)
{
    if (GetCT() == 0)
        guide = m_strGuide[0];
    else if (dlgNo == kCom120PageList)
        guide = m_strGuide[1];
    else if (dlgNo == kCom120PageType)
        guide = m_strGuide[2];
}

void CCom120::OnCommandChoice()
{
    DispGuideString(m_strGuide[0]);
    m_ancSettei.LoadSettei();
    int result = IDCANCEL;
    int page = dlgNo;
    {
        CCom120_Dlg dialog(nullptr);
        // The dialog gets pointers to the static data, not copies.
        dialog.SetAncData(&m_anchor, &m_ancType, &m_ancSettei, dlgNo);
        result = (int)dialog.DoModal();
        // Read before the block ends, because the dialog is destroyed there, ahead of any message
        // that ends the command.
        page = dialog.m_nPage;
    }
    if (result != IDOK) {
        // The host may end and delete the command inside this call: nothing of it is touched after.
        if (CWnd* mainWnd = GetMainWndPtr())
            mainWnd->SendMessage(WM_CAD_END_COMMAND, 0, 0);
        return;
    }
    dlgNo = page;
    if (page == kCom120PageList) {
        // Both ends are included: tiers 2 to 4 give three tables, and a start above the end gives
        // none.
        for (int dan = CCom120_Dlg::m_stDan; dan <= CCom120_Dlg::m_edDan; dan++)
            m_pHyouList->Add(MakeAncHyouList(dan));
    } else if (page == kCom120PageType) {
        m_pHyouList->Add(MakeAncTypeHyouList());
    }
    // The settings are written before the last message, after which the command may be gone.
    m_ancSettei.WriteSettei();
    if (m_pHyouList->GetSize() > 0) {
        // Leaves step 0, so the first table is now on the cursor.
        AddCT();
        return;
    }
    if (CWnd* mainWnd = GetMainWndPtr())
        mainWnd->SendMessage(WM_CAD_END_COMMAND, 0, 0);
}

void CCom120::OnMouseMove(CDC* pDC, CDPoint point)
{
    const int step = GetCT();
    // Step 0 has no table, and a step past the list would read beyond its end.
    if (step == 0 || step > m_pHyouList->GetSize())
        return;
    auto* table = static_cast<CMyObList*>(m_pHyouList->GetAt(step - 1));
    if (table == nullptr)
        return;
    CWnd* view = GetViewPtr();
    const auto draw = [&](CDPoint at) {
        if (pDC != nullptr)
            table->Draw(pDC, view, &at, kDrawRubber, 1);
    };
    switch (GetMoveStat()) {
    case kMoveNothingDrawn:
        m_ptMove = point;
        draw(m_ptMove);
        SetMoveStat(kMoveDrawn);
        break;
    case kMoveDrawn:
        // The drawing is XOR, so drawing again at the old point erases the table before it appears
        // at the new one.
        draw(m_ptMove);
        m_ptMove = point;
        draw(m_ptMove);
        break;
    case kMoveEraseOnly:
        draw(m_ptMove);
        break;
    default:
        break;
    }
}

DWORD_PTR CCom120::OnLButtonDown(CDC*, CDPoint point)
{
    const int step = GetCT();
    if (step == 0)
        return 0;
    // OnEntryStroke passes this to Offset; a click at (30, 20) stores (-30, -20).
    m_ptOffset = point * -1.0;
    // Must precede the finish message: OnEntryStroke discards a table that is not marked as
    // enough.
    SetEnough();
    if (CWnd* view = GetViewPtr())
        view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_FINISH, 0), 0);
    // Restores the step from before the message, whatever finishing did to the counter. With three
    // tables, steps 1 and 2 move on to the next table and step 3 goes back to the dialog.
    SetCT(step);
    if (m_pHyouList->GetSize() > step) {
        AddCT();
        return 0;
    }
    // Every table of the pass is the document's now: the dialog again.
    m_pHyouList->RemoveAll();
    SetCT(0);
    // Cancelling this dialog can delete the command, so no member is used after the call.
    OnCommandChoice();
    return 0;
}

CStroke* CCom120::OnEntryStroke()
{
    const int i = GetCT() - 1;
    if (i < 0 || i >= m_pHyouList->GetSize() || m_pHyouList->GetAt(i) == nullptr)
        return nullptr;
    auto* table = static_cast<CMyObList*>(m_pHyouList->GetAt(i));
    // Placing was broken off: the table is destroyed and its slot removed.
    if (!GetEnough()) {
        table->DeleteAll();
        delete table;
        m_pHyouList->RemoveAt(i);
        return nullptr;
    }
    CObjManage* manage = GetManage();
    // One above the highest group in use, or 1 without a manager, so the table forms a group of
    // its own.
    table->SetGroupID((manage != nullptr ? manage->GetMaxGroupID() : 0) + 1);
    table->Offset(&m_ptOffset, 1);
    CWnd* view = GetViewPtr();
    if (view != nullptr) {
        view->SendMessage(WM_CAD_ADD_LIST, (WPARAM)table, 0);
        CClientDC dc(view);
        // The entities already stand at their final place after Offset, hence the zero origin.
        CDPoint origin(0.0, 0.0);
        table->Draw(&dc, view, &origin, kDrawNormal, 0);
    } else {
        // Without a view nothing can take the table.
        table->DeleteAll();
    }
    // Deletes only the list object; after the message its entities belong to the document.
    delete table;
    // The slot is kept as null, since removing it would shift the tables that later steps address
    // by index.
    m_pHyouList->SetAt(i, nullptr);
    CComBase::OnEntryStrokeAfter();
    if (view != nullptr)
        view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_REFRESH, 0), 0);
    return nullptr;
}
