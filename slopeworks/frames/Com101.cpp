// The slope frames from centre lines: the selection, the settings dialog, and the build of the frame
// from the picked lines in the order of its steps, registered as one list.
#include "slopeworks/frames/Com101.h"

#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/hostlink/HostProtocol.h"
#include "core/linetypes/LTypeArray.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Window.h"
#include "slopeworks/frames/Com101Resources.h"
#include "slopeworks/frames/Com101_Dlg.h"
#include "slopeworks/frames/Com106.h"

namespace {

constexpr const char* kCaption = "のり枠作成（中心線）";
// Guide 0 while picking, guide 1 once the selection is taken.
constexpr int kGuidePick = 0;
constexpr int kGuideSettings = 1;
// Full-size millimetres of the dialog to metres of the quantity command.
constexpr double kMillimetresPerMetre = 1000.0;

const CDPoint kNoMove(0.0, 0.0);

void PostEnd()
{
    if (CWnd* mainWnd = GetMainWndPtr())
        mainWnd->PostMessage(WM_CAD_END_COMMAND, 0, 0);
}

// Appends the list's entities to target and deletes the list object; a null list adds nothing.
void AppendAndDrop(CMyObList* target, CMyObList* list)
{
    if (list)
        target->AddTailList(list, 1);
}

} // namespace

CCom101::CCom101()
{
    m_bEnPreConv = 1;
    m_bEnAutoSet = 0;
    m_strGuide[kGuidePick].LoadString(IDS_COM101_GUIDE_PICK);
    m_strGuide[kGuideSettings].LoadString(IDS_COM101_GUIDE_SETTINGS);
}

CCom101::~CCom101()
{
    OwnedList picked(m_pPickList);
    m_pPickList = nullptr;
    PointMemFree();
}

void CCom101::GetGuideString(CString& guide)
{
    guide = m_bSelectEntered == 1 ? m_strGuide[kGuideSettings] : m_strGuide[kGuidePick];
}

int CCom101::IsEntryQuiq()
{
    return 0;
}

CString CCom101::GetComCaption()
{
    return kCaption;
}

void CCom101::TakeSelection()
{
    CObjManage* manage = GetManage();
    if (!manage)
        return;
    CDPoint origin(0.0, 0.0);
    OwnedList previous(m_pPickList);
    m_pPickList = manage->MakeGroupFromSnap(&origin);
}

void CCom101::EndWithoutEntry()
{
    OwnedList picked(m_pPickList);
    m_pPickList = nullptr;
    PostEnd();
}

void CCom101::OnCommandChoice()
{
    CObjManage* manage = GetManage();
    if (manage && manage->IsSnaped()) {
        m_bSelectPhase = 0;
        TakeSelection();
        m_bSelectEntered = 1;
        OnEntryStroke();
    } else {
        m_bSelectPhase = 1;
        SetMouseType(kCursorPick);
    }
    m_bEnAutoSet = 0;
    CComBase::OnCommandChoice();
}

void CCom101::SetSelectEnter()
{
    CObjManage* manage = GetManage();
    if (!manage || !manage->IsSnaped())
        return;
    m_bSelectEntered = 1;
    TakeSelection();
    OnEntryStroke();
}

void CCom101::PointMemFree()
{
    OwnedPoints points(m_pPoints);
    m_pPoints = nullptr;
}

CStroke* CCom101::OnEntryStroke()
{
    // 1. Nothing was picked.
    if (m_bSelectEntered == 0 || !m_pPickList) {
        EndWithoutEntry();
        return nullptr;
    }
    // 2. The view, its context and the guide.
    CWnd* view = GetViewPtr();
    if (!view) {
        EndWithoutEntry();
        return nullptr;
    }
    CClientDC dc(view);
    view->SendMessage(WM_CAD_SHOW_GUIDE, (WPARAM)m_strGuide[kGuideSettings].GetString(), 1);

    // 3. The settings.
    CCom101_Dlg dlg;
    dlg.m_dlg2.m_pLTypes = (CLTypeArray*)view->SendMessage(WM_CAD_GET_LTYPES, 0, 0);
    dlg.m_dlg2.m_pLayers = (CLayerActivation*)view->SendMessage(WM_CAD_GET_LAYERS, 0, 0);
    if (dlg.DoModal() != IDOK) {
        EndWithoutEntry();
        return nullptr;
    }

    // 4. Full-size millimetres to paper millimetres.
    const double scale = ViewScaleOrOne(view);
    const double width = dlg.GetWidth() / scale;
    const double hantiSize = dlg.GetHantiSize() / scale;
    const double radius = dlg.GetAncDiameter() / scale / 2.0;
    const double dripOffset = (dlg.GetWidth() / 2.0 + dlg.GetMizukiriHeight()) / scale;
    CCom106::FrameSize = dlg.GetWidth() / kMillimetresPerMetre;
    CCom106::MizukiriSize = dlg.GetMizukiriHeight() / kMillimetresPerMetre;

    // 5. The entry begins; the result is drawn in copy mode.
    CComBase::OnEntryStroke();
    PSETmode(&dc);
    dc.SelectStockObject(WHITE_PEN);

    // 6. The centre lines: polylines only, exact duplicates once.
    OwnedList centreLines;
    {
        OwnedList lines(m_pPickList->TransformIntoLines());
        LineFilter(lines.get());
        DelSameLine(lines.get());
        centreLines.reset(lines->Copy(const_cast<CDPoint*>(&kNoMove)));
    }
    // 7. The drip templates (this turns the near-horizontal lines to run towards larger x).
    OwnedList dripTemplates(MakeMizukiriTemp1(centreLines.get(), dripOffset));
    // 8. The beams.
    OwnedList beams(MakePolyList(centreLines.get(), width));
    centreLines.reset();
    // 9. Their union; null when the user cancelled it.
    OwnedList frame(beams->MakeBoolList(1));
    beams.reset();
    if (!frame) {
        EndWithoutEntry();
        return nullptr;
    }
    // 10. Haunches.
    if (dlg.m_bHanti)
        frame.reset(MakeHantiList(frame.get(), hantiSize, nullptr, 0.0, 0.0));
    // 11. Drip lines inside the openings.
    if (dlg.m_bMizukiri && dripTemplates) {
        OwnedList drips(MakeMizukiriTemp2(dripTemplates.get(), frame.get()));
        if (drips) {
            drips->ChangeProperty(kPropLineType, dlg.GetMizukiriLType());
            AppendAndDrop(frame.get(), drips.release());
        }
    }
    dripTemplates.reset();
    // 12. Anchors and auxiliary anchors.
    if (dlg.m_bAnchor) {
        AppendAndDrop(frame.get(), MakeAnchorMark(m_pPickList, radius, dlg.GetAncLType()));
        if (dlg.GetSubAnc()) {
            CMyObList* subAnchors = MakeSubAnc(m_pPickList, dlg.GetAncLType(), scale);
            if (!subAnchors) {
                MessageBox(view->GetSafeHwnd(), kTooManySubAnc, kCaption, MB_OK | MB_ICONEXCLAMATION);
                EndWithoutEntry();
                return nullptr;
            }
            AppendAndDrop(frame.get(), subAnchors);
        }
    }
    // 13. Grid-point marks.
    OwnedList gridMarks;
    if (dlg.m_bGridMark)
        gridMarks.reset(MakeSkelMark(m_pPickList, dlg.GetGridLType(), dlg.GetGridLayer()));
    // 14. The picked copies are done with.
    {
        OwnedList picked(m_pPickList);
        m_pPickList = nullptr;
    }
    // 15. Groups, registration, drawing.
    CObjManage* manage = GetManage();
    const int group = (manage ? manage->GetMaxGroupID() : 0) + 1;
    frame->SetGroupID(group);
    if (gridMarks) {
        gridMarks->SetGroupID(group + 1);
        AppendAndDrop(frame.get(), gridMarks.release());
    }
    CMyObList* entry = frame.release();
    view->SendMessage(WM_CAD_ADD_LIST, (WPARAM)entry, 0);
    dc.SetBkMode(TRANSPARENT);
    CDPoint offset(0.0, 0.0);
    entry->Draw(&dc, view, &offset, 0, 0);
    OnEntryStrokeAfter();
    delete entry;
    PostEnd();
    return nullptr;
}
