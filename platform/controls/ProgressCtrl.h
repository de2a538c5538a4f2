// CProgressCtrl: the progress bar with its range, position, step and colours, and its wrapper.
#pragma once

#include "platform/controls/ControlWindow.h"

class CProgressCtrl : public CWnd {
    ZV_DECLARE_DYNAMIC(CProgressCtrl)
public:
    CProgressCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    void GetRange(int& nLower, int& nUpper) const;
    int GetPos() const;
    int SetPos(int nPos);            // each of these returns the previous position
    int OffsetPos(int nPos);
    int SetStep(int nStep);          // the previous step
    int StepIt();
    COLORREF SetBarColor(COLORREF clrBar);   // the previous colour (CLR_DEFAULT at first)
    COLORREF SetBkColor(COLORREF clrNew);
};
