// CCom51, the resize command: the scale dialog gives the X and Y rates; the selection is scaled about a
// base click, dragged to a destination click and replaced there; the view is refreshed and the command
// ends.
#pragma once

#include "commands/Com22.h"

constexpr UINT IDS_COM51_GUIDE_SELECT = 33085;
constexpr UINT IDS_COM51_GUIDE_RATE = 33090;
constexpr UINT IDS_COM51_GUIDE_BASE = 33086;
constexpr UINT IDS_COM51_GUIDE_TO = 33087;

class CCom51 : public CCom22 {
public:
    CCom51();

    using CCom22::OnLButtonDown;
    using CCom22::OnMouseMove;
    // First click: the base point and the scaled copy; second: the destination, and the resize is
    // entered. Without a selection: asks for one, 0.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // Before the first click while no rates are set: the scale dialog. From it on: the drag preview.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // With enough input: the selection replaced by the scaled entities, selected at level 1; one
    // operation. Then the view is refreshed and the command ends. Null.
    CStroke* OnEntryStroke() override;
    // With a selection: the scale dialog at once; cancelling it ends the command.
    void OnCommandChoice() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    int m_bRateSet = 0;       // 1 once the scale dialog was accepted
    double m_dRateX = 1.0;
    double m_dRateY = 1.0;
    int m_bTextSize = 1;      // 1: text sizes scale too
    int m_bRateGuide = 0;     // 1 once the dialog was accepted: the later guide texts

protected:
    // Runs the scale dialog; on OK takes its rates, on cancel posts the command's end. selectEntered
    // 1 marks the selection as entered too.
    void AskRates(int selectEntered);
};
