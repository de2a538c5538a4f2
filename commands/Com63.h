// CCom63, the slope hachures: the user picks the top line of a slope and then its bottom line; along
// the top line, at a spacing that follows the local height of the slope, hachures run perpendicular
// to the top line down to the bottom line: a wedge of three cross strokes near the top and a tail. The
// strokes go to the document as one new group, and the command ends.
#pragma once

#include "commandbase/ComBase.h"

class CMyObList;

// The host strings of the guide texts: the top line, the bottom line.
constexpr UINT IDS_COM63_GUIDE_TOP = 61447;
constexpr UINT IDS_COM63_GUIDE_BOTTOM = 61448;

// The message for a top-line pick that is no polyline.
constexpr const char* kCom63TopNotPolyline = "法肩の線には折れ線を指示してください";

class CCom63 : public CComBase {
public:
    // Device-point handlers; no line picked yet.
    CCom63();
    CCom63(const CCom63&) = delete;
    CCom63& operator=(const CCom63&) = delete;
    // Frees the hachures of a preview that was never entered.
    ~CCom63() override;

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // First click: the top line (a polyline, selected ones too); second: the bottom line (selected
    // ones skipped), which finishes the command. The entity picked, 0 for a click that picks nothing.
    DWORD_PTR OnLButtonDown(CDC* pDC, CPoint point) override;
    // At step 1 the hachures towards the polyline under the pointer, drawn as a rubber band.
    void OnMouseMove(CDC* pDC, CPoint point) override;
    // Hands the hachures of the last preview to the document as one group; always null.
    CStroke* OnEntryStroke() override;
    // Starts with nothing selected.
    void OnCommandChoice() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    CStroke* m_pTopLine = nullptr;      // the top line (the document's)
    CStroke* m_pBottomLine = nullptr;   // the bottom line (the document's)
    CMyObList* m_pList = nullptr;       // the hachure strokes of the current preview, owned until entered
    double m_dPitch = 0.0;              // the step to the next hachure, from the last one made
    double m_dPitchRate = 0.75;         // spacing as a fraction of the hachure length
    double m_dHeadGap = 0.5;            // millimetres from the top line to the first cross stroke

protected:
    // Appends one hachure from the top point to the bottom point to m_pList; the step to the next one
    // (5.0 and nothing added for a hachure longer than 100 mm).
    virtual double AddKeba(CDPoint* top, CDPoint* bottom);
    // Rebuilds m_pList for the current top and bottom lines.
    void MakeKebaShapes();
    // The spacing wanted at a point of the top line's segment: the local height times m_dPitchRate,
    // at least 1.0.
    double PreNextDt(int segment, CDPoint at);
    // The hachure direction at a point of the top line's segment: its left normal, near a vertex the
    // mean with the neighbouring segment's normal.
    double GetKebaAngle(int segment, CDPoint at);

private:
    // The polyline under p (paper millimetres), types 0 and 1 only, skipping disabled layers.
    CStroke* PickLine(CDPoint p, int includeSelected);
    // The bottom line's crossing nearest to at on the 200 mm probe through at in direction angle.
    bool ProbeBottom(CDPoint at, double angle, CDPoint& hit);
    void DrawList(CDC* dc, int mode);
};
