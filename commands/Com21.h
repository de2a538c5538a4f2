// CCom21, the copy command and the base of the selection transforms: it takes the current selection (or
// waits for one), drags a copy of it from a base click as an XOR preview, and hands a moved copy with
// fresh group ids to the document at every further click.
#pragma once

#include "commandbase/ComBase.h"

class CMyObList;
class CViewInfo;

// The host strings of the copy command's guide texts.
constexpr UINT IDS_COM21_GUIDE_SELECT = 33038;
constexpr UINT IDS_COM21_GUIDE_BASE = 33039;
constexpr UINT IDS_COM21_GUIDE_TO = 33040;

class CCom21 : public CComBase {
public:
    // Paper-point handlers with automatic setting, the copy guide texts.
    CCom21();
    // Frees the dragged copy with its entities.
    ~CCom21() override;
    CCom21(const CCom21&) = delete;
    CCom21& operator=(const CCom21&) = delete;

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // Without a selection: asks for one, 0. First click: the base point and the dragged copy; every
    // further click: one more copy at that click. Returns the dragged copy.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // The drag preview: the line from the base point and the copy at the position.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // With a destination: a copy of the group moved there, with fresh group ids, goes to the document
    // as one operation; the group stays for the next copy. Without: the group is freed. Null.
    CStroke* OnEntryStroke() override;
    // Takes the selection at once, or waits for one with the pick cursor.
    void OnCommandChoice() override;
    // The selection is there: input phase, input cursor.
    void SetSelectEnter() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    CDPoint m_ptBase;                  // the base point of the drag, or the centre of rotation
    CDPoint m_ptTo;                    // the destination click
    CMyObList* m_pGroup = nullptr;     // the dragged copy of the selection, the command's own

protected:
    // Loads count guide texts from the host strings first, first + 1, ...
    void LoadGuides(UINT first, int count);
    // 1 when the document has a selection.
    int HasSelection();
    // Frees the dragged copy with its entities.
    void FreeGroup();
    // The first click: point becomes the base, a fresh copy of the selection the dragged group and
    // the drag starts with nothing drawn. Returns the group.
    DWORD_PTR TakeBase(CDPoint point);
    // Takes a drawn preview off (the erase-only move at its last position) on pDC, or on a context of
    // the view when pDC is null; the rubber band is at state 0 afterwards.
    void ErasePreview(CDC* pDC);
    // Sends the finish command to the view; the entry completes before the send returns.
    void SendFinish();
    // Hands the list's entities to the document (WM_CAD_ADD_LIST) and draws them; the list object
    // stays the caller's.
    void HandOver(CMyObList* list);
    // The drag preview of the group at a position: the line from the base point, the group offset.
    void DrawDrag(CDC* pDC, CWnd* view, CViewInfo* vi, CDPoint* at);
    // The drag preview by the rubber-band protocol with the rubber-band pen; keepPen 1 puts the
    // context's previous pen back afterwards.
    void DragRubberBand(CDC* pDC, CDPoint point, int keepPen);
};
