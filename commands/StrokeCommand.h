// CStrokeCommand, the base of the commands that build one stroke from clicks and hand it to the
// document as it stands: the line, polyline and rectangle commands.
#pragma once

#include "commandbase/ComBase.h"

class CDC;
class CLine;
class CWnd;

// The end of a command's entry, after the base entry has run: with enough input the command's stroke
// (m_pStroke) goes to the document (WM_CAD_ADD_STROKE) and is drawn for good on dc, and the entry is
// closed; without, the stroke is freed. The stroke handed over, or null.
CStroke* HandStrokeOver(CComBase& command, CDC& dc, CWnd* view);

class CStrokeCommand : public CComBase {
public:
    CStrokeCommand() = default;
    CStrokeCommand(const CStrokeCommand&) = delete;
    CStrokeCommand& operator=(const CStrokeCommand&) = delete;
    // Frees a stroke still being entered.
    ~CStrokeCommand() override;

    // Hands the stroke being entered to the document (WM_CAD_ADD_STROKE) and draws it for good, with
    // enough input; frees it without, or without a view. The stroke handed over, or null.
    CStroke* OnEntryStroke() override;

protected:
    // The vertex of a click on the polyline being entered: the first click of an entry starts a new
    // polyline (nothing drawn, not enough input) and point is appended as its next vertex. The
    // polyline, or null when there is none.
    CLine* AddVertex(CDPoint point);
};
