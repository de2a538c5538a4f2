// The two-sided parallel lines: the selection taken as copies, the pick among them, the copies on both
// sides of every selected entity and their entry as one group.
#include "commands/Com57.h"

#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Stroke.h"
#include "core/entities/Vect.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Window.h"

#include <memory>

// Makes parallel copies of a selection on both sides of each entity. ShowDialog copies the
// selection into m_pGroup, drops the kinds without a parallel and asks for the settings, which are
// static and so outlive the command. The first click picks the nearest of those copies;
// MakeParaList takes the offset from that entity to the pointer and fills m_paraList for the whole
// group, and OnEntryStroke hands the list over once enough input is set.
double CCom57::m_value = 1000.0;
int CCom57::m_tanni = 0;
int CCom57::m_hon = 1;
int CCom57::m_haichi = 0;

namespace {

constexpr const char* kCaption = "平行線（両側）";

// Kinds a parallel cannot be made of: texts, leaders, dimensions, hatches and blocks.
bool HasNoParallel(CStroke* entity)
{
    switch (entity->GetStrokeType()) {
    case kStrokeText:
    case kStrokePullout:
    case kStrokeSize:
    case kStrokeHatch:
    case kStrokeBlock:
        return true;
    // A kind not listed passes as usable, so a new kind that has no parallel must be added above.
    default:
        return false;
    }
}

} // namespace

CCom57::CCom57()
{
    m_bEnPreConv = 1;
    m_bEnAutoSet = 0;
    m_strGuide[0].LoadString(IDS_COM57_GUIDE_SELECT);
    m_strGuide[1].LoadString(IDS_COM57_GUIDE_DIALOG);
    m_strGuide[2].LoadString(IDS_COM57_GUIDE_PICK);
    m_strGuide[3].LoadString(IDS_COM57_GUIDE_SIDE);
    EnterSelectPhase();
}

CCom57::~CCom57()
{
    // m_pPicked is one of the copies.
    m_pPicked = nullptr;
    if (m_pGroup != nullptr) {
        m_pGroup->DeleteAll();
        delete m_pGroup;
    }
}

void CCom57::OnCommandChoice()
{
    m_bEnAutoSet = 0;
    CObjManage* manage = GetManage();
    // Without a selection the command stays in the select phase entered by the constructor, and
    // SetSelectEnter opens the dialog later.
    if (manage != nullptr && manage->IsSnaped() == 1)
        ShowDialog();
}

void CCom57::SetSelectEnter()
{
    CObjManage* manage = GetManage();
    if (manage != nullptr && manage->IsSnaped() == 1)
        ShowDialog();
}

int CCom57::ShowDialog()
{
    CObjManage* manage = GetManage();
    if (manage == nullptr)
        return 0;
    // A selection taken again replaces the copies of the earlier one.
    m_pPicked = nullptr;
    if (m_pGroup != nullptr) {
        m_pGroup->DeleteAll();
        delete m_pGroup;
    }
    CDPoint none;
    m_pGroup = manage->MakeGroupFromSnap(&none);
    if (m_pGroup != nullptr) {
        for (POSITION pos = m_pGroup->GetHeadPosition(); pos != nullptr;) {
            // GetNext moves pos on, so the entry's own position is kept for RemoveAt and the walk
            // continues from a position that is still valid.
            POSITION at = pos;
            auto* entity = static_cast<CStroke*>(m_pGroup->GetNext(pos));
            if (entity == nullptr || HasNoParallel(entity)) {
                m_pGroup->RemoveAt(at);
                delete entity;
            }
        }
    }
    // The emptied list is also set to null, because GetGuideString and OnLButtonDown read a null
    // m_pGroup as no selection taken yet. The select phase is left only below, once something
    // usable remains.
    if (m_pGroup == nullptr || m_pGroup->IsEmpty()) {
        AfxMessageBox(kCom57NothingUsable, MB_OK);
        delete m_pGroup;
        m_pGroup = nullptr;
        return 0;
    }
    m_bSelectPhase = 0;
    DispGuideString(m_strGuide[1]);
    if (RunOffsetDialog(kCaption, m_value, m_tanni, m_hon, m_haichi)) {
        CString guide;
        GetGuideString(guide);
        DispGuideString(guide);
    }
    return 0;
}

void CCom57::GetGuideString(CString& guide)
{
    // The tests follow the order of the steps, so the first one not yet done decides the text.
    // After the dialog, m_nCT 0 gives index 2, the pick, and 1 gives index 3, the side.
    if (m_pGroup == nullptr)
        guide = m_strGuide[0];
    else if (!m_bDlgOK)
        guide = m_strGuide[1];
    else if (NoCopyFits(m_haichi))
        guide = kZeroOffsetGuide;
    else
        guide = m_strGuide[(m_nCT + 2) % kGuideCount];
}

CString CCom57::GetComCaption()
{
    return kCaption;
}

DWORD_PTR CCom57::OnLButtonDown(CDC*, CDPoint point)
{
    CWnd* view = GetViewPtr();
    if (CStroke::GetViewInfo(view) == nullptr)
        return 0;
    ReSetEnough();
    if (m_nCT == 0) {
        if (m_pGroup == nullptr)
            return 0;
        CStroke* nearest = nullptr;
        double nearestDist = 0.0;
        for (POSITION pos = m_pGroup->GetHeadPosition(); pos != nullptr;) {
            auto* entity = static_cast<CStroke*>(m_pGroup->GetNext(pos));
            int found = 0, inSegment = 0, index = 0;
            double dist = 0.0;
            CVect segment;
            entity->GetOnlineNear(&point, found, dist, inSegment, &segment, index);
            // The first entity found is taken at whatever distance, since nearestDist starts at 0
            // and no distance would be below it. On a tie the earlier entity stays.
            if (found && (nearest == nullptr || dist < nearestDist)) {
                nearest = entity;
                nearestDist = dist;
            }
        }
        if (nearest == nullptr)
            return 0;
        BeginSide(nearest, &point);
        return (DWORD_PTR)nearest;
    }
    return EnterOnClick(view);
}

int CCom57::MakeParaList(CStroke* src, CDPoint* p)
{
    // Cleared before the checks, so a call with missing input leaves an empty list and not the
    // copies of an earlier pointer position.
    m_paraList.DeleteAll();
    if (src == nullptr || p == nullptr || m_pGroup == nullptr)
        return 1;
    // The distance is measured once, from src, and applied to every entity, so the group keeps one
    // common spacing. A count of 2 with three entities gives up to 2 x 3 x 2 = 12 copies.
    const double d = DistanceToPointer(src, p);
    const int count = CopyCount(d, m_hon, m_haichi);
    CDPoint none;
    for (int i = 1; i <= count; ++i) {
        const double distance = CopyDistance(i, count, d, m_haichi);
        for (POSITION pos = m_pGroup->GetHeadPosition(); pos != nullptr;) {
            auto* entity = static_cast<CStroke*>(m_pGroup->GetNext(pos));
            // A distance of 50 gives one copy at 50 and one at -50, each computed from the
            // unchanged entity and not from the previous copy.
            for (double signedDistance : {distance, -distance}) {
                if (CStroke* copy = entity->Copy(&none)) {
                    copy->MakePara(entity, nullptr, nullptr, &signedDistance);
                    m_paraList.AddTail(copy);
                }
            }
        }
    }
    return 1;
}

CStroke* CCom57::OnEntryStroke()
{
    CWnd* view = GetViewPtr();
    if (view == nullptr)
        return nullptr;
    CClientDC dc(view);
    if (!m_bDlgOK)
        return nullptr;
    ErasePreview(&dc);
    delete m_pNearSeg;
    m_pNearSeg = nullptr;
    if (m_pGroup == nullptr)
        return nullptr;
    CComBase::OnEntryStroke();
    // With nothing to enter, the enough state is taken back and no end is posted, so the command
    // goes on.
    if (m_paraList.IsEmpty()) {
        ReSetEnough();
        return nullptr;
    }
    // Copies without enough input mean the command is being left: they are dropped and its end is
    // posted, which lets this method return before the message is handled.
    if (!GetEnough()) {
        m_paraList.DeleteAll();
        if (CWnd* mainWnd = GetMainWndPtr())
            mainWnd->PostMessage(WM_CAD_END_COMMAND, 0, 0);
        return nullptr;
    }
    HandOverCopies(&dc, view);
    if (CObjManage* manage = GetManage())
        manage->ResetSnapAll(1);
    return OnEntryStrokeAfter();
}
