// CCom104, "１個所へ端点移動": the user spans a rectangle over the ends of several lines, and every
// vertex inside it moves to the average of those vertices, so that the lines meet in one point. The
// command drives a rectangle pick of its own (entities with a vertex inside, those vertices flagged),
// replaces the picked entities by moved copies as one operation, and stays for the next rectangle.
#pragma once

#include "commandbase/ComBase.h"

class CMyObList;
class CSnapStrokeRect;

// The host's guide text.
constexpr UINT IDS_COM104_GUIDE = 33131;

class CCom104 : public CComBase {
public:
    CCom104();
    // Deletes the pick command and the copies it still holds.
    ~CCom104() override;
    CCom104(const CCom104&) = delete;
    CCom104& operator=(const CCom104&) = delete;

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // The corners of the rectangle, given to the pick command; the copies taken once it selected.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // The rubber-band rectangle of the pick command.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // With a selection: the flagged vertices gathered and the selection replaced; the command stays.
    CStroke* OnEntryStroke() override;
    void OnCommandChoice() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    CSnapStrokeRect* m_pPick = nullptr;   // the rectangle pick of the cycle (owned)
    CMyObList* m_pGroup = nullptr;        // copies of the selected entities (owned until handed over)

    // Every flagged vertex of the copies' polylines moved to their average; the average (0, 0 when no
    // vertex is flagged).
    CDPoint MovePoint();

private:
    void DropGroup();
};
