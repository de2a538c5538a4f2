// CCom31, the cut at points: the user picks one entity, clicks the points where it is to be cut and
// finishes; the pieces replace the entity as one undoable edit.
#pragma once

#include "commandbase/ComBase.h"
#include "core/geometry/DPoint.h"

// The host strings of the command's two guide texts: no entity yet, and entity picked.
constexpr UINT IDS_COM31_GUIDE_PICK = 33060;
constexpr UINT IDS_COM31_GUIDE_POINTS = 33061;

class CCom31 : public CComBase {
public:
    // The pick cursor and paper-point handlers.
    CCom31();
    CCom31(const CCom31&) = delete;
    CCom31& operator=(const CCom31&) = delete;
    // Frees the cut points; the entity is the document's.
    ~CCom31() override;

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // Without an entity: picks one (the entity, or 0). With one: adds the cuttable point nearest the
    // click unless an equal point is there already.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // The cross mark at the cuttable point under the mouse.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // Replaces the entity by its pieces; the erased entity (detached), or null without an entity.
    CStroke* OnEntryStroke() override;
    // A plus mark at every cut point after a repaint.
    void DrawTemp(CDC* pDC) override;
    void OnCommandChoice() override;
    // A command ended from outside still cuts at the points entered.
    void OnCommandEnd() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    CDPoint m_ptCut;          // the cut point under the mouse
    CDPArray m_aCutPoints;    // the cut points entered, owned
};
