// The host's part placement: runs the parts library on the driver's part file, takes the part it
// reads, shows it following the mouse and places it, the part's origin on the click, as one operation
// of the drawing. It ends after one part, or at once when the library is cancelled or reads nothing;
// the driver is told when the library did not take its part file (HostCommandDriver.h).
#pragma once

#include "commandbase/ComBase.h"

class CMyObList;

class CHostPlacePart : public CComBase {
public:
    CHostPlacePart();
    // Frees a part read and not placed.
    ~CHostPlacePart() override;
    CHostPlacePart(const CHostPlacePart&) = delete;
    CHostPlacePart& operator=(const CHostPlacePart&) = delete;

    void OnCommandChoice() override;
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    CString GetComCaption() override;

    // The part read from the library, in its own coordinates; null before and after placing.
    CMyObList* GetPart() const { return m_pPart; }

private:
    // Draws the part in XOR with its origin at p.
    void DrawPartAt(CDC* pDC, const CDPoint& p);

    CMyObList* m_pPart = nullptr;
};
