// CCom35, the rebar-mark leader ("複数の矢印線"): the user selects reinforcing bars (polylines and arcs),
// clicks the start of the leg on a bar, then the leg's end and the end of the text segment; the leg is
// intersected with the selected bars, every crossing gets a tip mark, and the rebar text dialog edits the
// texts before the leader goes to the document as one new entity. The command ends after its entry.
#pragma once

#include "commandbase/ComBase.h"

class CLine;
class CMyObList;

constexpr UINT IDS_COM35_GUIDE_SELECT = 33068;
constexpr UINT IDS_COM35_GUIDE_START = 33069;
constexpr UINT IDS_COM35_GUIDE_BEND = 33070;
constexpr UINT IDS_COM35_GUIDE_END = 33092;
constexpr UINT IDS_COM35_GUIDE_TEXT = 33093;

// The three remembered texts of the rebar-mark leaders.
struct IronLeaderTexts {
    CString mainText;
    CString label;
    CString subText;
};
IronLeaderTexts GetRememberedIronTexts();

class CCom35 : public CComBase {
public:
    // Saves the pick switches; the guide texts.
    CCom35();
    // Frees the copied selection and restores the pick switches.
    ~CCom35() override;
    CCom35(const CCom35&) = delete;
    CCom35& operator=(const CCom35&) = delete;

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // Click 1: the start on a bar; click 2: the leg's end; click 3: the text segment's end and the
    // finish. A click while the selection holds no polyline or arc starts over. 0.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // Step 1: the leg from the start follows the pointer; step 2: the text segment from the leg's end.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    CStroke* OnEntryStroke() override;
    // At step 2 the leg once in XOR; the rubber band is forgotten.
    void DrawTemp(CDC* pDC) override;
    // A pre-selected set with a polyline or arc is used as it is; otherwise only polylines and arcs can
    // be picked until the selection is entered.
    void OnCommandChoice() override;
    // The selection is entered: the clicks from now on are the leader's.
    void SetSelectEnter() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    // 1 when the copied selection holds a polyline or an arc.
    int IsSnapedIron();
    // The point on the selected polylines and arcs nearest to p; (0, 0) when there is none.
    virtual CDPoint GetStartIronPoint(CDPoint p);
    // Frees the copied selection.
    void CrearSnapList();
    // The leader's polyline (caller owns): the leg's crossings with the bars, nearest to the start
    // first, then the leg's end and the text segment's end. count: the crossings.
    CLine* MakePulloutIronLine(int& count);

    int* m_pSavedFilter = nullptr;     // the pick switches at construction, int[10]
    CMyObList* m_pIronList = nullptr;  // owned copies of the selection
    CDPoint m_ptStart;
    CDPoint m_ptBend;
    CDPoint m_ptEnd;

protected:
    // Copies the selection when there is none copied yet.
    void TakeSelection();
    // Only polylines and arcs can be picked.
    void PickBarsOnly();
    // The leg (step 1) or the text segment (step 2) once in XOR with the bars' pen.
    void DrawSegment(CDC* pDC, const CDPoint& a, const CDPoint& b);
    // Step 1's move: where the leg follows the pointer to.
    virtual void FollowLeg(CDPoint point);
};
