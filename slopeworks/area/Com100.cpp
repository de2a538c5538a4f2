// The slope area command: one run of the input dialog on the process's site, then the area drawing and
// the area table dropped one after the other with a click each, every list one group and one undo step.
#include "slopeworks/area/Com100.h"

#include "slopeworks/area/Com100_Dlg.h"
#include "slopeworks/shared/ListPlacement.h"

#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <memory>

namespace {

constexpr const char* kCaption = "のり面求積図";

// The checks "展開図を図面へ追加" and "求積表を図面へ追加" from run to run.
Com100AddChecks addChecks;

void PostEndCommand()
{
    if (CWnd* main = GetMainWndPtr())
        main->PostMessage(WM_CAD_END_COMMAND, 0, 0);
}

} // namespace

CCom100::CCom100()
{
    m_bEnAutoSet = 1;
    m_bEnPreConv = 1;
    m_bSelectPhase = 0;
    m_strGuide[0].LoadString(IDS_COM100_GUIDE_DIALOG);
    m_strGuide[1].LoadString(IDS_COM100_GUIDE_FIRST_LIST);
    m_strGuide[2].LoadString(IDS_COM100_GUIDE_SECOND_LIST);
}

CCom100::~CCom100() = default;

CString CCom100::GetComCaption()
{
    return kCaption;
}

void CCom100::GetGuideString(CString& guide)
{
    guide = m_strGuide[std::min(GetCT(), 2)];
}

void CCom100::StoreSettings(const CBlockArray& site)
{
    for (int k = 0; k < 4; ++k) {
        defKeta1[k] = site.m_Keta1[k];
        defKeta2[k] = site.m_Keta2[k];
        defMarume[k] = site.m_Marume[k];
        def5Tan[k] = site.m_5Tan[k];
    }
    defBangouSize = site.m_BangouSize;
    defKakkoOn1 = site.m_KakkoOn1;
    defKakkoDisp1 = site.m_KakkoDisp1;
    defZuTextW = site.m_ZuTextW;
    defZuTextH = site.m_ZuTextH;
    defKakkoPos = site.m_KakkoPos;
    defCellH = site.m_CellH;
    defCellW = site.m_CellW;
    defStrH = site.m_StrH;
    defStrW = site.m_StrW;
    defKakkoOn2 = site.m_KakkoOn2;
    defKakkoDisp2 = site.m_KakkoDisp2;
    defKakkoDisp3 = site.m_KakkoDisp3;
    defCellTytle = site.m_CellTytle;
    defHyouTytleOn = site.m_HyouTytleOn;
    defFont = site.m_Font;
    defCharSet = site.m_CharSet;
    defLType1 = site.m_LType1;
    defLType2 = site.m_LType2;
    defLType3 = site.m_LType3;
    defLType4 = site.m_LType4;
    defLType5 = site.m_LType5;
    defLType6 = site.m_LType6;
    defLayerNum1 = site.m_LayerNum1;
    defLayerNum2 = site.m_LayerNum2;
    defLayerNum3 = site.m_LayerNum3;
    defLayerNum4 = site.m_LayerNum4;
    defLayerNum5 = site.m_LayerNum5;
    defLayerNum6 = site.m_LayerNum6;
    defLayerNum7 = site.m_LayerNum7;
    defMaxRow = site.m_MaxRow;
    defCopyCtoA = site.m_CopyCtoA;
}

void CCom100::OnCommandChoice()
{
    // 1., 2.
    DispGuideString(m_strGuide[0]);
    auto dialog = std::make_unique<CCom100_Dlg>(nullptr);
    // 3. The settings kept in the application profile (the line types named by their strings in the
    // document's table), then the defaults and that table into the site.
    ReadProfile(ViewLineTypes(), &addChecks);
    trBlockArray.LoadSettings();
    // 4.
    dialog->SetBlockArray(&trBlockArray);
    dialog->m_AddDrawing = addChecks.drawing;
    dialog->m_AddTable = addChecks.table;
    const INT_PTR result = dialog->DoModal();
    // 5. Whatever the result, the checks and the settings are kept, for the process and in the profile.
    addChecks.drawing = dialog->m_AddDrawing;
    addChecks.table = dialog->m_AddTable;
    StoreSettings(trBlockArray);
    if (trBlockArray.m_pLTypes != nullptr)
        SetCom100LinetypeProfileStr(trBlockArray.m_pLTypes);
    WriteProfile(addChecks);
    ReSetEnough();
    if (result == IDOK) {
        // 6. The outputs to place, in this order.
        for (CMyObList*& slot : m_pList)
            DeleteListAndEntities(slot);
        int n = 0;
        if (addChecks.drawing == 1) {
            m_pList[n] = trBlockArray.MakeZuList();
            if (m_pList[n] != nullptr)
                m_pList[n]->SetStop(0);
            ++n;
        }
        if (addChecks.table == 1)
            m_pList[n++] = trBlockArray.MakeHyouList();
        if (n > 0)
            SetCT(1);
        else
            OnEntryStroke();
    } else if (CCom100_Dlg::m_bTriangleGetMode == 1) {
        // 7. The host's pick tool runs and calls SetSelectEnter.
        m_bSelectPhase = 1;
        return;
    } else {
        OnEntryStroke();
    }
    // 8.
    if (CWnd* view = GetViewPtr())
        view->UpdateWindow();
    SetMoveStat(kMoveNothingDrawn);
}

void CCom100::OnMouseMove(CDC* pDC, CDPoint point)
{
    const int step = GetCT();
    CWnd* view = GetViewPtr();
    if (step < 1 || step > kCom100Slots || m_pList[step - 1] == nullptr || view == nullptr)
        return;
    CMyObList* list = m_pList[step - 1];
    DragRubberBand(*this, m_CursorPoint, point, [&] { list->Draw(pDC, view, &m_CursorPoint, kDrawRubber, 1); });
}

DWORD_PTR CCom100::OnLButtonDown(CDC* pDC, CDPoint point)
{
    (void)pDC;
    const int step = GetCT();
    if (step == 0)
        return 0;
    m_DropPoint = point;
    SetEnough();
    if (CWnd* view = GetViewPtr())
        view->SendMessage(WM_COMMAND, ID_CAD_FINISH, 0);
    SetCT(step);
    if (step >= kCom100Slots || m_pList[step] == nullptr)
        PostEndCommand();
    SetCT(step + 1);
    return 0;
}

CStroke* CCom100::OnEntryStroke()
{
    const int step = GetCT();
    if (step >= 1 && GetEnough()) {
        CComBase::OnEntryStroke();
        CWnd* view = GetViewPtr();
        // The list's origin onto the click, one group, one undo step.
        PlaceListAsGroup(m_pList[std::min(step, kCom100Slots) - 1], m_DropPoint, GetManage());
        OnEntryStrokeAfter();
        if (view != nullptr)
            view->SendMessage(WM_COMMAND, ID_CAD_REFRESH, 0);
        SetMoveStat(kMoveNothingDrawn);
        return nullptr;
    }
    // A cancel, or nothing entered.
    CComBase::OnEntryStroke();
    for (CMyObList*& slot : m_pList)
        DeleteListAndEntities(slot);
    PostEndCommand();
    return nullptr;
}

void CCom100::OnCommandEnd()
{
    for (CMyObList*& slot : m_pList)
        DeleteListAndEntities(slot);
    CComBase::OnCommandEnd();
}

void CCom100::SetSelectEnter()
{
    // The pick has ended: from here on clicks and the finish are the command's again (placing the lists
    // of the dialog that opens next), not a new pick's.
    m_bSelectPhase = 0;
    trBlockArray.SetFromFigures(GetManage(), nullptr, nullptr);
    OnCommandChoice();
}
