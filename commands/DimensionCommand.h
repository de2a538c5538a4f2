// What the dimension commands share: their guide texts, the pick of the measured entity, the rubber-band
// preview of the list they build, and the entry that hands the list to the view.
#pragma once

#include "commandbase/ComBase.h"
#include "core/geometry/DPoint.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <functional>

class CDC;
class CMyObList;
class CStroke;
class CWnd;

// Loads count guide texts from the host strings first, first + 1, ... into guides.
void LoadDimensionGuides(CString* guides, UINT first, int count);
// The guide text of step; an empty text for a step past the ten a command keeps.
CString DimensionGuideAt(const CString* guides, int step);

// Whether both coordinates are numbers: a point that is not gives no geometry.
bool IsFinitePoint(const CDPoint& p);

// The entity of the document nearest to click (selected ones included, no filters) when it is of
// strokeType; null otherwise or without a document.
CStroke* PickDimensionedEntity(CComBase& command, CDPoint click, UINT strokeType);

// Draws every entity of list at its own place in draw mode (1 rubber band, 0 normal).
void DrawDimensionList(CDC* dc, CWnd* view, CMyObList* list, int mode);
// Takes the list's preview off (XOR) when moveStat says it is drawn; nothing is drawn afterwards.
void EraseDimensionList(CDC* dc, CMyObList* list, int& moveStat);
// One move of a list preview: the drawn one comes off; unless moveStat asks only for that, update
// changes the list for the pointer and the list is drawn again.
void MoveDimensionList(CDC* dc, CMyObList* list, int& moveStat, const std::function<void()>& update);

// The click that completes a dimension: XOR mode, enough input, the step counter at step, and the
// finish asked of the view (which may enter the dimension before this returns). The click's result:
// list as it was handed in, whatever the entry did with it meanwhile.
DWORD_PTR CompleteDimensionClick(CComBase& command, CDC* dc, CMyObList* list, int step);

// Deletes list with its entities; null afterwards.
void DropDimensionList(CMyObList*& list);
// In place of list (deleted with its entities): a new list holding dimension alone.
void StartDimensionList(CMyObList*& list, CStroke* dimension);

// The entry of a list command. erase takes off the preview (the context is in XOR mode); then the
// base entry runs. Without enough input, or without a view, the list is deleted with its entities.
// Otherwise the list (or, with handCopy, a new copy of it) goes to the view and is drawn for good, the
// entry is closed, and the list object is deleted (with its entities when a copy went). Null.
CStroke* EnterDimensionList(CComBase& command, CMyObList*& list, bool handCopy,
                            const std::function<void(CDC*)>& erase);

// The base of the dimension commands: automatic entry and converted input points on, and one guide text a
// step loaded from the host strings firstGuide, firstGuide + 1, ...
class CDimensionCommand : public CComBase {
public:
    // The guide text of the current step; an empty text past the ten a command keeps.
    void GetGuideString(CString& guide) override;

protected:
    CDimensionCommand(UINT firstGuide, int guideCount);
};

// A dimension command that builds its dimensions in a list of its own until the entry hands them over.
class CDimensionListCommand : public CDimensionCommand {
public:
    // Deletes a remaining list with its entities: a list still held was never handed over.
    ~CDimensionListCommand() override;

    CMyObList* m_pList = nullptr;   // owned: the dimensions under construction

protected:
    using CDimensionCommand::CDimensionCommand;
};
