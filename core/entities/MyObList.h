// CMyObList, the one list type of the drawing model: an ordered list of entity pointers that refers to
// its entities and deletes them only when told to (DeleteAll), with its drawing loop and list record.
#pragma once

#include "core/entities/Vect.h"
#include "platform/base/Collections.h"
#include "platform/base/Types.h"

class CArchive;
class CDC;
class CDPArray;
class CLine;
class CPen;
class CProgressDlg;
class CStringArray;
class CStroke;
class CWnd;

class CMyObList : public CObList {
    ZV_DECLARE_SERIAL(CMyObList)
public:
    CMyObList();
    // Frees the list nodes only; the entities stay alive.
    ~CMyObList() override;

    // Deletes every entity, from the tail, and empties the list. An exception of the class library
    // ends the deletion early and leaves the entities not yet deleted in the list.
    void DeleteAll();
    // Appends the entities of other in its order. With del 1 the list object other is deleted
    // afterwards and its entities belong to this list. A null other adds nothing.
    void AddTailList(CMyObList* other, int del);
    // The head entity, null for an empty list.
    CStroke* GetFirstStroke() const;

    // ---- Flags and the list record ----
    // Writes or reads the list record: a count, then each entity as an object. Storing below version
    // 400 leaves point marks out below 150 and writes balloon leaders as their lines; loading appends.
    void Serialize(CArchive& ar) override;
    void SetStop(int stop) { m_bStop = stop; }
    int CanStop() const { return m_bStop; }
    void SetCanClose(int canClose) { m_bCanClose = canClose; }
    int CanClose() const { return m_bCanClose; }
    static void SetBreak(int brk) { bBreakDraw = brk; }
    int GetRectCount() const { return ViewRectCount; }
    int IsDrawing() const { return m_bDrawing; }

    // ---- Membership and properties, head to tail ----
    int GetTypeCount(UINT type);
    void SetAddID(int id);
    void SetSnapAll(int lev);
    void SetGroupID(int id);
    void ChangeProperty(UINT index, int value);
    void SetProperty(UINT index, int value);
    void ChangeFillcolor(DWORD colour);
    // Every scale becomes f + 0.5 truncated.
    void SetItemPropScale(double f);
    // Zeroes the 256 counters and counts the entities of each layer; an entity whose layer lies outside
    // 0..255 is not counted.
    void CountStrokeEachLayer(int counts[256]);

    // ---- Geometry ----
    void SetMinMax();
    void GetMinMax(CDPoint* min, CDPoint* max);
    void Offset(CDPoint* d, int all);
    void Rot(CDPoint* centre, double angle);
    void Mirror(CVect* axis);
    void Stretch(double sx, double sy, int mode);
    // New lists (caller owns them and their entities).
    CMyObList* Copy(CDPoint* d);
    CMyObList* CopyMagnify(CDPoint f, CDPoint* about, int flag);
    CDPoint GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg, int& index);
    CDPoint GetOldPoint(CDPoint* p, int& index, double& dist);

    // ---- Drawing (mode 0 normal, 1 rubber band, 2 highlight) ----
    // 0 when the loop ended normally or the rectangle preview was drawn; 1 when it did not run or was
    // abandoned (a command or close request, a new paint of the view, a damaged entry).
    int Draw(CDC* dc, CWnd* view, CDPoint* offset, int mode, int preview);
    void Fill(CDC* dc, CWnd* view);
    void DrawOffset(CDC* dc, CWnd* view, CDPoint* offset, int mode);
    void DrawRot(CDC* dc, CWnd* view, CDPoint* centre, double angle);
    void DrawMirror(CDC* dc, CWnd* view, CVect* axis);
    // Selects the view's pen for mode and line type, sets the text colour to it; returns the old pen.
    CPen* SelectPen(CDC* dc, CWnd* view, int mode, int lineType);
    // Device rectangle to repaint for the entities chosen by cond and value (CStroke::IsAreaKangaeruka).
    CRect GetInvalidateArea(int cond, int value);

    // Preview drawings of lists longer than this draw the bounding rectangle only (200).
    static int ViewRectCount;
    // Set by SetBreak for the host; read by nothing here (0).
    static int bBreakDraw;
    // The leader seam of the list record: asked of every entity of stroke type 6 when storing below
    // version 400. Returns the plain entities that stand for a balloon leader (a new list, the caller's,
    // with its entities) or null to write the entity itself. The leader classes install it; while it
    // is unset every leader is written as it is.
    using BalloonLinesFn = CMyObList* (*)(CStroke* leader);
    static BalloonLinesFn balloonLines;

    // The entry that made the last Draw or Fill give up (null entry or layer outside 0..255), null when
    // none. The list only refers to its entities, so it leaves deleting it to the entity's owner.
    CStroke* GetDamagedEntry() const { return m_pDamaged; }

    CVect m_rectBound;          // bounding box of the entities, paper millimetres
    // 1: Draw pumps messages between entities and may be interrupted. Only the document's list of the
    // view sets it, for the screen: every other list (a block's display copy, a hatch, a command's
    // result or preview) is drawn whole, so that a redraw is interrupted as a whole or not at all.
    int m_bStop = 0;
    int m_bCanClose = 1;        // 0 while a drawing or filling loop runs
    BYTE m_bDrawing = 0;        // 1 while Draw runs on this list
    double m_dListScale = 1.0;  // scale of the contents (block copies)
    double m_dListScale2 = 1.0; // second scale, copied along

    // ---- New lists built from this one. What they return is new and the caller's, with every entity
    // or point in it; the entities of this list stay as they are (but for CorrectStroke and
    // SetAnotherGroupID, which work on this list itself). The progress dialog, when given, is moved from
    // posFrom towards posTo entity by entity and asked for a cancel each time. ----
    // The parts of the entities inside the closed polygon; null when cancelled.
    CMyObList* MakeClipList(CLine* polygon, CProgressDlg* dlg, int posFrom, int posTo);
    // The outline of the closed shapes: mode 1 their union, mode 0 their intersection; null when
    // cancelled or when nothing remains. Shows a progress dialog of its own.
    CMyObList* MakeBoolList(int mode);
    // The line-like entities exploded and joined end to end, then copies of the others; null when there
    // is nothing to join or when cancelled.
    CMyObList* MakeConnectList(CProgressDlg* dlg, int posFrom, int posTo);
    // The crossings of every pair of entities, each point flagged with the entity it was computed on
    // (the low 32 bits of its address); never null.
    CDPArray* MakeCrossPointArray();
    // The crossings of every entity but other with other, flagged likewise; never null.
    CDPArray* MakeCrossPointArray(CStroke* other);
    // Every entity exploded into its lines.
    CMyObList* TransformIntoLines();
    // Every polyline split into two-point polylines with its properties; other entities are left out.
    CMyObList* MakeSeparateLines();
    // Deletes the entities that cannot be repaired (Correct 0) and, with a rectangle, those whose box
    // does not lie inside it (touching counts as inside); returns how many it deleted.
    int CorrectStroke(CVect* rect);
    // Gives each group of more than one entity a fresh id after lastId (and single entities and group 0
    // the group 0), and regroups the list so that each group's entities stand together.
    void SetAnotherGroupID(int lastId);
    // Fills names with the distinct non-empty font names of the entities; returns their number (0 for
    // a null array).
    int ListupUsedFontName(CStringArray* names);
    // Index of the first entry exactly equal to name; -1 when there is none or name is empty.
    int GetFontIndex(CStringArray* names, CString name);

private:
    // 1 when the entry breaks the list invariant (null, or a layer outside 0..255).
    static bool IsDamaged(CStroke* stroke);
    // Empties the list (nodes only) after a damaged entry and remembers the entry.
    void GiveUpOnDamaged(CStroke* stroke);
    // Takes the waiting messages off the queue between two entities; 1 when the drawing must end.
    int PumpMessages(HWND viewWnd, HWND parentWnd);

    CStroke* m_pDamaged = nullptr;
};

// Deletes the list with its entities and sets the pointer to null; a null list is left alone.
void DeleteListAndEntities(CMyObList*& list);
