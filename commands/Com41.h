// CCom41, the linear dimension with its dimension line along the x axis: two measured points, the
// position of the dimension line, then any number of division clicks that split the dimensions into a
// chain. CCom42 and CCom43 differ only in where the dimension line goes (SetSizeLinePosition).
#pragma once

#include "commands/DimensionCommand.h"

class CMyObList;
class CSizeLine;
class CViewInfo;

// The host strings of the guide texts: first point, second point, dimension line, division.
constexpr UINT IDS_COM41_GUIDE_FIRST = 33081;
constexpr int kCom41GuideCount = 4;

class CCom41 : public CDimensionListCommand {
public:
    CCom41();

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // First point, second point (ignored on the first), the dimension line, then divisions. The list.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // The rubber line, the dimension following the pointer, or the extension line of the division.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // With the dimension line placed: a copy of the chain goes to the document. Otherwise everything
    // built is dropped. Null.
    CStroke* OnEntryStroke() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    CDPoint m_ptFoot;               // the foot of the division pointer on the last dimension line
    CDPoint m_ptDivide;             // the pointer of the division preview

protected:
    // Places the dimension line of d through at from its measured points.
    virtual void SetSizeLinePosition(CSizeLine* d, CDPoint at);
    // The dimension of the chain a division click at p splits: the first whose dimension line holds
    // the foot of p, else the one with the end nearest to its foot; null for an empty list or when a
    // foot falls exactly on an end.
    CSizeLine* SearchDividedSizeLine(CDPoint* p);
    // The last dimension of the list; null without one.
    CSizeLine* LastDimension() const;

private:
    // Takes off whatever the preview shows now (the rubber line, the dimension, the chain and the
    // division's extension line); nothing is shown afterwards.
    void ErasePreview(CDC* dc);
    // The division's extension line from m_ptFoot to m_ptDivide, with the rubber-band pen.
    void DrawDivideLine(CDC* dc, CViewInfo* vi);
    bool m_bListShown = false;       // the chain's preview is on screen
};
