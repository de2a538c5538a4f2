// CCom23, the rotate command: a centre click, a click for the reference direction, then a click (or a
// typed direction in degrees) for the new direction; the selection is replaced by its rotated copy,
// which becomes the selection for the next rotation. The value box shows the current direction.
#pragma once

#include "commands/Com21.h"

constexpr UINT IDS_COM23_GUIDE_SELECT = 33044;
constexpr UINT IDS_COM23_GUIDE_CENTRE = 33045;
constexpr UINT IDS_COM23_GUIDE_REFERENCE = 33046;
constexpr UINT IDS_COM23_GUIDE_DIRECTION = 33047;

// The distance from the centre of the point a typed direction stands for.
constexpr double kTypedDirectionRadius = 100.0;

class CCom23 : public CCom21 {
public:
    CCom23();
    // Destroys the value box.

    using CCom21::OnLButtonDown;
    using CCom21::OnMouseMove;
    // First click: the centre. Second: the reference direction (a click on the centre is ignored, 0).
    // Third: the new direction, and the rotation is entered.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // The line to the reference point, then the rotated selection with both direction lines.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // With enough input: the selection replaced by the rotated entities, selected at level 1; one
    // operation. Null.
    CStroke* OnEntryStroke() override;
    // As the copy command, then the value box "角度".
    void OnCommandChoice() override;
    // A typed direction in degrees: a click at kTypedDirectionRadius from the centre that way.
    void OnInputParam(double value) override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    CDPoint m_ptRef;         // the click that gives the reference direction
    CDPoint m_ptDir;         // the current direction point
    double m_dAngle = 0.0;   // radians: the direction of m_ptDir less that of m_ptRef, from the centre

protected:
    // The centre and reference clicks shared with the rotate copy; 1 when the click was one of them
    // (its result is in result).
    int TakeCentreOrReference(CDC* pDC, CDPoint point, DWORD_PTR& result);
    // The direction preview by the rubber-band protocol (the value box shows the direction first).
    void DirectionRubberBand(CDC* pDC, CDPoint point);
    void DrawDirection(CDC* pDC, CWnd* view, int withReference);
    void RecalcAngle();
    void ShowValueBox(int show);
    // The direction click: the preview comes off and the rotation by the direction of point goes to
    // the document (the entry completes before this returns).
    void EnterDirection(CDC* pDC, CDPoint point);
};
