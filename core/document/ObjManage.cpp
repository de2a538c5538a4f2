// The document object manager: its lists, operation stamps, undo and redo, the document record,
// drawing and the rebuild of the region list.
#include "core/document/ObjManage.h"

#include "core/draw/DrawModes.h"
#include "core/entities/ListRecord.h"
#include "core/entities/Stroke.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "core/hostlink/HostProtocol.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/Layer.h"
#include "core/linetypes/LayerActivation.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

ZV_IMPLEMENT_SERIAL(CObjManage, CObject, 1)

int CObjManage::nMaxUndoTimes = 10;
double CObjManage::printBai = 1.0;

namespace {

constexpr int kMaxMessagesPerEntity = 64;

CStroke* StrokeAt(CMyObList& list, POSITION pos)
{
    return static_cast<CStroke*>(list.GetAt(pos));
}

// Which undo stamp of an entity a walk compares: its adding or its deleting operation.
using StampOf = int (CStroke::*)() const;

// Takes off list, in one walk from the head, the entries (null ones too) for which take(entry) is
// true; the entities among them come back in list order.
template <typename Take>
std::vector<CStroke*> TakeEntries(CMyObList& list, Take take)
{
    std::vector<CStroke*> taken;
    POSITION pos = list.GetHeadPosition();
    while (pos != nullptr) {
        POSITION here = pos;
        CStroke* entity = StrokeAt(list, here);
        list.GetNext(pos);
        if (!take(entity))
            continue;
        list.RemoveAt(here);
        if (entity != nullptr)
            taken.push_back(entity);
    }
    return taken;
}

// Takes off list, in list order, the entities whose stamp equals op; null entries stay where they are.
std::vector<CStroke*> TakeStamped(CMyObList& list, StampOf stamp, int op)
{
    return TakeEntries(list, [&](CStroke* entity) { return entity != nullptr && (entity->*stamp)() == op; });
}

// Takes entity off list when it is there (the region list refers to entities it does not own).
void RemoveFrom(CMyObList& list, CObject* entity)
{
    POSITION pos = list.Find(entity);
    if (pos != nullptr)
        list.RemoveAt(pos);
}

// Marks the line type at id in use when id names an entry of the table.
void MarkInUse(CLTypeArray* types, int id)
{
    if (id < 0 || id >= types->GetSize())
        return;
    auto* type = static_cast<CLineType2*>(types->GetAt(id));
    if (type != nullptr)
        type->m_inUse = 1;
}

// Deletes the entities a failed load appended to list, the last first, down to the count it had before.
void DeleteAppended(CMyObList& list, int countBefore)
{
    while (list.GetCount() > countBefore)
        delete list.RemoveTail();
}

}  // namespace

template <typename Drop>
void CObjManage::FreeDeletedIf(Drop drop)
{
    const std::vector<CStroke*> doomed =
        TakeEntries(m_deleteList, [&](CStroke* entity) { return entity == nullptr || drop(*entity); });
    DropFromRegion(doomed);
    for (CStroke* entity : doomed)
        delete entity;
}

CObjManage::CObjManage() = default;

CObjManage::~CObjManage()
{
    m_rgnList.RemoveAll();
    m_strokeList.DeleteAll();
    m_deleteList.DeleteAll();
}

int CObjManage::CanClose()
{
    return m_rgnList.CanClose();
}

void CObjManage::SetCanClose(int flag)
{
    m_rgnList.SetCanClose(flag);
}

void CObjManage::SetStop(int flag)
{
    m_rgnList.SetStop(flag);
}

void CObjManage::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        m_strokeList.Serialize(ar);
        return;
    }
    // The list record, read element by element: only entities may join the document, so an element of
    // any other class (or null) is refused before it is made, and the record as a whole with it; an
    // element naming an entity of this record again (a back-reference where a new object belongs) would
    // have the document own it twice and is refused as well. The elements join the list as they are read
    // (a document holds up to millions), and a refused record takes them all off again.
    const int countBefore = m_strokeList.GetCount();
    const CListRecordScope listRecord(ar);
    try {
        const DWORD count = ar.ReadCount();
        // A new object cannot be in the list yet; only a back-reference can name an element twice. The
        // record's elements are looked up from the first back-reference on, which good files never hold.
        std::unordered_set<const CObject*> elements;
        bool lookUp = false;
        for (DWORD i = 0; i < count; ++i) {
            const DWORD mapped = ar.GetMapCount();
            CObject* object = ar.ReadObject(RUNTIME_CLASS(CStroke));
            if (object == nullptr)
                throw CArchiveException(CArchiveException::badClass);
            if (!lookUp && ar.GetMapCount() == mapped) {
                lookUp = true;
                POSITION pos = m_strokeList.GetTailPosition();
                for (int k = m_strokeList.GetCount(); k > countBefore; --k)
                    elements.insert(m_strokeList.GetPrev(pos));
            }
            if (lookUp && !elements.insert(object).second)
                throw CArchiveException(CArchiveException::badIndex);
            m_strokeList.AddTail(object);
        }
    } catch (...) {
        DeleteAppended(m_strokeList, countBefore);
        throw;
    }
}

int CObjManage::Draw(CDC* dc, CWnd* view, CDPoint* offset)
{
    if (dc == nullptr)
        return 1;
    m_rgnList.SetStop(dc->IsPrinting() ? 0 : 1);
    int result = m_rgnList.Draw(dc, view, offset, kDrawNormal, 0);
    // The filling pass may have given up on the entry before the drawing loop started.
    if (CStroke* damaged = m_rgnList.GetDamagedEntry())
        DeleteDamagedEntry(damaged);
    return result;
}

void CObjManage::DeleteDamagedEntry(CStroke* damaged)
{
    // The drawing loop gave up on an entry that breaks the list invariant and emptied the region list;
    // the document owns the entry, so it is taken out and freed here rather than left to be met again.
    POSITION pos = m_strokeList.GetHeadPosition();
    while (pos != nullptr) {
        POSITION here = pos;
        CStroke* entity = StrokeAt(m_strokeList, here);
        m_strokeList.GetNext(pos);
        if (entity == nullptr) {
            m_strokeList.RemoveAt(here);
            continue;
        }
        if (entity != damaged)
            continue;
        // Checked again: the list's record of the entry may be older than this drawing.
        int layer = entity->GetProperty(kPropLayer);
        if (layer < 0 || layer >= kLayerCount) {
            m_strokeList.RemoveAt(here);
            RemoveFrom(m_rgnList, entity);
            delete entity;
        }
        return;
    }
}

int CObjManage::SetWndRgnList(CVect* window, CLayerActivation* layers, CWnd* view)
{
    if (view == nullptr)
        view = GetViewPtr();
    if (view == nullptr)
        return 1;
    if (!view->IsKindOf(RUNTIME_CLASS(CView)) || m_rgnList.IsDrawing() || m_bRebuildingRegion)
        return 1;
    struct Rebuilding {
        bool& flag;
        explicit Rebuilding(bool& f) : flag(f) { flag = true; }
        ~Rebuilding() { flag = false; }
    } rebuilding(m_bRebuildingRegion);

    m_rgnList.RemoveAll();
    HWND viewHandle = view->GetSafeHwnd();
    try {
        POSITION pos = m_strokeList.GetHeadPosition();
        while (pos != nullptr) {
            auto* entity = static_cast<CStroke*>(m_strokeList.GetNext(pos));
            int layer = entity != nullptr ? entity->GetProperty(kPropLayer) : -1;
            if (layer < 0 || layer >= kLayerCount) {
                m_rgnList.RemoveAll();
                return 1;
            }
            if (layers != nullptr) {
                if (entity->GetStrokeType() == kStrokeBase) {
                    m_rgnList.RemoveAll();
                    return 1;
                }
                if (layers->IsVisible(layer) || layers->GetActive() == layer) {
                    if (window == nullptr) {
                        m_rgnList.AddTail(entity);
                    } else {
                        CVect box = entity->GetMinMax();
                        if (!box.IsRectOuter(window))
                            m_rgnList.AddTail(entity);
                    }
                }
            } else {
                m_rgnList.AddTail(entity);
            }
            if (window == nullptr)
                continue;
            // Keep the user's input alive while a large drawing is scanned.
            // A bounded number per entity: a handler that keeps posting cannot hold the rebuild forever.
            MSG msg;
            for (int taken = 0; taken < kMaxMessagesPerEntity && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
                 taken++) {
                TranslateMessage(&msg);
                if (msg.message == WM_CLOSE || msg.message == WM_COMMAND) {
                    // Put the request back so that it still reaches its window after the rebuild.
                    PostMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
                    return 1;
                }
                if (msg.message == WM_QUIT) {
                    PostQuitMessage((int)msg.wParam);
                    return 1;
                }
                if (msg.message == WM_PAINT && msg.hwnd == viewHandle) {
                    m_rgnList.RemoveAll();
                    return 1;
                }
                if (msg.message == WM_MOUSEMOVE && msg.hwnd == viewHandle)
                    continue;
                DispatchMessage(&msg);
            }
        }
    } catch (const CFileException&) {
    }
    return 0;
}

CMyObList* CObjManage::MakeClipList(CLine* polygon)
{
    return m_strokeList.MakeClipList(polygon, nullptr, 0, 100);
}

void CObjManage::UsedLineType(CLTypeArray* types)
{
    if (types == nullptr)
        return;
    const int size = types->GetSize();
    for (int i = 0; i < size; i++) {
        auto* type = static_cast<CLineType2*>(types->GetAt(i));
        if (type != nullptr)
            type->m_inUse = 0;
    }
    POSITION pos = m_strokeList.GetHeadPosition();
    while (pos != nullptr) {
        auto* entity = static_cast<CStroke*>(m_strokeList.GetNext(pos));
        if (entity == nullptr)
            continue;
        int lineType = entity->GetProperty(kPropLineType);
        if (lineType < -1 || lineType >= size) {
            entity->SetProperty(kPropLineType, -1);
            lineType = -1;
        }
        MarkInUse(types, lineType);
        UINT kind = entity->GetStrokeType();
        if (kind == kStrokePullout || kind == kStrokeSize) {
            int second = entity->Get2ndProperty(kPropLineType);
            if (second > size - 1)
                entity->Set2ndProperty(kPropLineType, -1);
            else if (second > 0)
                MarkInUse(types, second);
        }
    }
    CWnd* view = GetViewPtr();
    if (view == nullptr)
        return;
    int dimLineType = static_cast<int>(view->SendMessage(WM_CAD_GET_DIM_LTYPE));
    if (dimLineType != -1)
        MarkInUse(types, dimLineType);
    int dimLineType2 = static_cast<int>(view->SendMessage(WM_CAD_GET_DIM_LTYPE2));
    if (dimLineType2 != -1)
        MarkInUse(types, dimLineType2);
    auto* layers = reinterpret_cast<CLayerActivation*>(view->SendMessage(WM_CAD_GET_LAYERS));
    if (layers == nullptr)
        return;
    // A dependent id outside the table names no line type; it is skipped rather than raising.
    for (int i = 0; i < layers->GetCount(); i++) {
        CLayer* layer = layers->GetLayer(i);
        if (layer != nullptr)
            MarkInUse(types, layer->GetDependLinetypeId());
    }
}

POSITION CObjManage::AddTail(CStroke* s, int op)
{
    if (s == nullptr)
        return nullptr;
    DropUndoneOperations();
    if (op == 0) {
        KeepOpInRange();
        op = GetSubOpCount() + 1;
    }
    s->SetAddID(op);
    m_rgnList.AddTail(s);
    return m_strokeList.AddTail(s);
}

void CObjManage::AddTailList(CMyObList* list, int op)
{
    if (list == nullptr)
        return;
    DropUndoneOperations();
    if (op == 0) {
        KeepOpInRange();
        op = GetSubOpCount() + 1;
    }
    POSITION pos = list->GetHeadPosition();
    while (pos != nullptr) {
        auto* entity = static_cast<CStroke*>(list->GetNext(pos));
        if (entity == nullptr)
            continue;
        entity->SetAddID(op);
        m_strokeList.AddTail(entity);
    }
    CWnd* view = GetViewPtr();
    if (view != nullptr)
        view->SendMessage(WM_CAD_LIST_ADDED);
}

void CObjManage::EraseSnapedStroke(int redraw, int advance, int keepSel)
{
    CRect area;
    if (redraw == 1)
        area = m_strokeList.GetInvalidateArea(kAreaSelected, 0);

    int deleted = 0;
    int index = 0;
    int stamp = 0;
    POSITION pos = m_strokeList.GetHeadPosition();
    while (pos != nullptr) {
        POSITION here = pos;
        auto* entity = static_cast<CStroke*>(m_strokeList.GetNext(pos));
        if (entity != nullptr && entity->GetSnap() != 0) {
            if (deleted == 0) {
                DropUndoneOperations();
                DelUpperCount();
                KeepOpInRange();
                stamp = GetSubOpCount() + 1;
            }
            entity->SetSnap(keepSel == 1 ? 1 : 0);
            entity->SetDelID(stamp);
            entity->SetIndex(index);
            m_strokeList.RemoveAt(here);
            m_deleteList.AddTail(entity);
            deleted++;
        }
        index++;
    }

    CWnd* view = GetViewPtr();
    if (redraw == 1 && view != nullptr) {
        m_rgnList.SetStop(0);
        view->InvalidateRect(&area, TRUE);
        m_rgnList.SetStop(1);
    }
    m_nSnapLev = 0;
    if (deleted > 0 && advance == 1)
        m_nOpCount++;
}

void CObjManage::CountOneUp()
{
    KeepOpInRange();
    m_nOpCount = GetSubOpCount() + 1;
    m_nUndoCount = 0;
    SetModifiedFlag(GetSubOpCount());
}

int CObjManage::GetSubOpCount() const
{
    int current = m_nOpCount - m_nUndoCount;
    return current > 0 ? current : 0;
}

int CObjManage::CanUndo() const
{
    if (m_nUndoCount >= GetMaxUndoTimes())
        return 0;
    return GetSubOpCount() != m_nUndoFloor ? 1 : 0;
}

int CObjManage::CanRedo() const
{
    return m_nUndoCount != 0 ? 1 : 0;
}

int CObjManage::OnUndo()
{
    const int current = GetSubOpCount();
    if (current == 0)
        return 0;
    int moved = 0;

    CRect added = m_strokeList.GetInvalidateArea(kAreaAddedBy, current);
    if (MoveToDeleted(&CStroke::GetAddID, current))
        moved = 1;

    CRect deleted = m_deleteList.GetInvalidateArea(kAreaDeletedBy, current);
    // The entities of one deletion come in rising index order: the walk to each place goes on from
    // the last insertion instead of starting at the head.
    POSITION cursor = nullptr;
    int cursorIndex = 0;
    for (CStroke* entity : TakeStamped(m_deleteList, &CStroke::GetDelID, current)) {
        const int target = entity->GetIndex();
        POSITION at = nullptr;
        if (cursor != nullptr && target >= cursorIndex) {
            at = cursor;
            for (int i = cursorIndex; i < target && at != nullptr; i++)
                m_strokeList.GetNext(at);
        } else {
            at = m_strokeList.FindIndex(target);
        }
        if (at != nullptr) {
            cursor = m_strokeList.InsertBefore(at, entity);
            cursorIndex = target;
        } else {
            m_strokeList.AddTail(entity);
            cursor = nullptr;
        }
        moved = 1;
    }

    InvalidateView(added, deleted);
    SetModifiedFlag(current - 1);
    return moved;
}

int CObjManage::OnRedo()
{
    if (m_nUndoCount == 0)
        return 0;
    const int current = GetSubOpCount();
    const int redone = current + 1;
    int moved = 0;

    CRect deleted = m_strokeList.GetInvalidateArea(kAreaDeletedBy, redone);
    if (MoveToDeleted(&CStroke::GetDelID, redone))
        moved = 1;

    CRect added = m_deleteList.GetInvalidateArea(kAreaAddedBy, redone);
    for (CStroke* entity : TakeStamped(m_deleteList, &CStroke::GetAddID, redone)) {
        m_strokeList.AddTail(entity);
        moved = 1;
    }

    InvalidateView(deleted, added);
    SetModifiedFlag(current + 1);
    return moved;
}

void CObjManage::DelUpperCount()
{
    const int current = GetSubOpCount();
    const int horizon = std::max(m_nUndoFloor, current - GetMaxUndoTimes());
    FreeDeletedIf([&](CStroke& entity) {
        const int added = entity.GetAddID();
        const int deleted = entity.GetDelID();
        // Entities deleted earlier in the operation still open (nothing undone, stamp c + 1) stay as
        // well, so that a second deletion in one entry keeps the first one undoable.
        const bool keep = (added <= 0 && deleted <= 0) ||
                          (added <= current && deleted <= current && deleted >= horizon) ||
                          (m_nUndoCount == 0 && added <= current + 1 && deleted == current + 1);
        return !keep;
    });
}

void CObjManage::ResetDelCount(int op)
{
    POSITION pos = m_strokeList.GetHeadPosition();
    while (pos != nullptr) {
        auto* entity = static_cast<CStroke*>(m_strokeList.GetNext(pos));
        if (entity != nullptr && entity->GetAddID() == op)
            entity->SetDelID(0);
    }
}

void CObjManage::ClearUndoList()
{
    m_nOpCount = 0;
    m_nUndoCount = 0;
    POSITION pos = m_strokeList.GetHeadPosition();
    while (pos != nullptr) {
        auto* entity = static_cast<CStroke*>(m_strokeList.GetNext(pos));
        if (entity != nullptr) {
            entity->SetAddID(0);
            entity->SetDelID(0);
        }
    }
    FreeDeletedIf([](CStroke&) { return true; });
}

void CObjManage::SetMaxUndoTimes(int n)
{
    m_nUndoFloor = std::max(m_nUndoFloor, m_nOpCount - nMaxUndoTimes);
    nMaxUndoTimes = n;
}

void CObjManage::SetModifiedFlag(int n)
{
    CWnd* view = GetViewPtr();
    if (view == nullptr || !view->IsKindOf(RUNTIME_CLASS(CView)))
        return;
    CDocument* document = static_cast<CView*>(view)->GetDocument();
    if (document != nullptr)
        document->SetModifiedFlag(n > 0 ? TRUE : FALSE);
}

int CObjManage::SubUndoCount()
{
    if (m_nUndoCount <= 0)
        return 0;
    return --m_nUndoCount;
}

int CObjManage::SubOpCount()
{
    if (m_nOpCount <= 0)
        return 0;
    return --m_nOpCount;
}

void CObjManage::DropUndoneOperations()
{
    if (m_nUndoCount <= 0)
        return;
    const int current = GetSubOpCount();
    FreeDeletedIf([current](CStroke& entity) { return entity.GetAddID() > current; });
    POSITION pos = m_strokeList.GetHeadPosition();
    while (pos != nullptr) {
        auto* entity = static_cast<CStroke*>(m_strokeList.GetNext(pos));
        if (entity != nullptr && entity->GetDelID() > current)
            entity->SetDelID(0);
    }
}

void CObjManage::KeepOpInRange()
{
    const int current = GetSubOpCount();
    if (current + 1 <= kMaxOpStamp && m_nOpCount <= kMaxOpStamp)
        return;
    // Operations at or below the shift can no longer be undone; they become operation 0. Without a
    // usable horizon the whole history is given up.
    int shift = std::max(m_nUndoFloor, current - GetMaxUndoTimes());
    if (shift <= 0 || shift > current)
        shift = current;

    FreeDeletedIf([shift](CStroke& entity) {
        if (entity.GetDelID() <= shift)
            return true;
        entity.SetDelID(entity.GetDelID() - shift);
        entity.SetAddID(entity.GetAddID() > shift ? entity.GetAddID() - shift : 0);
        return false;
    });
    POSITION pos = m_strokeList.GetHeadPosition();
    while (pos != nullptr) {
        auto* entity = static_cast<CStroke*>(m_strokeList.GetNext(pos));
        if (entity == nullptr)
            continue;
        entity->SetAddID(entity->GetAddID() > shift ? entity->GetAddID() - shift : 0);
        entity->SetDelID(entity->GetDelID() > shift ? entity->GetDelID() - shift : 0);
    }
    m_nOpCount = std::max(0, m_nOpCount - shift);
    m_nUndoFloor = std::max(0, m_nUndoFloor - shift);
}

bool CObjManage::MoveToDeleted(int (CStroke::*stamp)() const, int op)
{
    std::vector<CStroke*> left = TakeStamped(m_strokeList, stamp, op);
    for (CStroke* entity : left)
        m_deleteList.AddTail(entity);
    DropFromRegion(left);
    return !left.empty();
}

void CObjManage::DropFromRegion(const std::vector<CStroke*>& gone)
{
    if (gone.empty() || m_rgnList.IsEmpty())
        return;
    const std::unordered_set<const CStroke*> goneSet(gone.begin(), gone.end());
    TakeEntries(m_rgnList, [&](const CStroke* entry) { return goneSet.count(entry) != 0; });
}

void CObjManage::InvalidateView(const CRect& first, const CRect& second)
{
    CWnd* view = GetViewPtr();
    if (view == nullptr)
        return;
    CRect area;
    if (!first.IsRectNull() && !second.IsRectNull())
        area.UnionRect(&first, &second);
    else if (!first.IsRectNull())
        area = first;
    else if (!second.IsRectNull())
        area = second;
    else
        return;
    view->InvalidateRect(&area, TRUE);
}
