// The independent plate placement: the part chosen in the parts library, the plate dialog, the grid
// of plates inside the range (rectangles in the preview, the part itself at the build), the direction
// click and the hand-over of the plates.
#include "slopeworks/frames/Com107.h"

#include "commandbase/LoadPart.h"
#include "core/document/ObjManage.h"
#include "core/draw/DrawFunctions.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/geometry/Angles.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "slopeworks/frames/Com107_Dlg.h"
#include "platform/gdi/Dc.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cmath>

CString CCom107::cPathName = "独立板\\Kke\\";
double CCom107::fMagnification = 1.0;

namespace {

// The rubber-band state of the direction step before its first move.
constexpr int kDirectionNotStarted = -1;

} // namespace

CCom107::CCom107()
{
    for (int i = 0; i < 7; ++i)
        m_strGuide[i].LoadString(IDS_COM107_GUIDE_FIRST + (UINT)i);
}

CCom107::~CCom107()
{
    DropList(m_pParts);
    DropList(m_pPartsEdge);
}

void CCom107::DropList(CMyObList*& list)
{
    DeleteListAndEntities(list);
}

void CCom107::EndCommand()
{
    if (CWnd* mainWnd = GetMainWndPtr())
        mainWnd->PostMessage(WM_CAD_END_COMMAND, 0, 0);
}

void CCom107::OnCommandChoice()
{
    if (CObjManage* manage = GetManage())
        manage->ResetSnapAll(1);
    CComBase::OnCommandChoice();
}

void CCom107::GetGuideString(CString& guide)
{
    guide = m_strGuide[m_nCT < 5 ? m_nCT : 5];
}

CString CCom107::GetComCaption()
{
    return "独立板の配置";
}

void CCom107::SetTempData(double angle, CDPoint offset)
{
    MakeBlock(angle, offset, 1, 0);
}

void CCom107::DrawTemp(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    XORmode(pDC);
    CWnd* view = GetViewPtr();
    if (m_nCT > 1)
        Symbol(pDC, CStroke::GetViewInfo(view), &m_ptSymbol);
    if (m_pTemp != nullptr) {
        m_dPartAngle = 0.0;
        SetTempData(m_dAngle, CDPoint(0.0, 0.0));
        CDPoint none(0.0, 0.0);
        m_pTemp->Draw(pDC, view, &none, kDrawRubber, 0);
    }
}

void CCom107::DrawPlates(CDC* pDC, double turn)
{
    m_dPartAngle = turn;
    SetTempData(m_dAngle, CDPoint(0.0, 0.0));
    if (m_pTemp != nullptr && pDC != nullptr) {
        XORmode(pDC);
        CDPoint none(0.0, 0.0);
        m_pTemp->Draw(pDC, GetViewPtr(), &none, kDrawRubber, 0);
    }
}

void CCom107::DrawDirection(CDC* pDC)
{
    CViewInfo* vi = CStroke::GetViewInfo(GetViewPtr());
    if (pDC == nullptr || vi == nullptr)
        return;
    XORmode(pDC);
    MyLine(pDC, vi, &m_ptOrigin, &m_ptDir);
}

DWORD_PTR CCom107::OnLButtonDown(CDC* pDC, CDPoint point)
{
    switch (m_nCT) {
    case 2:
        ReSetEnough();
        TakePlate(pDC, point);
        return 0;
    case 5:
        ReSetEnough();
        m_dPartAngle = MyAtan(&m_ptOrigin, &point) - m_dAngle;
        m_nCT = 6;
        SetEnough();
        if (CWnd* view = GetViewPtr())
            view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_FINISH, 0), 0);
        return 0;
    default:
        // The base point and the drags are the range frame command's.
        return CCom102::OnLButtonDown(pDC, point);
    }
}

void CCom107::TakePlate(CDC* pDC, CDPoint point)
{
    if (m_pEdge == nullptr)
        return;
    TakeEdge(point);

    CWnd* view = GetViewPtr();
    CLoadPart parts(nullptr, kCom107PartsTitle, kCom107PartsExt, cPathName);
    parts.SetScale(fMagnification);
    if (parts.DoModal() != IDOK) {
        OnEntryStroke();
        return;
    }
    DispGuideString(m_strGuide[6]);
    CCom107_Dlg plate(view);
    // The part's name: the path's last component.
    const CString& path = parts.m_strPath;
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    plate.m_strName = path.Mid(slash + 1);
    if (plate.DoModal() != IDOK) {
        OnEntryStroke();
        return;
    }
    m_nCT = 4;
    cPathName = parts.GetSelectFilePath(-1);
    fMagnification = parts.GetScale();
    const double scale = ViewScaleOrOne(view);
    m_dPitchV = Com107PitchH() / scale;
    m_dPitchH = Com107PitchV() / scale;
    DropList(m_pParts);
    DropList(m_pPartsEdge);
    // A part file that cannot be read throws through to the host, which ends the command.
    m_pParts = parts.CreateParts(view);
    m_pPartsEdge = CreatePartsEdge(m_pParts);
    StartPreview(pDC);
}

void CCom107::OnMouseMove(CDC* pDC, CDPoint point)
{
    if (m_nCT != 5) {
        // The edge highlight and the drags are the range frame command's; the plates' turn stays 0.
        if (m_nCT == 4)
            m_dPartAngle = 0.0;
        CCom102::OnMouseMove(pDC, point);
        return;
    }
    const double turnNow = MyAtan(&m_ptOrigin, &point) - m_dAngle;
    switch (m_nMoveStat) {
    case kDirectionNotStarted:
        m_nMoveStat = kMoveNothingDrawn;
        break;
    case kMoveNothingDrawn:
        DrawPlates(pDC, turnNow);
        m_ptDir = point;
        DrawDirection(pDC);
        m_nMoveStat = kMoveDrawn;
        break;
    case kMoveDrawn:
        DrawPlates(pDC, MyAtan(&m_ptOrigin, &m_ptDir) - m_dAngle);
        DrawDirection(pDC);
        m_ptDir = point;
        DrawPlates(pDC, turnNow);
        DrawDirection(pDC);
        break;
    default:
        DrawPlates(pDC, MyAtan(&m_ptOrigin, &m_ptDir) - m_dAngle);
        DrawDirection(pDC);
        break;
    }
}

CStroke* CCom107::OnEntryStroke()
{
    // CComBase's entry resets the step and the rubber-band state: both are read first.
    const int step = m_nCT;
    const int moveStat = m_nMoveStat;
    CWnd* view = GetViewPtr();
    CObjManage* manage = GetManage();
    if (view == nullptr || manage == nullptr) {
        CComBase::OnEntryStroke();
        EndCommand();
        return nullptr;
    }
    CClientDC dc(view);
    dc.SetBkMode(TRANSPARENT);
    CComBase::OnEntryStroke();
    XORmode(&dc);
    CDPoint none(0.0, 0.0);
    auto restoreRange = [&] {
        PSETmode(&dc);
        if (m_pRange != nullptr)
            m_pRange->Draw(&dc, view, &none, kDrawNormal, 0);
    };
    if (!GetEnough() || (step != 4 && step != 5 && step != 6)) {
        DrawTemp(&dc);
        restoreRange();
        EndCommand();
        return nullptr;
    }
    if (step == 4) {
        // The preview is settled: on to the direction of the plates.
        if (m_dlgMove.m_hWnd != nullptr)
            m_dlgMove.DestroyWindow();
        m_nMoveStat = kDirectionNotStarted;
        m_nCT = 5;
        m_bEnAutoSet = 1;
        MoveShiftOrign(&m_ptOrigin);
        return nullptr;
    }
    // The previews come off: the one at turn 0 and, when the direction was shown, the turned one with
    // its line.
    const double turn = step == 6 ? m_dPartAngle : 0.0;
    DrawPlates(&dc, 0.0);
    if (moveStat == kMoveDrawn) {
        DrawPlates(&dc, MyAtan(&m_ptOrigin, &m_ptDir) - m_dAngle);
        DrawDirection(&dc);
    }
    Symbol(&dc, CStroke::GetViewInfo(view), &m_ptOrigin);

    const int group = manage->GetMaxGroupID() + 1;
    m_dPartAngle = turn;
    if (!MakeBlock(m_dAngle, none, 0, group)) {
        AfxMessageBox(kCom107TooLarge, MB_OK);
        restoreRange();
        EndCommand();
        return nullptr;
    }
    PSETmode(&dc);
    m_pTemp->Draw(&dc, view, &none, kDrawNormal, 0);
    restoreRange();
    // No grid point inside the range: nothing is handed over and no undo step is made.
    if (!m_pTemp->IsEmpty()) {
        // The document takes the plates; the list object stays this side's.
        CMyObList* plates = m_pTemp;
        m_pTemp = nullptr;
        view->SendMessage(WM_CAD_ADD_LIST, (WPARAM)plates, 0);
        delete plates;
        OnEntryStrokeAfter();
    }
    EndCommand();
    return nullptr;
}

// The grid lines of one direction in the order the plates are laid: those below the start outwards
// first, then the start and those above it.
std::vector<double> CCom107::PlateOrder(const std::vector<GridLine>& lines)
{
    std::vector<double> order;
    order.reserve(lines.size());
    for (int walk : {-1, 1}) {
        for (const auto& line : lines) {
            if (line.walk == walk)
                order.push_back(line.at);
        }
    }
    return order;
}

CMyObList* CCom107::CreatePartsEdge(CMyObList* list)
{
    if (list == nullptr)
        return nullptr;
    auto* edge = new CMyObList;
    if (list->IsEmpty())
        return edge;
    list->SetMinMax();
    CDPoint low, high;
    list->GetMinMax(&low, &high);
    auto* rectangle = new CLine;
    rectangle->AddPt(low.x, low.y);
    rectangle->AddPt(high.x, low.y);
    rectangle->AddPt(high.x, high.y);
    rectangle->AddPt(low.x, high.y);
    rectangle->AddPt(low.x, low.y);
    edge->AddTail(rectangle);
    return edge;
}

bool CCom107::MakeBlock(double angle, CDPoint offset, int preview, int group)
{
    CDPoint p = m_ptOrigin + offset;
    if (m_pTemp != nullptr)
        m_pTemp->DeleteAll();
    else
        m_pTemp = new CMyObList;
    // The preview is drawn whole while the mouse moves: no messages are taken in between.
    m_pTemp->SetStop(0);
    CMyObList* source = preview == 1 ? m_pPartsEdge : m_pParts;
    if (m_pEdge == nullptr || source == nullptr)
        return true;
    CDPoint none(0.0, 0.0);
    auto* outline = static_cast<CLine*>(m_pEdge->Copy(&none));
    outline->Rot(&p, -angle);
    const CVect box = outline->GetMinMax();
    bool tooMany = false;
    const std::vector<double> rows = PlateOrder(GridLines(p.y, m_dPitchH, box.start.y, box.end.y, tooMany));
    const std::vector<double> columns = PlateOrder(GridLines(p.x, m_dPitchV, box.start.x, box.end.x, tooMany));
    // Every grid point is tested, so their number is bounded as the range frame's marks are.
    if (tooMany || (double)rows.size() * (double)columns.size() > (double)kMaxFrameMarks) {
        delete outline;
        return false;
    }
    CMyObList* plate = source->Copy(&none);
    if (m_dPartAngle != 0.0)
        plate->Rot(&none, m_dPartAngle);
    for (double v : rows) {
        for (double u : columns) {
            CDPoint at(u, v);
            if (outline->PolyRgn(&at) != 1)
                continue;
            if (preview == 0)
                plate->SetGroupID(group++);
            // A copy's offset moves the entities by its opposite.
            CDPoint to(-u, -v);
            m_pTemp->AddTailList(plate->Copy(&to), 1);
        }
    }
    if (preview == 1 && m_pParts != nullptr) {
        CDPoint to(-p.x, -p.y);
        CMyObList* real = m_pParts->Copy(&to);
        real->Rot(&p, m_dPartAngle);
        m_pTemp->AddTailList(real, 1);
    }
    m_pTemp->Rot(&p, angle);
    delete outline;
    DropList(plate);
    return true;
}
