// CCom34, the leader with a text ("引出し線"): the user clicks the leader's vertices (the first is the
// tip, the last two carry the text) and finishes from the context menu; the text dialog edits the text,
// and the leader goes to the document as one new entity. The command ends after its entry.
#pragma once

#include "commandbase/ComBase.h"

class CLine;
class CPulloutLine;

constexpr UINT IDS_COM34_GUIDE_FIRST = 33066;
constexpr UINT IDS_COM34_GUIDE_NEXT = 33067;
constexpr UINT IDS_COM34_GUIDE_TEXT = 33091;

// The text a new leader starts with before any was accepted.
constexpr const char* kPulloutDefaultText = "ここに文字を入力します";

class CCom34 : public CComBase {
public:
    CCom34();
    ~CCom34() override;
    CCom34(const CCom34&) = delete;
    CCom34& operator=(const CCom34&) = delete;

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // Appends vertex p (a new polyline at step 0); enough input from the second vertex. The polyline.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // From the first vertex on: the rubber band from the last vertex to the pointer.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // The leader from the clicked vertices through its text dialog; null when there is none.
    CStroke* OnEntryStroke() override;
    // The clicked polyline in XOR (taking its preview off); the rubber band is forgotten.
    void DrawTemp(CDC* pDC) override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    CLine* m_pInputLine = nullptr;   // owned: the vertices clicked so far

protected:
    // The leader of the entry made from m_pInputLine; the text dialog's answer decides.
    virtual CPulloutLine* MakeLeader();
    // Runs the leader's dialog; true on OK, after which the accepted settings are remembered.
    virtual bool EditLeader(CPulloutLine* leader);
    // Takes the previews off: the rubber band, then the clicked polyline.
    void ErasePreview(CDC* pDC);
    // Draws the rubber band from the last vertex to m_ptMove once.
    void DrawRubberBand(CDC* pDC);
};

// The leader text the next run of CCom34 offers.
CString GetRememberedPulloutText();
