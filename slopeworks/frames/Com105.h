// CCom105, "のり枠の数量設定": counts a selection from a slope-frame drawing in its dialog (grid-point,
// anchor and auxiliary-anchor marks, the frame-length balloons as rows), registers the chosen values
// into the frame quantity input of the quantity table command, replaces the selected balloons by copies
// with the edited labels and lengths, and places a frame-length table with a click when asked.
#pragma once

#include "commandbase/ComBase.h"
#include "core/geometry/DPoint.h"

class CMyObList;

class CCom105 : public CComBase {
public:
    CCom105();
    CCom105(const CCom105&) = delete;
    CCom105& operator=(const CCom105&) = delete;
    // Ended before the table was placed: the entry is completed as without a table.
    ~CCom105() override;

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    void OnCommandChoice() override;
    void SetSelectEnter() override;
    CStroke* OnEntryStroke() override;
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    // The frame-length tables over the accepted dialog (a CCom105_Dlg2); new lists the caller owns.
    virtual CMyObList* MakingFrameTable(void* dlg);
    virtual CMyObList* MakingFrameTable_MultiCols(void* dlg);
    CMyObList* MakingFrameTable_One(void* dlg, int rowsPerTable, int tableIndex);

    CMyObList* m_pTable = nullptr;
    CDPoint m_ptOffset;
    CDPoint m_ptCursor;

private:
    void DialogStep();
    void PlacementStep();
    void DeleteTable();
};
