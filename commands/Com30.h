// CCom30, point move: the user picks points of entities (by a single pick, a rectangle or a polygon,
// as the main window's pick mode says), then a base point and a destination; every picked point moves
// by the difference while the rest of its entity stays. The moved copies replace the entities as one
// operation, and the command goes on picking.
#pragma once

#include "commandbase/ComBase.h"

class CMyObList;

constexpr UINT IDS_COM30_GUIDE_PICK = 33058;
constexpr UINT IDS_COM30_GUIDE_BASE = 33059;
constexpr UINT IDS_COM30_GUIDE_DESTINATION = 33109;

class CCom30 : public CComBase {
public:
    CCom30();
    // Deletes the pick command and the copies it still holds.
    ~CCom30() override;

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // Polygon mode: the input popup, finish and back offered by the polygon being entered.
    void OnContextMenu(CWnd* pOwner, CPoint point) override;
    // Finishes a polygon pick, or moves the points once the destination is given; null.
    CStroke* OnEntryStroke() override;
    void OnCommandChoice() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    CDPoint m_ptFrom;                // base point of the move
    CDPoint m_ptTo;                  // destination
    CDPoint m_ptOffset;              // displacement of the preview
    CComBase* m_pPick = nullptr;     // the pick command in use (owned)
    CMyObList* m_pGroup = nullptr;   // copies of the picked entities with their points flagged (owned)

private:
    // The main window's pick mode.
    int PickMode();
    // The grab of a single pick: copies of the selection and the base point at the vertex picked.
    void GrabPicked(CStroke* picked, CDPoint click);
    // Draws the preview of the copies at m_ptOffset in XOR.
    void DrawPreview(CDC* pDC);
    // Takes the preview off the view when it is drawn.
    void ErasePreview();
    void DropGroup();
};
