// CCom06, the tangent line of two circles: the user picks two circles or arcs, the common tangent
// nearest the pointer follows it, and a click adds that tangent as a two-point line from its touching
// point on the first circle to the one on the second.
#pragma once

#include "commandbase/ComBase.h"
#include "core/entities/Vect.h"

class CArc;

// The host strings of the guide texts: first circle, second circle, the tangent to take.
constexpr UINT IDS_COM06_GUIDE_FIRST = 33008;
constexpr UINT IDS_COM06_GUIDE_SECOND = 33009;
constexpr UINT IDS_COM06_GUIDE_CHOOSE = 33010;

// Two circles have at most four common tangents.
constexpr int kMaxTangents = 4;

class CCom06 : public CComBase {
public:
    // The input cursor, paper-point handlers, the three guide texts.
    CCom06();

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // Picks the first and the second circle, then takes the tangent shown. The circle picked, 1 for
    // the entry, 0 when the click did nothing.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // Once both circles are picked, the tangent nearest the pointer as a rubber band.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // Adds the chosen tangent to the document as a new line (null is returned: the document holds it).
    CStroke* OnEntryStroke() override;
    // The base's choice, then the view's selection is cleared.
    void OnCommandChoice() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    // The common tangents of the two circles into m_vTangent, packed from element 0; their number.
    int MakeVect();
    // The tangent of the sign pair: a 1 outer, -1 crossing between the circles; b which of the two.
    // v runs from the touching point on the first circle to the one on the second. 1 when it exists.
    int GetSessen(CVect* v, int a, int b);
    // The index of the tangent nearest p (the first of equally near ones); 0 when there is none.
    int SelectNear(CDPoint* p);

    int m_nTangents = 0;
    int m_nChosen = 0;
    CArc* m_pCircle1 = nullptr;   // the picked entities; the document's
    CArc* m_pCircle2 = nullptr;
    CVect m_vTangent[kMaxTangents];

private:
    // Redraws the picked circles normally and forgets them.
    void ReleaseCircles(CDC* pDC, CWnd* view);
};
