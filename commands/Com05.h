// CCom05, the one-sided parallel lines: after the offset dialog the user picks one entity and moves the
// pointer to the side the copies go; the copies are previewed and handed to the document as one new
// group. The command stays for the next pick.
#pragma once

#include "commandbase/ComBase.h"
#include "core/entities/MyObList.h"

class CStroke;
class CVect;
class CWnd;

// The host strings of the guide texts: before the dialog, the pick, the side.
constexpr UINT IDS_COM05_GUIDE_DIALOG = 33005;
constexpr UINT IDS_COM05_GUIDE_PICK = 33006;
constexpr UINT IDS_COM05_GUIDE_SIDE = 33007;

// The most copies a side gets, whatever the pointer's distance: the dialog's largest count.
constexpr int kMaxParallelCopies = 10000;

// The guide shown while placement rule 1 has a distance of 0, with which no copy fits.
constexpr const char* kZeroOffsetGuide = "間隔が 0 のため平行線は作図されません";

class CCom05 : public CComBase {
public:
    CCom05();
    CCom05(const CCom05&) = delete;
    CCom05& operator=(const CCom05&) = delete;
    // Frees the nearest segment and the copies not handed over.
    ~CCom05() override;

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // The pick of the entity (m_nCT 0), then the click that enters the copies (m_nCT 1).
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // The preview: the line from the nearest point to the pointer and the copies.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // Hands the copies to the document as one new group.
    CStroke* OnEntryStroke() override;
    // The offset dialog; a cancel ends the command.
    void OnCommandChoice() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    // Builds the copies of src for the pointer p into m_paraList; 1.
    virtual int MakeParaList(CStroke* src, CDPoint* p);

    CStroke* m_pPicked = nullptr;   // the entity the copies are made of
    CVect* m_pNearSeg = nullptr;    // the straight segment nearest the pick, null off a segment (owned)
    CDPoint m_ptNear;               // the point of m_pPicked nearest the pick
    int m_bDlgOK = 0;               // 1 once the offset dialog was accepted
    double m_dOffset = 0.0;         // the distance in paper millimetres
    CMyObList m_paraList;           // the copies being previewed (owned until handed over)

protected:
    // The dialog with the title and the settings, which take the accepted values. On IDOK the offset
    // is converted and m_bDlgOK set; 1 then, 0 for a cancel.
    int RunOffsetDialog(const char* title, double& value, int& tanni, int& hon, int& haichi);
    // After the pick: picked becomes the source, the copies are built for p and the pointer sets the
    // side from now on.
    void BeginSide(CStroke* picked, CDPoint* p);
    // The click that enters the copies: enough input and the finish to the view; 1.
    DWORD_PTR EnterOnClick(CWnd* view);
    // The nearest point of src to p and, when it lies inside a straight segment, that segment.
    void TakeNearest(CStroke* src, CDPoint* p);
    // The distance from p to the line of the nearest segment, else to src.
    double DistanceToPointer(CStroke* src, CDPoint* p);
    // The copies per side for the pointer at distance d by placement rule haichi with hon copies, and
    // the distance of copy i (1..count).
    int CopyCount(double d, int hon, int haichi) const;
    double CopyDistance(int i, int count, double d, int haichi) const;
    // Rule 1 with a distance of 0: no copy fits, whatever the pointer.
    bool NoCopyFits(int haichi) const;
    // The preview of the pointer position m_ptMove: the guide line and the copies, on dc in XOR.
    void DrawPreview(CDC* pDC, CWnd* view);
    // Takes the preview off when one is drawn.
    void ErasePreview(CDC* pDC);
    // The copies take the current properties and a new group id and go to the view, are drawn in
    // normal mode and leave the list (they are the document's).
    void HandOverCopies(CDC* pDC, CWnd* view);

    static double m_value;
    static int m_tanni;
    static int m_hon;
    static int m_haichi;
};
