// CObjManage, the entities of one drawing document: the stroke list, the deleted list kept for undo, the
// region list of the entities in the view window, and the operation counters behind undo and redo.
#pragma once

#include "core/entities/MyObList.h"
#include "platform/base/Object.h"
#include "platform/base/Types.h"

#include <vector>

class CArchive;
class CCombo1Info;
class CDC;
class CDPoint;
class CLayerActivation;
class CLine;
class CLTypeArray;
class CStroke;
class CVect;
class CWnd;

class CObjManage : public CObject {
    ZV_DECLARE_SERIAL(CObjManage)
public:
    CObjManage();
    // Deletes every entity of the stroke list, then of the deleted list.
    ~CObjManage() override;
    CObjManage(const CObjManage&) = delete;
    CObjManage& operator=(const CObjManage&) = delete;

    static int nMaxUndoTimes;   // undo depth shared by all documents (10)
    static double printBai;     // print magnification kept for the host (1.0)
    // The highest operation number an entity stamp can hold.
    static constexpr int kMaxOpStamp = 0xFFFF;

    // ---- Lists and flags ------------------------------------------------------------------------
    CMyObList* GetStrokeList() { return &m_strokeList; }
    CMyObList* GetRgnList() { return &m_rgnList; }
    CMyObList* GetDeleteList() { return &m_deleteList; }
    int CanClose();
    void SetCanClose(int flag);
    void SetStop(int flag);
    // The document record: the list record of the stroke list. Loading appends to it.
    void Serialize(CArchive& ar) override;
    // Draws the region list (straight through while printing); what the list's Draw returns.
    int Draw(CDC* dc, CWnd* view, CDPoint* offset);
    // Rebuilds the region list; 0 when done, 1 when not done or abandoned. A call made while a rebuild
    // pumps messages does nothing and gives 1: the rebuild under way walks on to the entities appended
    // meanwhile (they join the stroke list's tail).
    int SetWndRgnList(CVect* window, CLayerActivation* layers, CWnd* view);
    CMyObList* MakeClipList(CLine* polygon);
    // Marks the line types the document uses; ids outside the table are reset to -1.
    void UsedLineType(CLTypeArray* types);

    // ---- Adding and deleting --------------------------------------------------------------------
    // op 0 means the current operation + 1. The manager owns s from now on.
    POSITION AddTail(CStroke* s, int op);
    // The entities of list belong to the manager; the caller deletes only the list object.
    void AddTailList(CMyObList* list, int op);
    // Deletes the selected entities as one operation.
    void EraseSnapedStroke(int redraw, int advance, int keepSel);
    // Closes the current operation.
    void CountOneUp();

    // ---- Undo and redo ------------------------------------------------------------------------
    int GetSubOpCount() const;
    int CanUndo() const;
    int CanRedo() const;
    // Undo and redo move entities between the lists; the host moves the counters afterwards.
    int OnUndo();
    int OnRedo();
    // Frees deleted entities that can no longer come back.
    void DelUpperCount();
    void ResetDelCount(int op);
    void ClearUndoList();
    void SetMaxUndoTimes(int n);
    // The view's document is marked modified for n > 0 and clean otherwise.
    void SetModifiedFlag(int n);
    void SetUndoCount(int n) { m_nUndoCount = n; }
    int GetUndoCount() const { return m_nUndoCount; }
    void SetOpCount(int n) { m_nOpCount = n; }
    int GetOpCount() const { return m_nOpCount; }
    int GetUndoFloor() const { return m_nUndoFloor; }
    int AddUndoCount() { return ++m_nUndoCount; }
    int AddOpCount() { return ++m_nOpCount; }
    int SubUndoCount();
    int SubOpCount();

    // ---- Selection and picking (ObjManageSelection.cpp) -----------------------------------------
    // An entity's snap level is 0 when it is not selected and n when selection step n took it.
    void SetSnapLev(int lev) { m_nSnapLev = lev; }
    int GetSnapLev() const { return m_nSnapLev; }
    // Each selects, at level lev, the unselected entities of the stroke list on a usable layer that the
    // fence crosses / that lie in the rectangle or polygon by the region test with mode; with filter 1
    // only those whose class allows picking. Each one is drawn highlighted on dc at once. The result is
    // the number selected by this call; 0 without a view.
    int SetSnapArrow(CDC* dc, int lev, CVect* fence, int filter);
    int SetSnapRect(CDC* dc, int lev, CVect* rect, int mode, int filter);
    int SetSnapPolygon(CDC* dc, int lev, CLine* polygon, int mode, int filter);
    int IsSnaped();
    // redraw 1 invalidates in the view the area of the entities that lose their selection.
    void ResetSnapAll(int redraw);
    // Clears the entities of level m_nSnapLev and steps back one level.
    void ResetSnapOnece(int redraw);
    // Clears the entities of one StrokeType (invert 0) or of every other type (invert non-zero).
    void ResetSnapByType(UINT type, int invert, int redraw);
    // The entity of the region list nearest to p, null when none (or without a view or p). dist is
    // 0 for a text or hatch whose outline holds p (nearest is then left alone), kFarDistance when
    // nothing was found. typeMask, when given, holds one switch per StrokeType 0..11.
    CStroke* GetSnapedStroke(CDPoint* p, CDPoint& nearest, double& dist, int includeSelected, int filterMode,
                             int* typeMask);
    // Replaces p by the point the rule (mode 2 division, mode 3 distance, else the nearest point)
    // gives on the nearest entity of the region list; 1 when one was found.
    int GetOnlinePoint(CDPoint* p, CCombo1Info* rule);
    // Replaces p by the nearest defining point of the region list's entities; 1 when one was found.
    int GetOldPoint(CDPoint* p);
    int GetMaxGroupID();
    // Renumbers the positive group ids 1, 2, 3, ... in their order, without gaps.
    void TidyGroupID();
    // Copies of the selected entities moved by minus d, in document order, in a new list with its
    // bounding box; the caller owns the list and the copies.
    CMyObList* MakeGroupFromSnap(CDPoint* d);

    int m_nSnapLev = 0;   // selection level given to entities picked next

private:
    int GetMaxUndoTimes() const { return nMaxUndoTimes; }
    // Before the first change of a new operation made while operations are undone: the undone
    // additions are freed and stale deleting stamps of restored entities cleared, so that the reused
    // operation number brings back nothing of the old operations.
    void DropUndoneOperations();
    // Keeps the next operation number within the 16-bit stamps by renumbering the kept history.
    void KeepOpInRange();
    // Takes off the deleted list the entries for which drop(entity) is true and every null entry, in
    // one walk from the head, then takes them off the region list and deletes them. drop may change
    // the entries it keeps.
    template <typename Drop>
    void FreeDeletedIf(Drop drop);
    // Moves the entities of the stroke list whose stamp (adding or deleting operation) equals op to the
    // tail of the deleted list, in list order, and off the region list; true when any moved.
    bool MoveToDeleted(int (CStroke::*stamp)() const, int op);
    // Takes the given entities off the region list in one pass.
    void DropFromRegion(const std::vector<CStroke*>& gone);
    // Frees an entry of the stroke list on which the drawing loop gave up (null, or a layer outside
    // 0..255); null entries of the stroke list are dropped on the way.
    void DeleteDamagedEntry(CStroke* damaged);
    void InvalidateView(const CRect& first, const CRect& second);
    // The walk of the three area selections; hit(entity) is the region or crossing test.
    template <typename Hit>
    int SelectWhere(CDC* dc, int lev, int filter, Hit hit);
    // Sets level 0 on the entities for which clear(entity) is true, with the area of those selected at
    // areaLevel (every selected one for 0) invalidated when redraw is 1.
    template <typename Clear>
    void ClearSnapWhere(int redraw, int areaLevel, Clear clear);

    CMyObList m_strokeList;
    CMyObList m_deleteList;
    CMyObList m_rgnList;
    bool m_bRebuildingRegion = false;
    int m_nUndoFloor = 0;
    int m_nOpCount = 0;
    int m_nUndoCount = 0;
};
