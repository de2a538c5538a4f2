// The drawing of an entity list: the interruptible drawing loop with its message pump, filling, the drag
// previews and the repaint rectangle of chosen entities.
#include "core/entities/MyObList.h"

#include "core/draw/DrawFunctions.h"
#include "core/entities/Stroke.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/base/Exception.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/Window.h"

namespace {

// At most this many messages are taken off the queue between two entities, so that a window that
// keeps asking for paint cannot hold the loop for ever.
constexpr int kMaxMessagesPerStep = 10000;

// Sets m_bDrawing back to 0 on every way out of Draw.
class DrawingFlag {
public:
    explicit DrawingFlag(BYTE& flag) : m_flag(flag) { m_flag = 1; }
    ~DrawingFlag() { m_flag = 0; }
    DrawingFlag(const DrawingFlag&) = delete;
    DrawingFlag& operator=(const DrawingFlag&) = delete;

private:
    BYTE& m_flag;
};

// The outline of a box in a preview: its four corners and the first again, each moved by place, joined
// by four lines in the view's transform.
template <typename Place>
void DrawOutline(CDC* dc, CWnd* view, const CVect& box, Place place)
{
    CDPoint corners[5] = {CDPoint(box.start.x, box.start.y, 0), CDPoint(box.end.x, box.start.y, 0),
                          CDPoint(box.end.x, box.end.y, 0), CDPoint(box.start.x, box.end.y, 0),
                          CDPoint(box.start.x, box.start.y, 0)};
    for (CDPoint& corner : corners)
        place(corner);
    CViewInfo* viewInfo = CStroke::GetViewInfo(view);
    for (int side = 0; side < 4; side++)
        MyLine(dc, viewInfo, &corners[side], &corners[side + 1]);
}

} // namespace

bool CMyObList::IsDamaged(CStroke* stroke)
{
    if (!stroke)
        return true;
    const int layer = stroke->GetProperty(kPropLayer);
    return layer < 0 || layer >= kLayerCount;
}

void CMyObList::GiveUpOnDamaged(CStroke* stroke)
{
    m_pDamaged = stroke;
    RemoveAll();
}

int CMyObList::PumpMessages(HWND viewWnd, HWND parentWnd)
{
    MSG msg{};
    for (int taken = 0; taken < kMaxMessagesPerStep && ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); taken++) {
        ::TranslateMessage(&msg);
        switch (msg.message) {
        case WM_CLOSE:
        case WM_COMMAND:
            // The user's command or close request ends the drawing; it goes back on the queue so that
            // its window still receives it once the drawing has returned.
            ::PostMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
            return 1;
        case WM_QUIT:
            ::PostQuitMessage((int)msg.wParam);
            return 1;
        case WM_PAINT:
            if (msg.hwnd == viewWnd || (parentWnd && msg.hwnd == parentWnd)) {
                // A new paint of the view restarts the drawing: this loop gives up its entities.
                RemoveAll();
                return 1;
            }
            ::DispatchMessage(&msg);
            break;
        default:
            ::DispatchMessage(&msg);
            break;
        }
    }
    return 0;
}

int CMyObList::Draw(CDC* dc, CWnd* view, CDPoint* offset, int mode, int preview)
{
    if (!dc || m_bDrawing == 1)
        return 1;
    DrawingFlag drawing(m_bDrawing);

    if (!dc->GetSafeHdc())
        return 1;
    dc->SelectStockObject(BLACK_PEN);
    dc->SelectStockObject(NULL_BRUSH);

    CDPoint noOffset(0.0, 0.0, 0);
    CDPoint* shift = offset ? offset : &noOffset;

    // Rectangle preview of a long list.
    if (preview == 1 && GetCount() > ViewRectCount) {
        SelectPen(dc, view, kDrawRubber, 0);
        CDPoint low = m_rectBound.start + *shift;
        CDPoint high = m_rectBound.end + *shift;
        MyRect(dc, CStroke::GetViewInfo(view), &low, &high);
        return 0;
    }

    m_pDamaged = nullptr;
    if (mode != kDrawRubber)
        Fill(dc, view);

    m_bCanClose = 0;
    const HWND viewWnd = view ? view->GetSafeHwnd() : nullptr;
    CWnd* parent = view ? view->GetParent() : nullptr;
    const HWND parentWnd = parent ? parent->GetSafeHwnd() : nullptr;
    const INT_PTR count = GetCount();

    try {
        POSITION position = GetHeadPosition();
        for (INT_PTR visited = 0; position && visited < count; visited++) {
            auto* stroke = static_cast<CStroke*>(GetNext(position));
            if (IsDamaged(stroke)) {
                GiveUpOnDamaged(stroke);
                return 1;
            }
            if (mode == kDrawNormal)
                stroke->Draw(dc, view, stroke->GetSnap() != 0 ? kDrawHilight : kDrawNormal, offset, 1);
            else
                stroke->Draw(dc, view, mode, offset, 1);
            if (mode == kDrawNormal && m_bStop == 1 && PumpMessages(viewWnd, parentWnd))
                return 1;
        }
    } catch (...) {
        // An entity that fails while drawing ends the loop as if it had finished.
    }
    m_bCanClose = 1;
    return 0;
}

void CMyObList::Fill(CDC* dc, CWnd* view)
{
    m_pDamaged = nullptr;
    m_bCanClose = 0;
    if (IsEmpty()) {
        m_bCanClose = 1;
        return;
    }
    const INT_PTR count = GetCount();
    try {
        POSITION position = GetHeadPosition();
        for (INT_PTR visited = 0; position && visited < count; visited++) {
            auto* stroke = static_cast<CStroke*>(GetNext(position));
            if (IsDamaged(stroke)) {
                GiveUpOnDamaged(stroke);
                m_bDrawing = 0;
                return;
            }
            stroke->Fill(dc, view);
        }
    } catch (...) {
        // As in Draw: a failing entity ends the loop.
    }
    m_bCanClose = 1;
}

void CMyObList::DrawOffset(CDC* dc, CWnd* view, CDPoint* offset, int mode)
{
    for (POSITION position = GetHeadPosition(); position;) {
        if (auto* stroke = static_cast<CStroke*>(GetNext(position)))
            stroke->Draw(dc, view, stroke->GetSnap() != 0 ? kDrawHilight : mode, offset, 0);
    }
}

void CMyObList::DrawRot(CDC* dc, CWnd* view, CDPoint* centre, double angle)
{
    SelectPen(dc, view, kDrawRubber, 0);
    if (GetCount() <= ViewRectCount) {
        for (POSITION position = GetHeadPosition(); position;) {
            if (auto* stroke = static_cast<CStroke*>(GetNext(position)))
                stroke->DrawRot(dc, view, centre, angle, 0);
        }
        return;
    }
    DrawOutline(dc, view, m_rectBound, [&](CDPoint& corner) { Rotate(corner, angle, centre); });
}

void CMyObList::DrawMirror(CDC* dc, CWnd* view, CVect* axis)
{
    SelectPen(dc, view, kDrawRubber, 0);
    if (GetCount() <= ViewRectCount) {
        for (POSITION position = GetHeadPosition(); position;) {
            if (auto* stroke = static_cast<CStroke*>(GetNext(position)))
                stroke->DrawMirror(dc, view, axis, 0);
        }
        return;
    }
    DrawOutline(dc, view, m_rectBound, [&](CDPoint& corner) {
        if (axis)
            MirrorPoint(axis, corner);
    });
}

CPen* CMyObList::SelectPen(CDC* dc, CWnd* view, int mode, int lineType)
{
    if (!dc || !view)
        return nullptr;
    auto* pen = reinterpret_cast<CPen*>(view->SendMessage(WM_CAD_GET_PEN, (WPARAM)mode, (LPARAM)lineType));
    if (!pen)
        return nullptr;
    CPen* previous = dc->SelectObject(pen);
    LOGPEN logPen{};
    if (pen->GetLogPen(&logPen))
        dc->SetTextColor(logPen.lopnColor);
    return previous;
}

CRect CMyObList::GetInvalidateArea(int cond, int value)
{
    CRect area(0, 0, 0, 0);
    CViewInfo* viewInfo = GetViewPtr() ? CStroke::GetViewInfo(GetViewPtr()) : nullptr;
    if (!viewInfo)
        return area;
    bool started = false;
    for (POSITION position = GetHeadPosition(); position;) {
        auto* stroke = static_cast<CStroke*>(GetNext(position));
        if (!stroke)
            continue;
        if (IsDamaged(stroke))
            return area;
        if (!stroke->IsAreaKangaeruka(cond, value))
            continue;
        CVect box = stroke->GetMinMax();
        CRect device = ClampToDeviceArea(viewInfo->PapToView(&box));
        device.NormalizeRect();
        if (device.Height() == 0)
            device.bottom += 1;
        if (device.Width() == 0)
            device.right += 1;
        if (!started) {
            area = device;
            started = true;
        } else {
            area.UnionRect(&area, &device);
        }
    }
    if (!area.IsRectNull())
        area.InflateRect(2, 2, 3, 3);
    return area;
}
