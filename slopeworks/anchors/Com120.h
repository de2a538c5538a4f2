// CCom120, the anchor management drawing "アンカー管理図": the process-wide anchor data (grid, types,
// settings and the first tab of the anchor dialog) in its exported statics, which live as long as the
// library, and the two drawing tables it places: the 規格一覧表 of one tier and the type
// summary.
#pragma once

#include "commandbase/ComBase.h"
#include "core/geometry/DPoint.h"
#include "slopeworks/anchors/AncArray.h"
#include "slopeworks/anchors/AncSettei.h"
#include "slopeworks/anchors/AncTypeArray.h"

class CMyObList;
class CObArray;

// The host strings of the guide texts: the dialog, placing a tier table, placing the type table.
constexpr UINT IDS_COM120_GUIDE_DIALOG = 61449;
constexpr UINT IDS_COM120_GUIDE_HYOU = 61455;
constexpr UINT IDS_COM120_GUIDE_TYPE_HYOU = 61456;

class CCom120 : public CComBase {
public:
    CCom120();
    CCom120(const CCom120&) = delete;
    CCom120& operator=(const CCom120&) = delete;
    // Deletes the tables still waiting, with their entities.
    ~CCom120() override;

    // The dialog pass: the anchor dialog, then the tables of the tab it was accepted on hang on the cursor
    // one after the other.
    void OnCommandChoice() override;
    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // The table on the cursor follows it (XOR), its top-left corner at the point.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // Places the table on the cursor at the point; after the last one the dialog opens again.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // Hands the placed table to the document as one new group, or drops it when the placing was broken off.
    CStroke* OnEntryStroke() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    // "アンカー工規格一覧表" of tier dan from m_anchor and the switches of m_ancSettei: a new list the
    // caller owns, empty when the tier has no anchor to output (Com120AncHyou.cpp).
    CMyObList* MakeAncHyouList(int dan);
    // "アンカータイプ別集計表" of m_ancType in its order: a new list the caller owns, empty for no types
    // (Com120AncTypeHyou.cpp).
    CMyObList* MakeAncTypeHyouList();

    static CAncArray m_anchor;
    static CAncTypeArray m_ancType;
    static CAncSettei m_ancSettei;
    static int dlgNo;

    CObArray* m_pHyouList;   // CMyObList* per table of the pass; null once handed over
    CDPoint m_ptOffset;      // minus the point of the last placing click
};
