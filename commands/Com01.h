// CCom01, the line command: two clicks give one straight line, handed to the document at the second
// click without any menu action; the command stays for the next line.
#pragma once

#include "commands/StrokeCommand.h"

// The host strings of the guide texts: before the first point, and for the second one.
constexpr UINT IDS_COM01_GUIDE_FIRST = 33000;
constexpr UINT IDS_COM01_GUIDE_SECOND = 33001;

class CCom01 : public CStrokeCommand {
public:
    // The input cursor, paper-point handlers, the two guide texts.
    CCom01();

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // Appends a vertex; the second one completes the line (ID_CAD_FINISH to the view). Returns the
    // line being entered.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // The loose segment from the last vertex to the pointer.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // Gives the line the current line type, layer and scale and hands it to the document
    // (WM_CAD_ADD_STROKE); the line, or null when there is none or too little input.
    CStroke* OnEntryStroke() override;
    // Erases the loose segment and drops the line begun.
    void OnBackPoint() override;
    int GetEnBack() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;
};
