// CCom54, the perpendicular lines: the user picks a base entity, answers the settings dialog, selects
// the lines to reach to (or takes the two lengths), and chooses the start and end positions along the
// base; a row of lines perpendicular to the base at a fixed pitch goes to the document as one new
// group, and the command ends.
#pragma once

#include "commandbase/ComBase.h"
#include "core/entities/Vect.h"

class CCom54Dlg;
class CMyObList;

// The host strings of the guide texts: the pick, the dialog, the start, the end.
constexpr UINT IDS_COM54_GUIDE_FIRST = 33111;
constexpr UINT IDS_COM54_GUIDE_LAST = 33115;

// The most perpendiculars one row holds, however small the pitch.
constexpr int kMaxCrossLines = 100000;

class CCom54 : public CComBase {
public:
    CCom54();
    CCom54(const CCom54&) = delete;
    CCom54& operator=(const CCom54&) = delete;
    // Frees the preview, the targets and the base line, and closes the value box.
    ~CCom54() override;

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    CStroke* OnEntryStroke() override;
    void OnCommandChoice() override;
    // A typed start position: a length along the base line in paper millimetres.
    void OnInputParam(double x) override;
    // The selection of the lines to reach to is complete.
    void SetSelectEnter() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    // The settings to the dialog, with the labels that say on which side each length lies.
    void SetDlgData(CCom54Dlg* dlg);
    // The dialog's values to the settings.
    void GetDlgData(CCom54Dlg* dlg);
    // Builds the perpendiculars from m_ptStart to p into a new list, replacing list and its lines.
    void MakeCrossLineScan(CDPoint* p, CMyObList*& list);

    // The settings kept between uses.
    static int m_bKotei;      // 1: the lines reach to the selected lines; 0: they have the two lengths
    static double m_pitch;
    static double m_length1;  // the first side: above or left of the base
    static double m_length2;  // the second side: below or right
    static int m_tanni;       // unit of the three values

    CMyObList* m_pTargets = nullptr;   // copies of the lines to reach to (owned)
    CMyObList* m_pPreview = nullptr;   // the perpendiculars previewed (owned until handed over)
    CDPoint m_ptStart;                 // the start position on the base line
    CDPoint m_ptEnd;                   // the final click
    CVect m_vNearSeg;                  // the segment of the base line nearest the pick
    int m_bFlip = 0;                   // 1 exchanges the sides of the two lengths
    CStroke* m_pBase = nullptr;        // the picked document entity (not owned)

private:
    // The pick of the base entity and the dialog.
    DWORD_PTR PickBase(CDC* pDC, CDPoint point, CWnd* view);
    // The start and end positions take point input from now on.
    void StartPositionInput();
    // Draws the preview on dc by the rubber-band state, rebuilding it for p.
    void DrawPreview(CDC* pDC, CDPoint* p);
    // Takes the preview off the screen (XOR) and frees it.
    void DropPreview(CDC* pDC);
    void HideSizeInput();
    // One perpendicular at length l along the base, or null when the run ends there or the line is
    // dropped; ended is set when the base has no point at l.
    CStroke* MakeCrossLine(double l, double len1, double len2, bool& ended);
};
