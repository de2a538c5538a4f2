// CCom29, the rebar-mark leader with a perpendicular leg ("複数の矢印線（直交）"): as CCom35, but the
// first click picks the bar, and the leg then starts at the foot of the pointer on that bar (on an arc:
// where the line from its centre through the pointer meets it).
#pragma once

#include "commands/Com35.h"

constexpr UINT IDS_COM29_GUIDE_SELECT = 33055;
constexpr UINT IDS_COM29_GUIDE_START = 33056;
constexpr UINT IDS_COM29_GUIDE_BEND = 33057;

class CCom29 : public CCom35 {
public:
    CCom29();
    // Frees the picked bar too.
    ~CCom29() override;

    using CCom35::OnLButtonDown;
    using CCom35::OnMouseMove;
    // Click 1 picks the bar; the later clicks as CCom35.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    // The leg's start for pointer p on the picked bar: the perpendicular foot on a segment; on an arc the
    // point in p's direction from the centre, else in the opposite direction, else the nearer end point.
    // (0, 0) without a picked bar.
    CDPoint GetStartIronPoint(CDPoint p) override;
    // The selected polyline or arc nearest to p: an arc as its copy, a polyline as the segment the
    // nearest point lies on. Null when there is none (caller owns).
    CStroke* GetStartIron(CDPoint p);

    CStroke* m_pStartIron = nullptr;   // owned: the picked bar

protected:
    void FollowLeg(CDPoint point) override;
};
