// CCom32, the cut at crossings: every selected entity is cut where it crosses a cutting entity the user
// picks; the pieces replace the selection as one undoable edit and become the selection for the next cut.
#pragma once

#include "commandbase/ComBase.h"

class CDPArray;
class CMyObList;

// The host strings of the command's two guide texts: selecting, and selection entered.
constexpr UINT IDS_COM32_GUIDE_SELECT = 33062;
constexpr UINT IDS_COM32_GUIDE_CUTTER = 33063;

class CCom32 : public CComBase {
public:
    // Paper-point handlers.
    CCom32();
    CCom32(const CCom32&) = delete;
    CCom32& operator=(const CCom32&) = delete;
    // Frees the cut list with its entities and the preview points.
    ~CCom32() override;

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // Picks the cutting entity and cuts at once; the entity picked, or 0.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // Marks the crossings of the cut list with the unselected entity nearest the mouse.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // Cuts the selection with the picked entity; the cutting entity (detached), or null when nothing
    // was cut.
    CStroke* OnEntryStroke() override;
    void OnCommandChoice() override;
    // Frees the cut list and the preview points and clears the selection.
    void OnCommandEnd() override;
    void SetSelectEnter() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    // Frees the preview points.
    void PointMemFree();

    CMyObList* m_pCutList = nullptr;     // copies of the entities to be cut, owned
    CDPArray* m_pCrossPoints = nullptr;  // the crossings shown in the preview, owned

private:
    // m_pCutList from the selection, when it is not made yet.
    void MakeCutList();
};
