// CCom101, "のり枠作成（中心線）": the user picks the lines that stand for the centre lines of a slope
// frame and sets the frame in a dialog; every centre line is widened to a beam, the beams are merged
// into one outline (outer boundary and openings), optionally with haunches, drip-concrete lines in the
// openings, anchor marks at the crossings, auxiliary anchors along the near-horizontal spans and
// grid-point marks in a group of their own; all of it goes to the drawing as one list, and the
// command ends. The range frame command builds on its members.
#pragma once

#include "commandbase/ComBase.h"

class CDPArray;
class CLine;
class CMyObList;
class CProgressDlg;

// The most auxiliary anchor marks one build places. A span's marks follow its length, not the input,
// so a handful of lines with huge coordinates could ask for any number of them: past this the build
// is refused and adds nothing. A real frame holds a few thousand at most.
constexpr int kMaxSubAncMarks = 100000;

// The message of the refusal (caption: the command's).
inline constexpr const char* kTooManySubAnc = "補助アンカーの数が多すぎるため、のり枠を作成できません。";

class CCom101 : public CComBase {
public:
    CCom101();
    CCom101(const CCom101&) = delete;
    CCom101& operator=(const CCom101&) = delete;
    // Frees the picked copies and the point array when a way out left them.
    ~CCom101() override;

    CStroke* OnEntryStroke() override;
    void OnCommandChoice() override;
    void SetSelectEnter() override;
    void GetGuideString(CString& guide) override;
    int IsEntryQuiq() override;
    CString GetComCaption() override;

    // ---- The steps of the build; each Make... returns a new list (with its entities) that the caller
    // owns, or null. Input lists are left as they are unless said. ----
    // Removes and deletes every entity that is not a polyline.
    void LineFilter(CMyObList* list);
    // Removes and deletes each polyline for which a later one has the same points in the same order.
    void DelSameLine(CMyObList* list);
    // The closed beam outline of width w around every entity (CreateHari).
    CMyObList* MakePolyList(CMyObList* list, double width);
    // Every polyline with its square corners cut back by size (CreateKado).
    CMyObList* MakeHantiList(CMyObList* list, double size, CLine* reference, double v, double u);
    // The drip templates: a copy of every near-horizontal line offset by d to its left, after the line
    // was turned to run towards larger x (the line in list is reversed then). Null for a null list.
    // Sets CCom106::MizukiriOn.
    CMyObList* MakeMizukiriTemp1(CMyObList* list, double d);
    // The pieces of the drip templates that lie inside an opening of the frame outlines.
    CMyObList* MakeMizukiriTemp2(CMyObList* templates, CMyObList* outlines);
    // Each entity of list cut at its crossings with outlines; c 1 keeps the pieces inside no outline,
    // c 0 those inside one. With a progress dialog set, it runs from a to b; null when cancelled.
    CMyObList* MakeBoolListSpecial(CMyObList* list, CMyObList* outlines, int a, int b, int c);
    // A circle of the radius at every crossing of the list's entities (crossings closer than 0.1 to an
    // earlier one count once), in the line type unless it is -1; null when nothing crosses.
    CMyObList* MakeAnchorMark(CMyObList* list, double radius, int lineType);
    // Dots of radius 0.25 dividing the near-horizontal spans between near-vertical lines at no more
    // than 490 / s; null when they would pass kMaxSubAncMarks.
    CMyObList* MakeSubAnc(CMyObList* list, int lineType, double scale);
    // A circle of radius 2.0 in the line type (-1 too) and layer at every crossing; null when none.
    CMyObList* MakeSkelMark(CMyObList* list, int lineType, int layer);
    // Deletes the point array and its points.
    void PointMemFree();

    // ---- Fields, in the order of the design ----
    CMyObList* m_pPickList = nullptr;   // copies of the picked entities, owned until the build
    CDPArray* m_pPoints = nullptr;      // owned; never filled by this command
    CProgressDlg* m_pProgress = nullptr;   // the range frame command's; reported to when set
    int m_nProgressPos = 0;
    BYTE m_bBusy = 0;                   // 1 while the range frame command builds

protected:
    // Takes copies of the selection as the picked centre lines.
    void TakeSelection();
    // Deletes the picked copies and asks the host to end the command.
    void EndWithoutEntry();
};
