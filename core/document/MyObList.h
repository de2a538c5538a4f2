// CMyObList, the one list type of the drawing model: an ordered list of entity pointers that refers to
// its entities and deletes them only when told to (DeleteAll).
#pragma once

#include "platform/Collections.h"

class CDPArray;
class CLine;
class CProgressDlg;
class CStringArray;
class CStroke;
class CVect;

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
};
