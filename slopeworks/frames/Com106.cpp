// CCom106: the exported statics, the dialog, the table on the mouse and its placement.
#include "slopeworks/frames/Com106.h"

#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/MyObList.h"
#include "core/hostlink/HostProtocol.h"
#include "slopeworks/frames/Com106_Dlg3.h"
#include "slopeworks/shared/NoValue.h"

#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

// Carries the quantity table from dialog to drawing. OnCommandChoice has the data entered and
// builds the list, OnMouseMove moves it with the pointer, OnLButtonDown stores the clicked point
// and asks the view to finish, and OnEntryStroke gives the entities to the document. These share
// m_pHyou, which the command owns until that handover, and m_nMoveStat, which tells whether a
// rubber-band table is on the screen.
WAKU_INPUTDATA CCom106::m_inputData;
CWakuSuuryouHyouData CCom106::m_Suuryouhyoudata;
double CCom106::FrameSize = kNoValueDouble;
double CCom106::MizukiriSize = 20.0;
int CCom106::MizukiriOn = 0;

CCom106::CCom106()
{
    m_bEnPreConv = 1;
    m_bEnAutoSet = 1;
    m_bSelectPhase = 0;
    m_strGuide[0].LoadString(IDS_COM106_GUIDE_DIALOG);
    m_strGuide[1].LoadString(IDS_COM106_GUIDE_PLACE);
}

CCom106::~CCom106()
{
    if (m_pHyou != nullptr) {
        m_pHyou->DeleteAll();
        delete m_pHyou;
    }
}

CString CCom106::GetComCaption()
{
    return "のり枠数量表";
}

void CCom106::GetGuideString(CString& guide)
{
    guide = m_strGuide[1];
}

void CCom106::OnCommandChoice()
{
    DispGuideString(m_strGuide[0]);
    CCom106_Dlg3 dialog(nullptr);
    dialog.SetTableData(&m_Suuryouhyoudata);
    dialog.SetInputData(&m_inputData);
    if (dialog.DoModal() == IDOK) {
        // MakeHyouList3 reads the same static table the dialog was given, so it runs only after
        // OK.
        m_pHyou = MakeHyouList3();
        AddCT();
        return;
    }
    if (CWnd* mainWnd = GetMainWndPtr())
        mainWnd->PostMessage(WM_CAD_END_COMMAND, 0, 0);
}

void CCom106::DrawHyou(CDC* dc, CDPoint at, int mode)
{
    if (dc == nullptr || m_pHyou == nullptr)
        return;
    m_pHyou->Draw(dc, GetViewPtr(), &at, mode, 0);
}

void CCom106::OnMouseMove(CDC* pDC, CDPoint point)
{
    if (m_nCT == 0 || m_pHyou == nullptr)
        return;
    switch (m_nMoveStat) {
    case kMoveNothingDrawn:
        m_ptLast = point;
        DrawHyou(pDC, m_ptLast, kDrawRubber);
        m_nMoveStat = kMoveDrawn;
        break;
    case kMoveDrawn:
        // Rubber drawing is exclusive-or: a second drawing at the same point erases the first. The
        // old point must therefore be redrawn before m_ptLast changes.
        DrawHyou(pDC, m_ptLast, kDrawRubber);
        m_ptLast = point;
        DrawHyou(pDC, m_ptLast, kDrawRubber);
        break;
    default:
        DrawHyou(pDC, m_ptLast, kDrawRubber);
        break;
    }
}

DWORD_PTR CCom106::OnLButtonDown(CDC*, CDPoint point)
{
    // The table is built with its corner at the origin. A click at (100, 50) is kept as (-100,
    // -50), the sign the later Offset call takes. The finish is sent and handled at once, while
    // the end of the command is posted and follows it.
    m_ptOffset = CDPoint(-point.x, -point.y);
    SetEnough();
    if (CWnd* view = GetViewPtr())
        view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_FINISH, 0), 0);
    if (CWnd* mainWnd = GetMainWndPtr())
        mainWnd->PostMessage(WM_CAD_END_COMMAND, 0, 0);
    return 0;
}

CStroke* CCom106::OnEntryStroke()
{
    CWnd* view = GetViewPtr();
    // The table on the mouse goes before the placed one is drawn.
    if (view != nullptr && m_pHyou != nullptr && m_nMoveStat == kMoveDrawn) {
        CClientDC dc(view);
        XORmode(&dc);
        DrawHyou(&dc, m_ptLast, kDrawRubber);
    }
    CComBase::OnEntryStroke();
    if (!GetEnough() || m_pHyou == nullptr || view == nullptr) {
        DeleteListAndEntities(m_pHyou);
        return nullptr;
    }
    // One above the highest group number gives the table a group of its own, set before the
    // document receives it.
    if (CObjManage* manage = GetManage())
        m_pHyou->SetGroupID(manage->GetMaxGroupID() + 1);
    m_pHyou->Offset(&m_ptOffset, 1);
    view->SendMessage(WM_CAD_ADD_LIST, (WPARAM)m_pHyou, 0);
    {
        CClientDC dc(view);
        PSETmode(&dc);
        CDPoint origin(0.0, 0.0);
        m_pHyou->Draw(&dc, view, &origin, kDrawNormal, 0);
    }
    // The entities are the document's now; only the list object goes.
    delete m_pHyou;
    m_pHyou = nullptr;
    OnEntryStrokeAfter();
    return nullptr;
}
